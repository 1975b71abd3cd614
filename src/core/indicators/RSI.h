#pragma once
// The relative strength index of the close with Wilder's smoothing of gains and losses.
#include "indicators/Indicator.h"

namespace indicator {

class RSI final : public Indicator {
public:
    // The copy clone() makes (in one allocation with its shared pointer).
    RSI(const RSI& source, CopyTag) : RSI(source) {}
    explicit RSI(app::Services& services);
    RSI(app::Services& services, AsGiven, unsigned periodIn);

    IndicatorPtr clone() const override;
    // A level from 5 to 95.
    IndicatorPtr pickComplm() override;
    void calcVector(ResultsVector& calcVec) override;
    void makeTexts() override;

private:
    RSI(const RSI&) = default;
    void setRsiLimits() { setLimits(2, 30, 1); }

    double smoothedGain = 0.0;
    double smoothedLoss = 0.0;
    double gain = 0.0;
    double loss = 0.0;
    double rsi = 0.0;
    double prevClose = 0.0;
    double curClose = 0.0;
};

} // namespace indicator
