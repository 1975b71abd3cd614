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
namespace invest {
class TradeLog;
}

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
    bool halted = false;      // ended on a stop request (Ctrl-C, SIGTERM, an error report)
    long long evaluations = 0;
    double elapsedSeconds = 0.0;
};

// From the engine after the search thread has ended.
SearchDocument collectSearchDocument(app::Services& svc, const SearchProgress& progress, long long evaluations);
void writeSearchDocument(JsonWriter& json, const SearchDocument& doc);

} // namespace cli
