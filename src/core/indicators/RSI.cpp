/*
 * Computes the relative strength index of the close. Both constructors set the period limits 2..30
 * with step 1 before the period is drawn or given, then build the texts and results. clone sets
 * the limits again on the copy and applies the base parameter move. calcVector keeps running gain
 * and loss sums in members, which are reset at the start of each call. The only complement is a
 * level from 5 to 95.
 */
#include "indicators/RSI.h"

#include "app/DataUtility.h"
#include "data/DataContainer.h"
#include "genprog/Random.h"
#include "indicators/Number.h"

#include <cassert>

namespace indicator {

RSI::RSI(app::Services& services) : Indicator(services) {
    setRsiLimits();
    period = drawPeriod();
    makeTexts();
    calcResults();
}

RSI::RSI(app::Services& services, AsGiven, unsigned periodIn) : Indicator(services) {
    setRsiLimits();
    period = periodIn;
    makeTexts();
    calcResults();
}

IndicatorPtr RSI::clone() const {
    auto copy = std::make_shared<RSI>(*this, CopyTag{});
    // The limits are set on the copy before the base move, so the move stays within 2..30.
    copy->setRsiLimits();
    copy->Indicator::mutateParams();
    return copy;
}

IndicatorPtr RSI::pickComplm() {
    if (random_.getRandomInt(0, 0) == 0) return std::make_shared<Number>(services_, 5, 95);
    return wrongComplementIndex("RSI");
}

// The first P changes are averaged; later bars smooth by 1/P. A flat stretch gives 0/0 (NaN).
void RSI::calcVector(ResultsVector& calcVec) {
    assert(period > 1 && "period > 1");
    [[maybe_unused]] const std::size_t vecsize = beginVector(calcVec);
    leadTime = period - 1;
    const std::size_t s = data_.dataStartIndex;
    const std::size_t t = s + period;
    // The start bar only seeds prevClose, and its own entry is noValue.
    prevClose = data_.getDataElem(s, 'C');
    calcVec.push_back(noValue);
    smoothedGain = smoothedLoss = 0.0;
    for (std::size_t b = s + 1; b <= data_.dataEndIndex; ++b) {
        curClose = data_.getDataElem(b, 'C');
        // Bars up to t add their change to the raw sums. An unchanged close falls to the loss
        // branch and adds 0.
        if (b <= t) {
            if (curClose > prevClose)
                smoothedGain += curClose - prevClose;
            else
                smoothedLoss += prevClose - curClose;
        }
        if (b < t) {
            calcVec.push_back(noValue);
        } else {
            // Example with period 2 and closes 10, 11, 10.5, 12: t is bar 2, and the sums become
            // gain 1/2 = 0.5 and loss 0.5/2 = 0.25, giving an RSI of 66.67. Bar 3 then smooths to
            // gain 0.5 − 0.25 + 0.75 = 1.0 and loss 0.125, giving an RSI of 88.89.
            if (b == t) {
                smoothedGain = smoothedGain / period;
                smoothedLoss = smoothedLoss / period;
            } else {
                gain = curClose > prevClose ? curClose - prevClose : 0.0;
                loss = curClose > prevClose ? 0.0 : prevClose - curClose;
                smoothedGain = smoothedGain - smoothedGain / period + gain / period;
                smoothedLoss = smoothedLoss - smoothedLoss / period + loss / period;
            }
            rsi = 100 * smoothedGain / (smoothedGain + smoothedLoss);
            calcVec.push_back(rsi);
        }
        prevClose = curClose;
    }
    assert(vecsize == calcVec.size() && "vecsize == calcVec.size()");
}

void RSI::makeTexts() {
    const std::string p = app::DataUtility::intToText(static_cast<int>(period));
    repres = "the " + p + "-period Relative Strength Index";
    metaStockText = "rsi(" + p + ")";
}

} // namespace indicator
