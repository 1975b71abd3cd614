#pragma once
// An engine for the data commands: services over the user's configuration, the data
// directory of --data, event sinks that drop the GUI's notices, and error reports turned into
// a failed run.
#include "Args.h"

#include "app/EventSink.h"
#include "app/Services.h"

#include <memory>
#include <string>

namespace qvdata {
class StockData;
}

namespace cli {

class DataSession {
public:
    explicit DataSession(const Args& args);
    app::Services& svc() { return *services_; }
    qvdata::StockData& stockData();
    // Reads the index of --data; throws RunError when the directory cannot be read.
    int loadDirectory(bool mustRead);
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
