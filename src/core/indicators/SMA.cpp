/*
 * Computes the simple moving average of one price element. There are three constructors: one draws
 * the period and element, one takes a period that setGivenPeriod checks, and one uses the given
 * period as it stands. Each then sets the texts and results. clone copies and applies mutateCopy.
 * calcVector keeps a running window sum: each bar's price is added and the oldest is taken away.
 */
#include "indicators/SMA.h"

#include "data/DataContainer.h"
#include "genprog/Random.h"
#include "indicators/EMA.h"
#include "indicators/PVData.h"

#include <cassert>

namespace indicator {

SMA::SMA(app::Services& services) : MovingAverage(services) {
    drawPeriodAndElement();
    makeTexts();
    calcResults();
}

SMA::SMA(app::Services& services, int periodIn, const qvdata::ElemType& elem) : MovingAverage(services) {
    // A period outside the limits is handled by setGivenPeriod, under the name "SMA".
    setGivenPeriod(periodIn, "SMA");
    setElement(elem);
    makeTexts();
    calcResults();
}

SMA::SMA(app::Services& services, AsGiven, unsigned periodIn, const qvdata::ElemType& elem)
    : MovingAverage(services) {
    period = periodIn;
    setElement(elem);
    makeTexts();
    calcResults();
}

IndicatorPtr SMA::clone() const {
    auto copy = std::make_shared<SMA>(*this, CopyTag{});
    copy->mutateCopy();
    return copy;
}

IndicatorPtr SMA::pickComplm() {
    // The draw picks an EMA, another SMA, or the raw price element this average uses.
    switch (random_.getRandomInt(0, 2)) {
    case 0: return std::make_shared<EMA>(services_);
    case 1: return std::make_shared<SMA>(services_);
    case 2: return std::make_shared<PVData>(services_, getPriceElem());
    default: return wrongComplementIndex("SMA");
    }
}

void SMA::calcVector(ResultsVector& calcVec) {
    assert(period > 1 && "period > 1");
    [[maybe_unused]] const std::size_t vecsize = beginVector(calcVec);
    leadTime = period - 1;
    const char code = static_cast<char>(elemInUse);
    const std::size_t s = data_.dataStartIndex;
    double sum = 0.0;
    for (std::size_t b = s; b <= data_.dataEndIndex; ++b) {
        sum += data_.getDataElem(b, code);
        // Example with period 3 and prices 1, 2, 3, 4: bars 0 and 1 give noValue. Bar 2 has sum 6
        // and gives 2, then drops the 1. Bar 3 has sum 9 and gives 3, then drops the 2.
        if (b < s + leadTime) {
            calcVec.push_back(noValue);
        } else {
            calcVec.push_back(sum / period);
            // The value is pushed before the oldest price is removed, so the sum holds exactly
            // period prices when it is divided.
            sum -= data_.getDataElem(b - leadTime, code); // the oldest value of the window
        }
    }
    assert(vecsize == calcVec.size() && "vecsize == calcVec.size()");
}

void SMA::makeTexts() { makeAverageTexts("Simple Moving Average", "SIMPLE"); }

} // namespace indicator
