#pragma once
// An engine for the data commands: services over the user's configuration, the data
// directory of --data, event sinks that drop the GUI's notices, and error reports turned into
// a failed run.
#include "Args.h"

#include "app/EventSink.h"
#include "app/Services.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <memory>
#include <optional>
#include <string>

namespace qvdata {
class StockData;
}

namespace cli {

// The security and range in use that --symbol, --start and --end ask for.
struct SecurityChoice {
    std::string symbol;
    std::optional<boost::gregorian::date> start, end;
    // Throws UsageError for a missing symbol or a malformed date.
    static SecurityChoice fromArgs(const Args& args);
};

class DataSession {
public:
    explicit DataSession(const Args& args);
    app::Services& svc() { return *services_; }
    qvdata::StockData& stockData();
    // Reads the index of --data; throws RunError when the directory cannot be read.
    int loadDirectory(bool mustRead);
    // Scans the directory and loads the chosen security as the stock page does, then narrows
    // the range in use (start first, then end). Returns the data status text after both.
    // Throws RunError for an unreadable directory, an unknown symbol or an error report.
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
