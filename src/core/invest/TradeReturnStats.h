#pragma once
// Running mean and spread of trade returns in one pass (Welford), for all returns and for the
// negative ones alone.
#include <cstddef>

namespace invest {

class TradeReturnStats {
public:
    void reset() { *this = TradeReturnStats{}; }
    void add(double x) {
        update(++n_, x, mean_, m2_);
        if (x < 0.0) update(++nNeg_, x, meanNeg_, m2Neg_);
    }

    std::size_t count() const { return n_; }
    std::size_t negativeCount() const { return nNeg_; }
    double mean() const { return mean_; }
    double negativeMean() const { return meanNeg_; }
    // Sample standard deviations; 0 with fewer than two values.
    double standardDeviation() const;
    double downsideDeviation() const;

private:
    static void update(std::size_t n, double x, double& mean, double& m2) {
        if (n == 1) {
            mean = x;
            m2 = 0.0;
            return;
        }
        const double oldMean = mean;
        mean = oldMean + (x - oldMean) / static_cast<double>(n);
        m2 += (x - oldMean) * (x - mean);
    }

    std::size_t n_ = 0;
    std::size_t nNeg_ = 0;
    double mean_ = 0.0;
    double m2_ = 0.0;
    double meanNeg_ = 0.0;
    double m2Neg_ = 0.0;
};

} // namespace invest
