#pragma once
// The checks every bar of a price file passes before it is stored (BarChecks), reported to the
// data status and the log. A file of bad records would otherwise raise a message per record:
// only the first hundred messages of a load are shown, then one line with the count of the rest.
#include "data/BarChecks.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <cstddef>
#include <string>

namespace app {
class Logger;
class ProgressPulse;
class QvConfigMgr;
} // namespace app

namespace qvdata {

class DataStatus;
class StockPriceData;

class DataIntegrity {
public:
    static constexpr std::size_t messageLimit = 100;

    DataIntegrity(DataStatus& status, app::ProgressPulse& pulse, const app::QvConfigMgr& config, app::Logger& logger,
                  boost::gregorian::date today);

    // True when the bar passes every check; each failed check posts its text to the data status.
    bool VerifyData(const StockPriceData& bar);
    // Logs (unless logText is empty) and posts one message about the file, within the limit.
    void report(const std::string& logText, unsigned level, const std::string& statusText);
    // After the last record: the count of the messages left out, when there were any.
    void finish();
    std::size_t messagesLeftOut() const { return leftOut_; }

private:
    DataStatus& status_;
    app::ProgressPulse& pulse_;
    app::Logger& logger_;
    BarChecks checks_;
    std::size_t reported_ = 0;
    std::size_t leftOut_ = 0;
};

} // namespace qvdata
