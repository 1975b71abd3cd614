/*
 * Holds the setup the moving averages share. The constructor sets the period limits 2..200 with
 * step 5. drawPeriodAndElement draws a period and a random price element. setElement keeps the
 * element's code and name and also copies them into elemInUse and textName, which makeAverageTexts
 * reads. mutateCopy resets the limits and then applies the base parameter move.
 */
#include "indicators/MovingAverage.h"

#include "app/DataUtility.h"

namespace indicator {

MovingAverage::MovingAverage(app::Services& services) : Indicator(services) {
    setLimits(minPeriod, maxPeriod, periodStep);
}

void MovingAverage::drawPeriodAndElement() {
    period = drawPeriod();
    setElement(qvdata::randomPriceElem(random_));
}

void MovingAverage::setElement(const qvdata::ElemType& elem) {
    priceField = boost::get<0>(elem);
    priceFieldName = boost::get<1>(elem);
    // calcVector in the averages reads elemInUse, and the texts read textName, so both copies are
    // set here.
    elemInUse = priceField;
    textName = priceFieldName;
}

void MovingAverage::makeAverageTexts(const char* kind, const char* msKind) {
    // Example: period 20, kind "Simple Moving Average" and textName "Close" give "the 20-period
    // Simple Moving Average of the Close" and "mov(Close, 20, SIMPLE)".
    const std::string p = app::DataUtility::intToText(static_cast<int>(period));
    repres = "the " + p + "-period " + kind + " of the " + textName;
    metaStockText = "mov(" + textName + ", " + p + ", " + msKind + ")";
}

void MovingAverage::mutateCopy() {
    setLimits(minPeriod, maxPeriod, periodStep);
    Indicator::mutateParams();
}

} // namespace indicator
