/*
 * Runs BarChecks on each bar, advancing the progress pulse once per bar. Each fault goes through
 * report, which caps this instance's messages at messageLimit and counts the rest for finish.
 */
#include "data/DataIntegrity.h"

#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/ProgressPulse.h"
#include "app/QvConfigMgr.h"
#include "data/DataStatus.h"

namespace qvdata {

DataIntegrity::DataIntegrity(DataStatus& status, app::ProgressPulse& pulse, const app::QvConfigMgr& config,
                             app::Logger& logger, boost::gregorian::date today)
    : status_(status), pulse_(pulse), logger_(logger),
      checks_(today + boost::gregorian::days(2), config.settings().timeFrame == "D") {}

bool DataIntegrity::VerifyData(const StockPriceData& bar) {
    pulse_.dataCheckStep();
    const auto faults = checks_.check(bar);
    for (const auto& f : faults) report(f.logText, f.level, f.text);
    return faults.empty();
}

void DataIntegrity::report(const std::string& logText, unsigned level, const std::string& statusText) {
    // For example, with 130 faults the first 100 are logged and posted, leftOut_ reaches 30, and
    // finish posts one line for them.
    if (reported_ == messageLimit) {
        ++leftOut_;
        return;
    }
    ++reported_;
    if (!logText.empty())
        if (app::LogRecord r{logger_.data(), level}) r << logText << "\n";
    status_.post(statusText);
}

void DataIntegrity::finish() {
    if (leftOut_ == 0) return;
    const std::string text = std::to_string(leftOut_) + " more messages about this data file were left out.";
    if (app::LogRecord r{logger_.data(), app::level::warn}) r << text << "\n";
    status_.post(text);
}

} // namespace qvdata
