/*
 * Computes the average directional index over the bars in use and keeps it in the indicator
 * results cache. Each constructor sets the 6..18 limits first, then fixes the period and builds
 * the texts, and only then computes, because the English text is the cache key. calcVector walks
 * the bars once. trueRangeAndMovement compares the current bar with the previous one, and
 * calcVector then carries Wilder's smoothed sums, the directional indices and the ADX in member
 * fields. clone copies all of that and lets the base class move the period.
 */
#include "indicators/ADX.h"

#include "app/DataUtility.h"
#include "data/DataContainer.h"
#include "genprog/Random.h"
#include "indicators/Number.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace indicator {

// The limits must be set before drawPeriod, which draws from varMin..varMax in steps of varStep
// (here 6..18 by 1).
ADX::ADX(app::Services& services) : Indicator(services) {
    setAdxLimits();
    period = drawPeriod();
    makeTexts();
    calcResults();
}

// setGivenPeriod keeps a period from 6 to 18 and draws a new one for anything else.
ADX::ADX(app::Services& services, int periodIn) : Indicator(services) {
    setAdxLimits();
    setGivenPeriod(periodIn, "ADX");
    makeTexts();
    calcResults();
}

// The period is taken as given, with no limit check; calcVector still asserts that it is above 1.
ADX::ADX(app::Services& services, AsGiven, unsigned periodIn) : Indicator(services) {
    setAdxLimits();
    period = periodIn;
    makeTexts();
    calcResults();
}

IndicatorPtr ADX::clone() const {
    auto copy = std::make_shared<ADX>(*this, CopyTag{});
    copy->setAdxLimits();
    // The qualified call runs the base class's period move directly. Texts are not rebuilt, so the
    // copy keeps the source's cache key.
    copy->Indicator::mutateParams();
    return copy;
}

IndicatorPtr ADX::pickComplm() {
    // The complement is a Number from 15 to 35; any other draw produces an error report and an
    // empty pointer.
    if (random_.getRandomInt(0, 0) == 0) return std::make_shared<Number>(services_, 15, 35);
    return wrongComplementIndex("ADX");
}

// Only the larger of the high's rise and the low's fall counts, and only when it is positive; a
// tie leaves both at zero. Example: prevHigh 10, curHigh 12, prevLow 8, curLow 7 gives up 2 and
// down 1, so plusDM 2. With prevClose 9 the true range is max(5, 3, 2) = 5.
double ADX::trueRangeAndMovement() {
    const double up = curHigh - prevHigh;
    const double down = prevLow - curLow;
    minusDMToday = 0.0;
    plusDMToday = 0.0;
    if (down > 0 && down > up)
        minusDMToday = down;
    else if (up > 0 && up > down)
        plusDMToday = up;
    assert((minusDMToday == 0.0 || plusDMToday == 0.0) && "minusDMToday == 0.0 || plusDMToday == 0.0");
    return std::max({curHigh - curLow, std::fabs(curHigh - prevClose), std::fabs(curLow - prevClose)});
}

void ADX::calcVector(ResultsVector& calcVec) {
    assert(period > 1 && "period > 1");
    [[maybe_unused]] const std::size_t vecsize = beginVector(calcVec);
    const std::size_t p = period;
    // Example with P = 6: plain sums for k = 1..5, Wilder smoothing from k = 6, DX summed over k =
    // 6..11, and the first ADX at k = 11, so leadTime is 11.
    leadTime = 2 * period - 1;
    const std::size_t s = data_.dataStartIndex;
    prevHigh = data_.getDataElem(s, 'H');
    prevLow = data_.getDataElem(s, 'L');
    prevClose = data_.getDataElem(s, 'C');
    // The first bar has no previous bar, so its high−low range seeds the true range and the
    // directional movements start at zero.
    smTrueRange = prevHigh - prevLow;
    smMinusDM = smPlusDM = 0.0;
    double adxSum = 0.0;
    // Outputs are indexed by offset k from the first bar in use, so the seed bar gets noValue.
    calcVec.push_back(noValue);
    const auto nearest = [](double x) { return std::floor(x + 0.5); };
    for (std::size_t b = s + 1; b <= data_.dataEndIndex; ++b) {
        const std::size_t k = b - s;
        curHigh = data_.getDataElem(b, 'H');
        curLow = data_.getDataElem(b, 'L');
        curClose = data_.getDataElem(b, 'C');
        const double trueRange = trueRangeAndMovement();
        // Before bar P the totals simply add up; from then on each total loses 1/P of itself
        // before today's value is added.
        if (k < p) {
            smTrueRange += trueRange;
            smMinusDM += minusDMToday;
            smPlusDM += plusDMToday;
        } else {
            smTrueRange = smTrueRange - smTrueRange / p + trueRange;
            smMinusDM = smMinusDM - smMinusDM / p + minusDMToday;
            smPlusDM = smPlusDM - smPlusDM / p + plusDMToday;
        }
        // In the first averaging window the DIs stay unrounded and only DX is rounded.
        if (k >= p && k <= 2 * p - 1) {
            minusDI = 100 * safeQuotient(smMinusDM, smTrueRange);
            plusDI = 100 * safeQuotient(smPlusDM, smTrueRange);
            dx = nearest(100 * safeQuotient(std::fabs(minusDI - plusDI), plusDI + minusDI));
            adxSum += dx;
        }
        // The first ADX is the rounded mean of the P DX values.
        if (k == 2 * p - 1) adx = nearest(safeQuotient(adxSum, static_cast<double>(p)));
        if (k > 2 * p - 1) {
            // From here the DIs are rounded before DX. The ADX is then ((P−1)·ADX + DX)/P,
            // rounded; for example P 6, ADX 20 and DX 32 give 132/6 = 22.
            minusDI = nearest(100 * safeQuotient(smMinusDM, smTrueRange));
            plusDI = nearest(100 * safeQuotient(smPlusDM, smTrueRange));
            dx = nearest(100 * safeQuotient(std::fabs(minusDI - plusDI), plusDI + minusDI));
            adx = nearest((dx + adx * (p - 1)) / p);
        }
        calcVec.push_back(k < 2 * p - 1 ? noValue : adx);
        // The current bar becomes the previous bar for the next step.
        prevHigh = curHigh;
        prevLow = curLow;
        prevClose = curClose;
    }
    assert(vecsize == calcVec.size() && "vecsize == calcVec.size()");
}

// For example, period 14 gives "the 14-period ADX", which is also the cache key, and "adx(14)".
void ADX::makeTexts() {
    const std::string p = app::DataUtility::intToText(static_cast<int>(period));
    repres = "the " + p + "-period ADX";
    metaStockText = "adx(" + p + ")";
}

} // namespace indicator
