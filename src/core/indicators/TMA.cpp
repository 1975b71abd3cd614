#include "indicators/TMA.h"

#include "data/DataContainer.h"
#include "genprog/Random.h"
#include "indicators/EMA.h"
#include "indicators/PVData.h"
#include "indicators/SMA.h"

#include <algorithm>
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

// The full weighted window of every bar, newest bar first. The loops run window position by
// window position over all bars, so each bar's sum still adds its terms in that order (the same
// value to the bit) while the bars' sums no longer wait on each other.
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
    const std::vector<double> prices = seriesInUse(static_cast<char>(elemInUse));
    const std::size_t n = prices.size();
    const std::size_t first = std::min<std::size_t>(leadTime, n); // the first bar with a whole window
    std::vector<double> weighted(n - first, 0.0);                  // weighted[j]: bar first + j
    for (unsigned k = 1; k <= period && first < n; ++k) {
        const double w = weights[k - 1];
        const double* window = prices.data() + first - (k - 1); // bar first + j, k - 1 bars back
        for (std::size_t j = 0; j < weighted.size(); ++j) weighted[j] += w * window[j];
    }
    calcVec.assign(first, noValue);
    for (double sum : weighted) calcVec.push_back(sum / total);
    assert(vecsize == calcVec.size() && "vecsize == calcVec.size()");
}

void TMA::makeTexts() { makeAverageTexts("Triangular Moving Average", "TRIANGULAR"); }

} // namespace indicator
