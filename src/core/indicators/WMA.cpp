/*
 * Computes the linearly weighted moving average of one price element in one pass of running sums.
 * Each constructor fixes the period and element, then makes the texts and the results, so a new
 * object is complete once built. clone() mutates the copy it returns.
 */
#include "indicators/WMA.h"

#include "data/DataContainer.h"
#include "genprog/Random.h"
#include "indicators/EMA.h"
#include "indicators/PVData.h"
#include "indicators/SMA.h"
#include "indicators/TMA.h"

#include <cassert>

namespace indicator {

WMA::WMA(app::Services& services) : MovingAverage(services) {
    drawPeriodAndElement();
    makeTexts();
    calcResults();
}

WMA::WMA(app::Services& services, int periodIn, const qvdata::ElemType& elem) : MovingAverage(services) {
    setGivenPeriod(periodIn, "WMA");
    setElement(elem);
    makeTexts();
    calcResults();
}

WMA::WMA(app::Services& services, AsGiven, unsigned periodIn, const qvdata::ElemType& elem)
    : MovingAverage(services) {
    period = periodIn;
    setElement(elem);
    makeTexts();
    calcResults();
}

IndicatorPtr WMA::clone() const {
    auto copy = std::make_shared<WMA>(*this, CopyTag{});
    copy->mutateCopy();
    return copy;
}

IndicatorPtr WMA::pickComplm() {
    // Each draw from 0 to 4 maps to one kind, and 3 gives another WMA; the default is reached only
    // by a draw outside that range.
    switch (random_.getRandomInt(0, 4)) {
    case 0: return std::make_shared<EMA>(services_);
    case 1: return std::make_shared<SMA>(services_);
    case 2: return std::make_shared<TMA>(services_);
    case 3: return std::make_shared<WMA>(services_);
    case 4: return std::make_shared<PVData>(services_, getPriceElem());
    default: return wrongComplementIndex("WMA");
    }
}

// Running sums: after each output W -= S turns 1·x(b-P+1) + ... + P·x(b) into the numerator
// of the next bar less its newest term, so each bar costs a constant number of operations.
void WMA::calcVector(ResultsVector& calcVec) {
    assert(period > 1 && "period > 1");
    [[maybe_unused]] const std::size_t vecsize = beginVector(calcVec);
    leadTime = period - 1;
    // The sum of the weights 1..P, e.g. 6 for P = 3; for values 1, 2, 3 the first output is (1 + 4
    // + 9) / 6 = 2.33.
    const double denominator = period * (period + 1) / 2;
    const char code = static_cast<char>(elemInUse);
    const std::size_t s = data_.dataStartIndex;
    double sum = 0.0;
    double weighted = 0.0;
    for (std::size_t b = s; b <= data_.dataEndIndex; ++b) {
        const double x = data_.getDataElem(b, code);
        sum += x;
        weighted += period * x;
        if (b < s + leadTime) {
            calcVec.push_back(noValue);
            // The sum is taken off during the lead too, so by the first output the earliest bar
            // weighs 1 and the newest weighs P.
            weighted -= sum;
        } else {
            calcVec.push_back(weighted / denominator);
            weighted -= sum;
            // Drops the oldest bar so the sum holds only the P - 1 bars that stay in the next
            // window.
            sum -= data_.getDataElem(b - leadTime, code);
        }
    }
    assert(vecsize == calcVec.size() && "vecsize == calcVec.size()");
}

void WMA::makeTexts() { makeAverageTexts("Weighted Moving Average", "WEIGHTED"); }

} // namespace indicator
