#pragma once
// The checks every bar of a price file passes before it is stored: a sound date, dates in
// order without gaps or repeats (daily data), and prices consistent with the day's range.
#include <boost/date_time/gregorian/gregorian.hpp>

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
    DataIntegrity(DataStatus& status, app::ProgressPulse& pulse, const app::QvConfigMgr& config, app::Logger& logger,
                  boost::gregorian::date today);

    // True when the bar passes every check; each failed check posts its text to the data status.
    bool VerifyData(const StockPriceData& bar);

private:
    DataStatus& status_;
    app::ProgressPulse& pulse_;
    const app::QvConfigMgr& config_;
    app::Logger& logger_;
    boost::gregorian::date latest_; // today + 2 days
    boost::gregorian::date previous_{boost::date_time::min_date_time};
};

} // namespace qvdata
