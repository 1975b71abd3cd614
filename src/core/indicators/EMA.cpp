/*
 * Computes the exponential moving average of one price element and stores it in the results cache.
 * Each constructor fixes the element and either the period, deriving alpha = 2/(P+1), or alpha
 * itself, deriving the period for the texts. It then builds the texts and computes, in that order.
 * calcVector seeds the average with the first bar's value and updates it on every bar.
 */
#include "indicators/EMA.h"

#include "data/DataContainer.h"
#include "genprog/Random.h"
#include "indicators/PVData.h"

#include <cassert>
#include <cmath>

namespace indicator {

// The period and element come from MovingAverage's draw. For example, period 9 gives alpha 0.2.
EMA::EMA(app::Services& services) : MovingAverage(services) {
    drawPeriodAndElement();
    alpha = 2.0 / (period + 1);
    makeTexts();
    calcResults();
}

EMA::EMA(app::Services& services, const qvdata::ElemType& elem, int periodIn) : MovingAverage(services) {
    setElement(elem);
    setGivenPeriod(periodIn, "EMA");
    alpha = 2.0 / (period + 1);
    makeTexts();
    calcResults();
}

EMA::EMA(app::Services& services, AsGiven, const qvdata::ElemType& elem, unsigned periodIn)
    : MovingAverage(services) {
    setElement(elem);
    period = periodIn;
    alpha = 2.0 / (period + 1);
    makeTexts();
    calcResults();
}

EMA::EMA(app::Services& services, const qvdata::ElemType& elem, Alpha alphaIn) : MovingAverage(services) {
    assert(alphaIn.value != 0.0 && "alpha != 0.0");
    setElement(elem);
    alpha = alphaIn.value;
    // floor(2/alpha − 0.5) rounds 2/alpha − 1; for example, alpha 0.2 gives floor(9.5) = 9.
    // calcVector asserts period > 1, which holds only for alpha up to 0.8 (0.8 gives floor(2.0) =
    // 2).
    period = static_cast<unsigned>(std::floor(2.0 / alpha - 0.5));
    makeTexts();
    calcResults();
}

// The period move and any element change are left to MovingAverage's mutateCopy.
IndicatorPtr EMA::clone() const {
    auto copy = std::make_shared<EMA>(*this, CopyTag{});
    copy->mutateCopy();
    return copy;
}

IndicatorPtr EMA::pickComplm() {
    // The complement is either another random EMA or the raw price element this average is built
    // on.
    switch (random_.getRandomInt(0, 1)) {
    case 0: return std::make_shared<EMA>(services_);
    case 1: return std::make_shared<PVData>(services_, getPriceElem());
    default: return wrongComplementIndex("EMA");
    }
}

// Updated on every bar from the first, warm-up included; the first value belongs to bar s + P.
void EMA::calcVector(ResultsVector& calcVec) {
    assert(period > 1 && "period > 1");
    assert(alpha < 1 && "alpha < 1");
    [[maybe_unused]] const std::size_t vecsize = beginVector(calcVec);
    leadTime = period - 1;
    const char code = static_cast<char>(elemInUse);
    const std::size_t s = data_.dataStartIndex;
    double ema = data_.getDataElem(s, code);
    calcVec.push_back(noValue);
    for (std::size_t b = s + 1; b <= data_.dataEndIndex; ++b) {
        // Each step moves the average by alpha times the gap to the price; for example, alpha 0.2,
        // average 10 and price 15 give 11.
        ema = ema + (data_.getDataElem(b, code) - ema) * alpha;
        // The vector holds one entry per bar in use, the seed bar included, which keeps it aligned
        // with the bars.
        calcVec.push_back(b < s + 1 + leadTime ? noValue : ema);
    }
    assert(vecsize == calcVec.size() && "vecsize == calcVec.size()");
}

// Text building is shared with the other moving averages in MovingAverage.
void EMA::makeTexts() { makeAverageTexts("Exponential Moving Average", "EXPONENTIAL"); }

} // namespace indicator
