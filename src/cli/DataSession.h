#pragma once
// An engine for the data commands: services over the user's configuration, the data
// directory of --data, event sinks that drop the GUI's notices, and error reports turned into
// a failed run.
#include "Args.h"

#include "app/EventSink.h"
#include "app/Services.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <memory>
#include <optional>
#include <string>

namespace qvdata {
class StockData;
}

namespace cli {

// The security of --symbol and the range of --start/--end.
struct SecurityChoice {
    std::string symbol;
    std::optional<boost::gregorian::date> start;
    std::optional<boost::gregorian::date> end;
};

// Reads --symbol, --start and --end; throws UsageError on a missing symbol or a bad date.
SecurityChoice securityChoice(const Args& args);

// The first line of a data status text, after ": " (nothing when the text is empty), for the
// message of a failed load.
std::string statusSuffix(const std::string& messages);

class DataSession {
public:
    explicit DataSession(const Args& args);
    app::Services& svc() { return *services_; }
    qvdata::StockData& stockData();
    // Reads the index of --data; throws RunError when the directory cannot be read.
    int loadDirectory(bool mustRead);
    // Selects the security as the stock page does (name, symbol, time frame), loads its prices and
    // narrows the range in use; returns the data status text of the load and the range change.
    // Throws RunError when the symbol is not in the directory or an error was reported.
    std::string loadSecurity(const SecurityChoice& choice);
    // Throws RunError when an error report was made since the session began.
    void checkErrors() const;

private:
    struct DropSink : app::EventSink {
        void post(int, int) override {}
    };
    DropSink sink_;
    std::unique_ptr<app::Services> services_;
};

} // namespace cli
