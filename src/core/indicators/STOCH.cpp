#include "indicators/STOCH.h"

#include "app/DataUtility.h"
#include "data/DataContainer.h"
#include "genprog/Random.h"
#include "indicators/Number.h"
#include "indicators/WindowExtremes.h"

#include <cassert>
#include <utility>
#include <vector>

namespace indicator {

namespace {
// One move by one step with reflection at the limits; a coin decides whether to move, a second
// the direction.
void moveByOne(genprg::Random& random, unsigned& value, unsigned low, unsigned high) {
    if (!random.percentChance(50.0)) return;
    long moved = static_cast<long>(value) + (random.percentChance(50.0) ? 1 : -1);
    if (moved < static_cast<long>(low)) moved += 2;
    if (moved > static_cast<long>(high)) moved -= 2;
    value = static_cast<unsigned>(moved);
}
} // namespace

STOCH::STOCH(app::Services& services) : Indicator(services) {
    kPer = static_cast<unsigned>(random_.getRandomInt(static_cast<int>(kPerMin), static_cast<int>(kPerMax)));
    kSmth = static_cast<unsigned>(random_.getRandomInt(static_cast<int>(kSmthMin), static_cast<int>(kSmthMax)));
    makeTexts();
    calcResults();
}

STOCH::STOCH(app::Services& services, AsGiven, unsigned kPerIn, unsigned kSmthIn)
    : Indicator(services), kPer(kPerIn), kSmth(kSmthIn) {
    makeTexts();
    calcResults();
}

IndicatorPtr STOCH::clone() const {
    auto copy = std::make_shared<STOCH>(*this, CopyTag{});
    copy->STOCH::mutateParams();
    return copy;
}

void STOCH::mutateParams() {
    moveByOne(random_, kPer, kPerMin, kPerMax);
    moveByOne(random_, kSmth, kSmthMin, kSmthMax);
}

IndicatorPtr STOCH::pickComplm() {
    if (random_.getRandomInt(0, 0) == 0) return std::make_shared<Number>(services_, 5, 95);
    return wrongComplementIndex("STOCH");
}

// The (close − LL, HH − LL) pairs of the last kSmth bars sit in a ring indexed by bar modulo
// kSmth; the window high and low come from monotonic queues (a rescan of the window when a
// price is not a number), and the sums add the pairs oldest first.
void STOCH::calcVector(ResultsVector& calcVec) {
    assert(kPer > 0 && "kPer > 0");
    assert(kSmth > 0 && "kSmth > 0");
    assert(dPer > 0 && "dPer > 0");
    [[maybe_unused]] const std::size_t vecsize = beginVector(calcVec);
    leadTime = kPer + kSmth;
    std::vector<std::pair<double, double>> pairs(kSmth);
    const std::size_t s = data_.dataStartIndex;
    const std::vector<double> highs = seriesInUse('H');
    const std::vector<double> lows = seriesInUse('L');
    const bool ordered = WindowExtremes::hasNoNaN(highs) && WindowExtremes::hasNoNaN(lows);
    WindowExtremes window(highs, lows, s);
    for (std::size_t b = s; b <= data_.dataEndIndex; ++b) {
        if (b > s + kPer) {
            const std::size_t oldest = b + 1 - kPer;
            double highest = 0.0;
            double lowest = 0.0;
            if (ordered) {
                window.slideTo(oldest, b);
                highest = window.highest();
                lowest = window.lowest();
            } else {
                highest = highs[oldest - s];
                lowest = lows[oldest - s];
                for (std::size_t i = oldest + 1; i <= b; ++i) {
                    if (highs[i - s] > highest) highest = highs[i - s];
                    if (lows[i - s] < lowest) lowest = lows[i - s];
                }
            }
            pairs[b % kSmth] = {data_.getDataElem(b, 'C') - lowest, highest - lowest};
        }
        if (b < s + leadTime) {
            calcVec.push_back(noValue);
            continue;
        }
        double numerator = 0.0;
        double denominator = 0.0;
        for (std::size_t i = b + 1 - kSmth; i <= b; ++i) { // oldest pair first
            numerator += pairs[i % kSmth].first;
            denominator += pairs[i % kSmth].second;
        }
        calcVec.push_back(100 * safeQuotient(numerator, denominator));
    }
    assert(vecsize == calcVec.size() && "vecsize == calcVec.size()");
}

void STOCH::makeTexts() {
    const std::string k = app::DataUtility::intToText(static_cast<int>(kPer));
    const std::string sm = app::DataUtility::intToText(static_cast<int>(kSmth));
    repres = "the Stochastic with %K Period = " + k + ", %K Smoothing = " + sm;
    metaStockText = "stoch(" + k + ", " + sm + ")";
}

} // namespace indicator
