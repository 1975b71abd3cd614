/*
 * Computes Williams %R over period bars. Both constructors set the limits through setWillrLimits
 * before the period is drawn or given, then build the texts and results. clone sets the limits
 * again and applies the base move. calcVector takes each window's highest high and lowest low,
 * either from WindowExtremes sliding over the whole series or from a fresh scan when a high or low
 * is not a number. It then scales the close's distance below the high to the range 0..−100.
 */
#include "indicators/WILLR.h"

#include "app/DataUtility.h"
#include "data/DataContainer.h"
#include "genprog/Random.h"
#include "indicators/Number.h"
#include "indicators/WindowExtremes.h"

#include <cassert>
#include <limits>

namespace indicator {

WILLR::WILLR(app::Services& services) : Indicator(services) {
    setWillrLimits();
    period = drawPeriod();
    makeTexts();
    calcResults();
}

WILLR::WILLR(app::Services& services, AsGiven, unsigned periodIn) : Indicator(services) {
    setWillrLimits();
    period = periodIn;
    makeTexts();
    calcResults();
}

IndicatorPtr WILLR::clone() const {
    auto copy = std::make_shared<WILLR>(*this, CopyTag{});
    copy->setWillrLimits();
    copy->Indicator::mutateParams();
    return copy;
}

IndicatorPtr WILLR::pickComplm() {
    // Both bounds are negative, so the level is a multiple of 5 between −95 and −5.
    if (random_.getRandomInt(0, 0) == 0) return std::make_shared<Number>(services_, -5, -95);
    return wrongComplementIndex("WILLR");
}

// The window high and low come from monotonic queues (a rescan of the window, oldest bar
// first, when a price is not a number).
void WILLR::calcVector(ResultsVector& calcVec) {
    assert(period > 1 && "period > 1");
    [[maybe_unused]] const std::size_t vecsize = beginVector(calcVec);
    // With leadTime = period − 1, the first value falls on bar s + period − 1, the first bar with
    // a full window.
    leadTime = period - 1;
    const std::size_t s = data_.dataStartIndex;
    const std::vector<double> highs = seriesInUse('H');
    const std::vector<double> lows = seriesInUse('L');
    // A single NaN in either series sends every bar to the rescan path.
    const bool ordered = WindowExtremes::hasNoNaN(highs) && WindowExtremes::hasNoNaN(lows);
    WindowExtremes window(highs, lows, s);
    for (std::size_t b = s; b <= data_.dataEndIndex; ++b) {
        if (b < s + leadTime) {
            calcVec.push_back(noValue);
            continue;
        }
        // The window is oldest..b inclusive, which is period bars.
        const std::size_t oldest = b - leadTime;
        if (ordered) {
            window.slideTo(oldest, b);
            highestHigh = window.highest();
            lowestLow = window.lowest();
        } else {
            // In the rescan, a NaN never replaces the running extreme because both comparisons
            // with it are false.
            highestHigh = highs[oldest - s];
            lowestLow = lows[oldest - s];
            for (std::size_t i = oldest + 1; i <= b; ++i) {
                if (highs[i - s] > highestHigh) highestHigh = highs[i - s];
                if (lows[i - s] < lowestLow) lowestLow = lows[i - s];
            }
        }
        curClose = data_.getDataElem(b, 'C');
        // Example: highest high 20, lowest low 10 and close 12 give (20 − 12) / 10 × −100 = −80. A
        // close at the high gives 0, and a close at the low gives −100.
        const double denom = highestHigh - lowestLow;
        // A flat window has no defined value; NaN makes every comparison with it false.
        calcVec.push_back(denom == 0.0 ? std::numeric_limits<double>::quiet_NaN()
                                       : (highestHigh - curClose) / denom * -100);
    }
    assert(vecsize == calcVec.size() && "vecsize == calcVec.size()");
}

void WILLR::makeTexts() {
    const std::string p = app::DataUtility::intToText(static_cast<int>(period));
    repres = "the " + p + "-period Williams %R";
    metaStockText = "willr(" + p + ")";
}

} // namespace indicator
