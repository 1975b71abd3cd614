/*
 * Holds the loaded bars as shared pointers plus parallel column vectors of dates and prices, each
 * at the same index as its bar. The range in use is kept as two public indices. addBar and clear
 * keep the columns in step, while findDate, resetStart, resetEnd and setFullRange move the indices
 * and rebuild datesInUse_. Every change to the bars or the range bumps rangeVersion_, so caches
 * can tell they are stale. Messages go to the data status and errors to the error reporter.
 */
#include "data/DataContainer.h"

#include "app/DataUtility.h"
#include "app/ErrorReporter.h"
#include "data/DataStatus.h"

#include <algorithm>

namespace qvdata {

namespace {
std::string longDate(const boost::gregorian::date& d) {
    return app::DataUtility::longDateText(d.year(), d.month(), d.day());
}
} // namespace

DataContainer::DataContainer(const app::QvConfigMgr& config, app::ErrorReporter& errors, DataStatus& status)
    : config_(config), errors_(errors), status_(status) {}

// The range indices are left as they are; setFullRange sets them after a load.
void DataContainer::clear() {
    bars_.clear();
    dates_.clear();
    opens_.clear();
    highs_.clear();
    lows_.clear();
    closes_.clear();
    datesInUse_.clear();
    ++rangeVersion_;
}

void DataContainer::reserve(std::size_t count) {
    bars_.reserve(count);
    dates_.reserve(count);
    opens_.reserve(count);
    highs_.reserve(count);
    lows_.reserve(count);
    closes_.reserve(count);
}

void DataContainer::addBar(BarPtr bar) {
    dates_.push_back(bar->date);
    opens_.push_back(bar->open);
    highs_.push_back(bar->high);
    lows_.push_back(bar->low);
    closes_.push_back(bar->close);
    bars_.push_back(std::move(bar));
    ++rangeVersion_;
}

BarPtr DataContainer::findBar(const boost::gregorian::date& date) const {
    for (const auto& bar : bars_)
        if (bar->date == date) return bar;
    return {};
}

double DataContainer::startDayInUse() const { return bars_.empty() ? 0 : getStartDateInUse().julian_day(); }
double DataContainer::endDayInUse() const { return bars_.empty() ? 0 : getEndDateInUse().julian_day(); }
double DataContainer::firstDay() const { return bars_.empty() ? 0 : bars_.front()->date.julian_day(); }
double DataContainer::lastDay() const { return bars_.empty() ? 0 : bars_.back()->date.julian_day(); }

std::string DataContainer::startDateTextInUse() const { return bars_.empty() ? std::string() : longDate(getStartDateInUse()); }
std::string DataContainer::endDateTextInUse() const { return bars_.empty() ? std::string() : longDate(getEndDateInUse()); }

std::array<bool, 4> DataContainer::getRangeFlags() const {
    if (bars_.empty()) return {false, false, false, false};
    // Start reset is offered only when the start is not the first bar, and end reset only when the
    // end is not the last.
    return {true, dataStartIndex != 0, true, dataEndIndex != bars_.size() - 1};
}

bool DataContainer::findDate(unsigned long day, int changeType) {
    assert(!bars_.empty() && "findDate needs at least one bar");
    // Lower bound over all bars but the last; a date after them selects the last bar.
    const auto last = bars_.end() - 1;
    const auto it = std::lower_bound(bars_.begin(), last, day, [](const BarPtr& bar, unsigned long d) {
        return static_cast<unsigned long>(bar->date.julian_day()) < d;
    });
    // For example, with bars on days 100, 101 and 104, day 102 gives index 2, day 50 gives index 0
    // and day 200 gives index 2.
    const std::size_t index = static_cast<std::size_t>(it - bars_.begin());
    // A start after the end (or an end before the start) would leave no bar in use.
    const auto refuse = [&](const char* moving, const char* other, const char* relation, std::size_t otherIndex) {
        const std::string otherDate = otherIndex < bars_.size() ? longDate(bars_[otherIndex]->date) : "none";
        status_.post(std::string("The ") + moving + " date " + longDate(bars_[index]->date) + " is " + relation +
                     " the " + other + " date in use, " + otherDate + ": the range in use is unchanged.");
        return false;
    };
    if (changeType == static_cast<int>(ChangeType::start)) {
        if (index > dataEndIndex) return refuse("start", "end", "after", dataEndIndex);
        dataStartIndex = index;
    } else if (changeType == static_cast<int>(ChangeType::end)) {
        if (index < dataStartIndex) return refuse("end", "start", "before", dataStartIndex);
        dataEndIndex = index;
    } else {
        app::reportError(errors_, "DataContainer::findDate", "Wrong change type.");
    }
    assert(dataStartIndex <= dataEndIndex && "dataStartIndex <= dataEndIndex");
    reportDataInUse();
    rebuildDatesInUse();
    return true;
}

void DataContainer::reportDataInUse() {
    // "Full" only when the range in use covers every bar.
    const std::size_t n = barsInUse();
    status_.setLine(std::string(n == bars_.size() ? "Full data set in use: " : "Limited data set in use: ") +
                    std::to_string(n) + " bars of data.");
}

void DataContainer::rebuildDatesInUse() {
    datesInUse_.clear();
    // The version is bumped even when no bar is loaded. The i < size bound keeps an end index
    // beyond the bars from being read.
    ++rangeVersion_;
    if (bars_.empty()) return;
    for (std::size_t i = dataStartIndex; i <= dataEndIndex && i < bars_.size(); ++i) datesInUse_.push_back(bars_[i]->date);
}

void DataContainer::resetStart() {
    dataStartIndex = 0;
    reportDataInUse();
    rebuildDatesInUse();
}

void DataContainer::resetEnd() {
    dataEndIndex = bars_.empty() ? 0 : bars_.size() - 1;
    reportDataInUse();
    rebuildDatesInUse();
}

// Unlike resetStart and resetEnd, this writes no status line.
void DataContainer::setFullRange() {
    dataStartIndex = 0;
    dataEndIndex = bars_.empty() ? 0 : bars_.size() - 1;
    rebuildDatesInUse();
}

} // namespace qvdata
