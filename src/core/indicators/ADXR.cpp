/*
 * Computes the ADX rating from the results vector of an ADX of the same period, built as given, so
 * its cached results are reused. Each output is the mean of today's ADX and the one period − 1
 * bars before, rounded half up. Bars before the lead time, and any pair containing a zero ADX,
 * give noValue; a zero ADX is also logged as a warning. The constructors, clone and pickComplm
 * follow the same pattern as ADX with the same 6..18 limits.
 */
#include "indicators/ADXR.h"

#include "app/DataUtility.h"
#include "app/LogLevel.h"
#include "app/Logger.h"
#include "genprog/Random.h"
#include "indicators/ADX.h"
#include "indicators/Number.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace indicator {

ADXR::ADXR(app::Services& services) : Indicator(services) {
    setAdxrLimits();
    period = drawPeriod();
    makeTexts();
    calcResults();
}

ADXR::ADXR(app::Services& services, AsGiven, unsigned periodIn) : Indicator(services) {
    setAdxrLimits();
    period = periodIn;
    makeTexts();
    calcResults();
}

IndicatorPtr ADXR::clone() const {
    auto copy = std::make_shared<ADXR>(*this, CopyTag{});
    copy->setAdxrLimits();
    copy->Indicator::mutateParams();
    return copy;
}

IndicatorPtr ADXR::pickComplm() {
    if (random_.getRandomInt(0, 0) == 0) return std::make_shared<Number>(services_, 15, 35);
    return wrongComplementIndex("ADXR");
}

void ADXR::calcVector(ResultsVector& calcVec) {
    assert(period > 1 && "period > 1");
    assert(calcVec.empty() && "calcVec.empty()");
    // The ADX's first value comes at 2P−1, and the rating looks back P−1 more bars, giving 3P−2.
    // For P 6 that is 16.
    leadTime = 3 * period - 2;
    // Same results as the constructor with a given period for every period within the limits,
    // and it keeps a period given to the indicator command outside them.
    ADX adx(services_, asGiven, period);
    // The ADX was built from its parameters, not cloned, so results() may compute it again if the
    // cache had released it.
    const ResultsVector& adxVec = adx.results();
    assert(!(adxVec.empty()) && "!(adxVec.empty())");
    // The ADX's own leadTime is 0 when its results were already cached, so the lead time is read
    // from the cache instead.
    leadTime = std::max(leadTime, reslts_.getLeadTime(adx.getEnglish()));
    calcVec.reserve(adxVec.size());
    for (std::size_t j = 0; j < adxVec.size(); ++j) {
        // Because j ≥ leadTime ≥ 3P−2, the look-back index j−P+1 is at least 2P−1, which is past
        // the ADX warm-up.
        if (j < leadTime) {
            calcVec.push_back(noValue);
            continue;
        }
        const double today = adxVec[j];
        const double earlier = adxVec[j - period + 1];
        if (today == 0.0 || earlier == 0.0) {
            if (app::LogRecord r{logger_.data(), app::level::warn}) r << "One of the values in ADXR is zero.\n";
            calcVec.push_back(noValue);
            continue;
        }
        // For example, 21 and 24 give 22.5, which rounds to 23.
        calcVec.push_back(std::floor((today + earlier) / 2 + 0.5));
    }
}

// For example, period 10 gives "the 10-period ADXR" and "adxr(10)".
void ADXR::makeTexts() {
    const std::string p = app::DataUtility::intToText(static_cast<int>(period));
    repres = "the " + p + "-period ADXR";
    metaStockText = "adxr(" + p + ")";
}

} // namespace indicator
