#pragma once
// The outcome of one search as quorvex-cli reports it: the summary on stdout and the JSON
// document of --json.
#include "genprog/SearchObserver.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {
class Services;
}
namespace qvdata {
class DataContainer;
}
namespace invest {
class TradeLog;
struct BuyAndHold;
} // namespace invest

namespace cli {

class JsonWriter;
class SearchProgress;

struct SearchDocument {
    struct Best {
        double fitness = 0.0;
        std::vector<std::string> english;
        std::vector<std::string> metastock;
        std::shared_ptr<const invest::TradeLog> tradeLog; // trades compiled
    };

    unsigned seed = 0;
    std::string symbol;
    std::string name;
    std::string start; // first and last dates in use, YYYY-MM-DD
    std::string end;
    int lastImprovement = 0;
    std::vector<genprg::GenerationFigures> generations;
    std::optional<Best> best; // the last published best program
    // Buying and holding over the bars the search saw; the best program's replay on the
    // held-out bars and buying and holding over them (empty without an out-of-sample check).
    std::shared_ptr<const invest::BuyAndHold> buyAndHold;
    std::shared_ptr<const invest::TradeLog> outOfSample;
    std::shared_ptr<const invest::BuyAndHold> outOfSampleBuyAndHold;
    bool halted = false;      // ended on a stop request (Ctrl-C, SIGTERM, an error report)
    long long evaluations = 0;
    double elapsedSeconds = 0.0;
};

// From the engine after the search thread has ended.
SearchDocument collectSearchDocument(app::Services& svc, const SearchProgress& progress, long long evaluations);
// data: the price series the search ran on (the dates of the held-out bars).
void writeSearchDocument(JsonWriter& json, const SearchDocument& doc, const qvdata::DataContainer& data);

} // namespace cli
