/*
 * Turns the running sums kept by add into spreads: the square root of m2 over one less than the
 * count.
 */
#include "invest/TradeReturnStats.h"

#include <cmath>

namespace invest {

double TradeReturnStats::standardDeviation() const {
    return n_ < 2 ? 0.0 : std::sqrt(m2_ / static_cast<double>(n_ - 1));
}

double TradeReturnStats::downsideDeviation() const {
    return nNeg_ < 2 ? 0.0 : std::sqrt(m2Neg_ / static_cast<double>(nNeg_ - 1));
}

} // namespace invest
