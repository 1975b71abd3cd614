#include "indicators/WILLR.h"

#include "app/DataUtility.h"
#include "data/DataContainer.h"
#include "genprog/Random.h"
#include "indicators/Number.h"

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
    if (random_.getRandomInt(0, 0) == 0) return std::make_shared<Number>(services_, -5, -95);
    return wrongComplementIndex("WILLR");
}

void WILLR::calcVector(ResultsVector& calcVec) {
    assert(period > 1 && "period > 1");
    [[maybe_unused]] const std::size_t vecsize = beginVector(calcVec);
    leadTime = period - 1;
    const std::size_t s = data_.dataStartIndex;
    for (std::size_t b = s; b <= data_.dataEndIndex; ++b) {
        if (b < s + leadTime) {
            calcVec.push_back(noValue);
            continue;
        }
        highestHigh = data_.getDataElem(b - leadTime, 'H');
        lowestLow = data_.getDataElem(b - leadTime, 'L');
        for (std::size_t i = b - leadTime + 1; i <= b; ++i) {
            const double h = data_.getDataElem(i, 'H');
            const double l = data_.getDataElem(i, 'L');
            if (h > highestHigh) highestHigh = h;
            if (l < lowestLow) lowestLow = l;
        }
        curClose = data_.getDataElem(b, 'C');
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
