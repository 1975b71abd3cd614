#pragma once
// The simple moving average of one price element over period bars.
#include "indicators/MovingAverage.h"

namespace indicator {

class SMA final : public MovingAverage {
public:
    // The copy clone() makes (in one allocation with its shared pointer).
    SMA(const SMA& source, CopyTag) : SMA(source) {}
    explicit SMA(app::Services& services);
    // A period outside 2..200 is replaced by a random one (logged).
    SMA(app::Services& services, int periodIn, const qvdata::ElemType& elem);
    SMA(app::Services& services, AsGiven, unsigned periodIn, const qvdata::ElemType& elem);

    IndicatorPtr clone() const override;
    IndicatorPtr pickComplm() override;
    void calcVector(ResultsVector& calcVec) override;
    void makeTexts() override;

private:
    SMA(const SMA&) = default;
};

} // namespace indicator
