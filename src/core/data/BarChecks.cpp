/*
 * Checks bars one at a time, in file order, against their own prices and the date of the bar
 * before, and returns each failure as a Fault with status text, log text and level rather than
 * reporting it. An unusable or too-late date ends the call with a single error. Other failures are
 * warnings, except a repeated daily date, which is an error.
 */
#include "data/BarChecks.h"

#include "app/DataUtility.h"
#include "app/LogLevel.h"
#include "data/StockPriceData.h"

namespace qvdata {

namespace {
std::string dateText(const boost::gregorian::date& d) { return boost::gregorian::to_simple_string(d); }
std::string num(double v) { return app::DataUtility::doubleToText(v); }
} // namespace

std::vector<BarChecks::Fault> BarChecks::check(const StockPriceData& bar) {
    const auto& date = bar.date;
    if (date.is_special())
        return {{"Invalid date found.", "DataIntegrity::VerifyData: Invalid date.", app::level::error}};
    // Like an unusable date, a date after latest_ returns before previous_ moves.
    if (date > latest_)
        return {{"Computer system date wrong. Please reset it to today's date.",
                 "DataIntegrity::VerifyData: Invalid system date.", app::level::error}};
    std::vector<Fault> faults;
    auto fail = [&](const std::string& text) { faults.push_back({text, text, app::level::warn}); };
    if (date < previous_)
        fail("The dates are out of order. " + dateText(previous_) + " was followed by " + dateText(date) + ".");
    // This is negative for a date out of order, so neither a gap nor a repeat is reported for it.
    // The first bar is compared with the minimum date, which for recent prices gives far more than
    // 100000 days and so skips the gap check. For example, a bar dated 2020-01-11 after one dated
    // 2020-01-01 in a daily file is a 10-day gap.
    const long d = (date - previous_).days();
    if (daily_ && d < 100000) {
        if (d > 7)
            fail("A data gap of " + std::to_string(d) + " days exists from " + dateText(previous_) + " to " +
                 dateText(date) + ".");
        else if (d == 0)
            faults.push_back({"Duplicate date records exist.", "DataIntegrity::VerifyData: Consecutive identical dates.",
                              app::level::error});
    }
    previous_ = date;
    const std::string p = "On " + dateText(date);
    if (bar.close > bar.high)
        fail(p + ", the closing price, " + num(bar.close) + ", was greater than the high price, " + num(bar.high));
    if (bar.low > bar.close)
        fail(p + ", the closing price, " + num(bar.close) + ", was less than the low price, " + num(bar.low));
    if (bar.low > bar.high)
        fail(p + ", the low price, " + num(bar.low) + ", was greater than the high price, " + num(bar.high));
    // An open or volume of -1 skips its check.
    if (bar.open != -1.0 && bar.open < bar.low)
        fail(p + ", the opening price, " + num(bar.open) + ", was less than the low price, " + num(bar.low));
    if (bar.open != -1.0 && bar.open > bar.high)
        fail(p + ", the opening price, " + num(bar.open) + ", was greater than the high price, " + num(bar.high));
    if (bar.volume != -1.0 && bar.volume < 0)
        fail(p + ", the volume, " + num(bar.volume) + ", was less than zero.");
    return faults;
}

} // namespace qvdata
