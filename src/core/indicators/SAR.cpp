/*
 * Computes the parabolic stop-and-reverse from each bar's high and low. The constructors set the
 * acceleration step and maximum, rounded to hundredths, then build the texts and results. clone
 * resets the limits of the copy and calls SAR::mutateParams, which may move each parameter one
 * step with reflection at the limits. calcVector walks the bars with a long or short state. On
 * each bar it calls longUpdate or shortUpdate, which move the stop toward the extreme point and
 * clamp it by the previous and current bar.
 */
#include "indicators/SAR.h"

#include "app/DataUtility.h"
#include "data/DataContainer.h"
#include "genprog/Random.h"
#include "indicators/PVData.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace indicator {

namespace {
// Example: 0.0396 gives floor(4.46) × 0.01 = 0.04.
double hundredths(double x) { return std::floor(x * 100 + 0.5) * 0.01; }

// A coin decides whether to move, a second the sign; a move across a limit is reflected.
void moveByStep(genprg::Random& random, double& value, double step, double low, double high) {
    if (!random.percentChance(50.0)) return;
    value += random.percentChance(50.0) ? step : -step;
    // Example: a step of 0.01 from 0.09 with a high limit of 0.09 gives 0.10, which is reflected
    // to 0.08.
    if (value < low) value += 2 * step;
    if (value > high) value -= 2 * step;
}
} // namespace

SAR::SAR(app::Services& services) : Indicator(services) {
    const double u = random_.unitDraw();
    // Example: u = 0.37 gives 0.01 + 0.0296, which rounds to 0.04.
    accelStep = hundredths(0.01 + u * 0.08);
    const double u2 = random_.unitDraw();
    accelMax = hundredths(0.1 + u2 * 0.9);
    makeTexts();
    calcResults();
}

SAR::SAR(app::Services& services, AsGiven, double stepIn, double maximumIn)
    : Indicator(services), accelStep(hundredths(stepIn)), accelMax(hundredths(maximumIn)) {
    makeTexts();
    calcResults();
}

IndicatorPtr SAR::clone() const {
    auto copy = std::make_shared<SAR>(*this, CopyTag{});
    copy->stepMin = 0.01;
    copy->stepMax = 0.09;
    copy->maxMin = 0.1;
    copy->maxMax = 1.0;
    // The call names SAR::mutateParams explicitly, so the copy is moved with the limits just set.
    copy->SAR::mutateParams();
    return copy;
}

void SAR::mutateParams() {
    moveByStep(random_, accelStep, 0.01, stepMin, stepMax);
    moveByStep(random_, accelMax, 0.1, maxMin, maxMax);
}

IndicatorPtr SAR::pickComplm() {
    if (random_.getRandomInt(0, 0) == 0) return std::make_shared<PVData>(services_, qvdata::elemType(3));
    return wrongComplementIndex("SAR");
}

void SAR::longUpdate(double high, double low) {
    if (high > extremePoint) {
        extremePoint = high;
        // The factor grows only when a new extreme is set, and std::min caps it at accelMax.
        accelFactor = std::min(accelFactor + accelStep, accelMax);
    }
    // Example: stop 10, extreme 12 and factor 0.02 give 10.04.
    sar = sar + (extremePoint - sar) * accelFactor;
    // While long, the stop may not rise above the previous or the current low.
    sar = std::min({sar, prevLow, low});
}

void SAR::shortUpdate(double high, double low) {
    if (low < extremePoint) {
        extremePoint = low;
        accelFactor = std::min(accelFactor + accelStep, accelMax);
    }
    sar = sar + (extremePoint - sar) * accelFactor;
    // While short, the stop may not fall below the previous or the current high.
    sar = std::max({sar, prevHigh, high});
}

// The value of a bar is the stop computed at the end of the bar before, or the extreme point
// on a reversal bar. A one-bar range gives one no-value element.
void SAR::calcVector(ResultsVector& calcVec) {
    [[maybe_unused]] const std::size_t vecsize = beginVector(calcVec);
    const std::size_t s = data_.dataStartIndex;
    isLong = true;
    calcVec.push_back(noValue);
    // With a single bar, only the start bar's noValue is written.
    if (s == data_.dataEndIndex) return;
    calcVec.push_back(noValue);
    // The state starts long at bar s + 1, with the stop at that bar's low and the extreme at its
    // high. That bar also gets noValue.
    prevHigh = data_.getDataElem(s + 1, 'H');
    prevLow = data_.getDataElem(s + 1, 'L');
    extremePoint = prevHigh;
    sar = prevLow;
    accelFactor = accelStep;
    for (std::size_t b = s + 2; b <= data_.dataEndIndex; ++b) {
        curHigh = data_.getDataElem(b, 'H');
        curLow = data_.getDataElem(b, 'L');
        // On a reversal, the stop jumps to the old extreme point and the factor restarts at
        // accelStep. That stop is the value of this bar. The update then prepares the stop for the
        // next bar.
        if (isLong && curLow < sar) {
            isLong = false;
            sar = extremePoint;
            accelFactor = accelStep;
            extremePoint = curLow;
            calcVec.push_back(sar);
            shortUpdate(curHigh, curLow);
        } else if (isLong) {
            calcVec.push_back(sar);
            longUpdate(curHigh, curLow);
        } else if (curHigh > sar) {
            isLong = true;
            sar = extremePoint;
            accelFactor = accelStep;
            extremePoint = curHigh;
            calcVec.push_back(sar);
            longUpdate(curHigh, curLow);
        } else {
            calcVec.push_back(sar);
            shortUpdate(curHigh, curLow);
        }
        // The bar becomes the previous bar that the next update clamps against.
        prevHigh = curHigh;
        prevLow = curLow;
    }
    assert(vecsize == calcVec.size() && "vecsize == calcVec.size()");
}

void SAR::makeTexts() {
    const std::string a = app::DataUtility::doubleToText(accelStep);
    const std::string m = app::DataUtility::doubleToText(accelMax);
    repres = "the Parabolic SAR with acceleration step = " + a + " and maximum acceleration = " + m;
    metaStockText = "sar(" + a + ", " + m + ")";
}

} // namespace indicator
