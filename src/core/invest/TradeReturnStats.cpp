#include "invest/TradeReturnStats.h"

#include <cmath>

namespace invest {

namespace {
void update(std::size_t n, double x, double& mean, double& m2) {
    if (n == 1) {
        mean = x;
        m2 = 0.0;
        return;
    }
    const double oldMean = mean;
    mean = oldMean + (x - oldMean) / static_cast<double>(n);
    m2 += (x - oldMean) * (x - mean);
}
} // namespace

void TradeReturnStats::add(double x) {
    update(++n_, x, mean_, m2_);
    if (x < 0.0) update(++nNeg_, x, meanNeg_, m2Neg_);
}

double TradeReturnStats::standardDeviation() const {
    return n_ < 2 ? 0.0 : std::sqrt(m2_ / static_cast<double>(n_ - 1));
}

double TradeReturnStats::downsideDeviation() const {
    return nNeg_ < 2 ? 0.0 : std::sqrt(m2Neg_ / static_cast<double>(nNeg_ - 1));
}

} // namespace invest
