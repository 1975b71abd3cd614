/*
 * Makes a constant level act as an indicator. Every constructor goes through setLevel, which
 * stores the value, sets both texts to its digits and calls calcResults. calcVector fills a vector
 * of the size beginVector returns with that value. There are no parameters to mutate, and refresh
 * only recomputes the results.
 */
#include "indicators/Number.h"

#include "app/DataUtility.h"
#include "genprog/Random.h"

#include <cassert>

namespace indicator {

Number::Number(app::Services& services) : Indicator(services) { setLevel(0); }

Number::Number(app::Services& services, int first, int second) : Indicator(services) {
    // The draw uses step 5, so the level is a multiple of 5 between the bounds.
    setLevel(random_.getRandomInt(first, second, 5));
}

Number::Number(app::Services& services, AsGiven, int level) : Indicator(services) { setLevel(level); }

void Number::setLevel(int level) {
    value = level;
    repres = app::DataUtility::intToText(level);
    metaStockText = repres;
    // The texts are set before calcResults, and calcResults runs only after value holds the new
    // level.
    calcResults();
}

IndicatorPtr Number::clone() const { return std::make_shared<Number>(*this, CopyTag{}); }

IndicatorPtr Number::pickComplm() {
    assert(false && "Number::pickComplm");
    return {};
}

void Number::makeTexts() { assert(false && "Number::makeTexts"); }

void Number::calcVector(ResultsVector& calcVec) {
    [[maybe_unused]] const std::size_t vecsize = beginVector(calcVec);
    // assign replaces whatever beginVector left with vecsize copies of the level.
    calcVec.assign(vecsize, value);
}

} // namespace indicator
