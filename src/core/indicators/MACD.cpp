/*
 * Computes the MACD line from two exponential averages of the same price element
 * (qvdata::elemType(3)) with smoothing 0.15 and 0.075. Each bar's value is the fast average less
 * the slow one, rounded to four decimals. The constructor sets the texts and then calls
 * calcResults. innerAverage builds each average, raises leadTime to that average's lead time and
 * returns its results vector, which calcVector walks bar by bar. The only complement pickComplm
 * offers is the level 0.
 */
#include "indicators/MACD.h"

#include "data/StockPriceData.h"
#include "genprog/Random.h"
#include "indicators/EMA.h"
#include "indicators/Number.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace indicator {

MACD::MACD(app::Services& services) : Indicator(services) {
    makeTexts();
    calcResults();
}

IndicatorPtr MACD::clone() const { return std::make_shared<MACD>(*this, CopyTag{}); }

IndicatorPtr MACD::pickComplm() {
    // A draw from 0..0 returns 0, so this returns the Number at level 0 before reaching
    // wrongComplementIndex.
    if (random_.getRandomInt(0, 0) == 0) return std::make_shared<Number>(services_);
    return wrongComplementIndex("MACD");
}

const ResultsVector& MACD::innerAverage(double alpha) {
    EMA average(services_, qvdata::elemType(3), EMA::Alpha{alpha});
    // Both calls go through std::max, so after both averages are built leadTime is the larger of
    // the two lead times.
    leadTime = std::max(leadTime, reslts_.getLeadTime(average.getEnglish()));
    return average.results(); // stays in the cache after the average goes
}

void MACD::calcVector(ResultsVector& calcVec) {
    assert(calcVec.empty() && "calcVec.empty()");
    // The slow average is built first; the assert on its size comes after the fast one is also
    // built.
    const ResultsVector& slowEMAVec = innerAverage(0.075);
    assert(!(slowEMAVec.empty()) && "!(slowEMAVec.empty())");
    const ResultsVector& fastEMAVec = innerAverage(0.15);
    assert(!(fastEMAVec.empty()) && "!(fastEMAVec.empty())");
    assert(slowEMAVec.size() == fastEMAVec.size() && "slowEMAVec.size() == fastEMAVec.size()");
    calcVec.reserve(slowEMAVec.size());
    for (std::size_t j = 0; j < slowEMAVec.size(); ++j) {
        // If either average has no value at a bar, that bar gets noValue.
        if (slowEMAVec[j] == noValue || fastEMAVec[j] == noValue) {
            calcVec.push_back(noValue);
            continue;
        }
        // Rounding example: d = 0.123456 gives floor(1235.06) / 10000 = 0.1235, and d = −0.00005
        // gives ceil(−1.0) / 10000 = −0.0001.
        const double d = fastEMAVec[j] - slowEMAVec[j];
        // Four decimals, halves away from zero.
        calcVec.push_back(d >= 0 ? std::floor(10000 * d + 0.5) / 10000 : std::ceil(10000 * d - 0.5) / 10000);
    }
}

void MACD::makeTexts() {
    repres = "the MACD";
    metaStockText = "macd()";
}

} // namespace indicator
