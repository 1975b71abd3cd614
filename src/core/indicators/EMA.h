#pragma once
// The exponential moving average of one price element, seeded with the first bar's value.
#include "indicators/MovingAverage.h"

namespace indicator {

class EMA final : public MovingAverage {
public:
    // The copy clone() makes (in one allocation with its shared pointer).
    EMA(const EMA& source, CopyTag) : EMA(source) {}
    struct Alpha {
        double value;
    };

    explicit EMA(app::Services& services);
    // A period outside 2..200 is replaced by a random one (logged); alpha = 2 / (period + 1).
    EMA(app::Services& services, const qvdata::ElemType& elem, int periodIn);
    EMA(app::Services& services, AsGiven, const qvdata::ElemType& elem, unsigned periodIn);
    // Keeps the given smoothing factor; period (for the texts) = round(2 / alpha - 1).
    EMA(app::Services& services, const qvdata::ElemType& elem, Alpha alphaIn);

    double getAlpha() const { return alpha; }

    IndicatorPtr clone() const override;
    IndicatorPtr pickComplm() override;
    void calcVector(ResultsVector& calcVec) override;
    void makeTexts() override;

private:
    EMA(const EMA&) = default;

    double alpha = 0.0;
};

} // namespace indicator
