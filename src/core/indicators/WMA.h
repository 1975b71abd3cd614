#pragma once
// The linearly weighted moving average of one price element: the newest bar weighs period, the oldest 1.
#include "indicators/MovingAverage.h"

namespace indicator {

class WMA final : public MovingAverage {
public:
    // The copy clone() makes (in one allocation with its shared pointer).
    WMA(const WMA& source, CopyTag) : WMA(source) {}
    explicit WMA(app::Services& services);
    // A period outside 2..200 is replaced by a random one (logged).
    WMA(app::Services& services, int periodIn, const qvdata::ElemType& elem);
    WMA(app::Services& services, AsGiven, unsigned periodIn, const qvdata::ElemType& elem);

    IndicatorPtr clone() const override;
    IndicatorPtr pickComplm() override;
    void calcVector(ResultsVector& calcVec) override;
    void makeTexts() override;

private:
    WMA(const WMA&) = default;
};

} // namespace indicator
