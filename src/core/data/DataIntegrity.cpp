#include "data/DataIntegrity.h"

#include "app/DataUtility.h"
#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/ProgressPulse.h"
#include "app/QvConfigMgr.h"
#include "data/DataStatus.h"
#include "data/StockPriceData.h"

namespace qvdata {

namespace {
std::string dateText(const boost::gregorian::date& d) { return boost::gregorian::to_simple_string(d); }
std::string num(double v) { return app::DataUtility::doubleToText(v); }
} // namespace

DataIntegrity::DataIntegrity(DataStatus& status, app::ProgressPulse& pulse, const app::QvConfigMgr& config,
                             app::Logger& logger, boost::gregorian::date today)
    : status_(status), pulse_(pulse), config_(config), logger_(logger), latest_(today + boost::gregorian::days(2)) {}

bool DataIntegrity::VerifyData(const StockPriceData& bar) {
    pulse_.dataCheckStep();
    const auto& date = bar.date;
    if (date.is_special()) {
        if (app::LogRecord r{logger_.data(), app::level::error}) r << "DataIntegrity::VerifyData: Invalid date.\n";
        status_.post("Invalid date found.");
        return false;
    }
    if (date > latest_) {
        if (app::LogRecord r{logger_.data(), app::level::error}) r << "DataIntegrity::VerifyData: Invalid system date.\n";
        status_.post("Computer system date wrong. Please reset it to today's date.");
        return false;
    }
    bool ok = true;
    auto fail = [&](const std::string& text, unsigned level) {
        if (app::LogRecord r{logger_.data(), level}) r << text << "\n";
        status_.post(text);
        ok = false;
    };
    if (date < previous_)
        fail("The dates are out of order. " + dateText(previous_) + " was followed by " + dateText(date) + ".",
             app::level::warn);
    const long d = (date - previous_).days();
    if (config_.settings().timeFrame == "D" && d < 100000) {
        if (d > 7)
            fail("A data gap of " + std::to_string(d) + " days exists from " + dateText(previous_) + " to " +
                     dateText(date) + ".",
                 app::level::warn);
        else if (d == 0) {
            if (app::LogRecord r{logger_.data(), app::level::error})
                r << "DataIntegrity::VerifyData: Consecutive identical dates.\n";
            status_.post("Duplicate date records exist.");
            ok = false;
        }
    }
    previous_ = date;
    const std::string p = "On " + dateText(date);
    if (bar.close > bar.high)
        fail(p + ", the closing price, " + num(bar.close) + ", was greater than the high price, " + num(bar.high),
             app::level::warn);
    if (bar.low > bar.close)
        fail(p + ", the closing price, " + num(bar.close) + ", was less than the low price, " + num(bar.low),
             app::level::warn);
    if (bar.low > bar.high)
        fail(p + ", the low price, " + num(bar.low) + ", was greater than the high price, " + num(bar.high),
             app::level::warn);
    if (bar.open != -1.0 && bar.open < bar.low)
        fail(p + ", the opening price, " + num(bar.open) + ", was less than the low price, " + num(bar.low),
             app::level::warn);
    if (bar.open != -1.0 && bar.open > bar.high)
        fail(p + ", the opening price, " + num(bar.open) + ", was greater than the high price, " + num(bar.high),
             app::level::warn);
    if (bar.volume != -1.0 && bar.volume < 0)
        fail(p + ", the volume, " + num(bar.volume) + ", was less than zero.", app::level::warn);
    return ok;
}

} // namespace qvdata
