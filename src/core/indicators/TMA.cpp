#include "indicators/TMA.h"

#include "data/DataContainer.h"
#include "genprog/Random.h"
#include "indicators/EMA.h"
#include "indicators/PVData.h"
#include "indicators/SMA.h"

#include <cassert>
#include <cmath>
#include <vector>

namespace indicator {

TMA::TMA(app::Services& services) : MovingAverage(services) {
    drawPeriodAndElement();
    makeTexts();
    calcResults();
}

TMA::TMA(app::Services& services, int periodIn, const qvdata::ElemType& elem) : MovingAverage(services) {
    setGivenPeriod(periodIn, "TMA");
    setElement(elem);
    makeTexts();
    calcResults();
}

TMA::TMA(app::Services& services, AsGiven, unsigned periodIn, const qvdata::ElemType& elem)
    : MovingAverage(services) {
    period = periodIn;
    setElement(elem);
    makeTexts();
    calcResults();
}

IndicatorPtr TMA::clone() const {
    auto copy = std::make_shared<TMA>(*this, CopyTag{});
    copy->mutateCopy();
    return copy;
}

IndicatorPtr TMA::pickComplm() {
    switch (random_.getRandomInt(0, 3)) {
    case 0: return std::make_shared<EMA>(services_);
    case 1: return std::make_shared<SMA>(services_);
    case 2: return std::make_shared<TMA>(services_);
    case 3: return std::make_shared<PVData>(services_, getPriceElem());
    default: return wrongComplementIndex("TMA");
    }
}

// Recomputes the full weighted window on every bar (period multiplications per bar).
void TMA::calcVector(ResultsVector& calcVec) {
    [[maybe_unused]] const std::size_t vecsize = beginVector(calcVec);
    leadTime = period - 1;
    const double half = (period + 1) / 2.0;
    std::vector<double> weights(period); // weights[k - 1] = w(k), w(1) for the newest bar
    double total = 0.0;
    for (unsigned k = 1; k <= period; ++k) {
        weights[k - 1] = period * (1.0 - std::fabs(k - half) / half);
        total += weights[k - 1];
    }
    const char code = static_cast<char>(elemInUse);
    const std::size_t s = data_.dataStartIndex;
    // The window is read period times per bar: take the element out of the bars once.
    std::vector<double> prices;
    prices.reserve(data_.dataEndIndex - s + 1);
    for (std::size_t b = s; b <= data_.dataEndIndex; ++b) prices.push_back(data_.getDataElem(b, code));
    for (std::size_t b = s; b <= data_.dataEndIndex; ++b) {
        if (b < s + leadTime) {
            calcVec.push_back(noValue);
            continue;
        }
        double weighted = 0.0;
        for (unsigned k = 1; k <= period; ++k) weighted += weights[k - 1] * prices[b - s - (k - 1)];
        calcVec.push_back(weighted / total);
    }
    assert(vecsize == calcVec.size() && "vecsize == calcVec.size()");
}

void TMA::makeTexts() { makeAverageTexts("Triangular Moving Average", "TRIANGULAR"); }

} // namespace indicator
