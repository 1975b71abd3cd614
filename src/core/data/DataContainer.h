#pragma once
// The bars of the chosen security and the range of them a search works on (the range in use,
// dataStartIndex..dataEndIndex inclusive).
#include "data/StockPriceData.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <array>
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace app {
class ErrorReporter;
class QvConfigMgr;
} // namespace app

namespace qvdata {

class DataStatus;

using BarPtr = std::shared_ptr<StockPriceData>;

enum class ChangeType : int { start = 1, end = 2 };

class DataContainer {
public:
    DataContainer(const app::QvConfigMgr& config, app::ErrorReporter& errors, DataStatus& status);

    void clear();
    // A bar does not change once added: its date and prices are also kept in the columns below.
    void addBar(BarPtr bar);
    void reserve(std::size_t count);
    const BarPtr& getBar(std::size_t index) const { return bars_.at(index); }
    boost::gregorian::date getDate(std::size_t index) const { return bars_.at(index)->date; }
    BarPtr findBar(const boost::gregorian::date& date) const;
    // Open, high, low and close come from the columns (indicators read them bar after bar).
    double getDataElem(std::size_t indx, char code) const {
        assert(indx >= dataStartIndex && indx <= dataEndIndex && "indx >= dataStartIndex && indx <= dataEndIndex");
        switch (code) {
        case 'O': return opens_[indx];
        case 'H': return highs_[indx];
        case 'L': return lows_[indx];
        case 'C': return closes_[indx];
        default: return bars_[indx]->getDataElem(code);
        }
    }

    std::size_t size() const { return bars_.size(); }
    bool empty() const { return bars_.empty(); }
    std::size_t barsInUse() const { return dataEndIndex - dataStartIndex + 1; }

    boost::gregorian::date getFirstDate() const { return bars_.front()->date; }
    boost::gregorian::date getStartDateInUse() const { return bars_.at(dataStartIndex)->date; }
    boost::gregorian::date getEndDateInUse() const { return bars_.at(dataEndIndex)->date; }
    // Julian Day Numbers; 0 when no bar is loaded.
    double startDayInUse() const;
    double endDayInUse() const;
    double firstDay() const;
    double lastDay() const;
    // "%A, %B %d, %Y"; empty when no bar is loaded.
    std::string startDateTextInUse() const;
    std::string endDateTextInUse() const;
    long getRangeLength() const { return (getEndDateInUse() - getStartDateInUse()).days(); }
    // Start may be chosen, start may be reset, end may be chosen, end may be reset.
    std::array<bool, 4> getRangeFlags() const;

    // Moves one end of the range in use to the bar on or after the day. A start after the end,
    // or an end before the start, is refused with a message in the data status: false, and
    // nothing changes.
    bool findDate(unsigned long day, int changeType);
    bool findDate(unsigned long day, ChangeType type) { return findDate(day, static_cast<int>(type)); }
    void reportDataInUse();
    void rebuildDatesInUse();
    // The page's reset actions and the reader's full range after a load.
    void resetStart();
    void resetEnd();
    void setFullRange();

    const std::vector<boost::gregorian::date>& datesInUse() const { return datesInUse_; }
    // Every bar's date, open and close, by bar index, side by side in memory: a replay reads
    // them for every bar of every evaluation (and indicators the prices).
    const boost::gregorian::date* dates() const { return dates_.data(); }
    const double* opens() const { return opens_.data(); }
    const double* closes() const { return closes_.data(); }
    // Changes whenever the bars or the range in use change; caches keyed by range compare it.
    std::uint64_t rangeVersion() const { return rangeVersion_; }

    std::size_t dataStartIndex = 0;
    std::size_t dataEndIndex = 0;

private:
    const app::QvConfigMgr& config_;
    app::ErrorReporter& errors_;
    DataStatus& status_;
    std::vector<boost::gregorian::date> datesInUse_;
    std::vector<BarPtr> bars_;
    std::vector<boost::gregorian::date> dates_;
    std::vector<double> opens_;
    std::vector<double> highs_;
    std::vector<double> lows_;
    std::vector<double> closes_;
    std::uint64_t rangeVersion_ = 0;
};

} // namespace qvdata
