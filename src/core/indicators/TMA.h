#pragma once
// The triangular moving average of one price element: weights rise linearly to the middle of the window and fall again.
#include "indicators/MovingAverage.h"

namespace indicator {

class TMA final : public MovingAverage {
public:
    // The copy clone() makes (in one allocation with its shared pointer).
    TMA(const TMA& source, CopyTag) : TMA(source) {}
    explicit TMA(app::Services& services);
    // A period outside 2..200 is replaced by a random one (logged).
    TMA(app::Services& services, int periodIn, const qvdata::ElemType& elem);
    TMA(app::Services& services, AsGiven, unsigned periodIn, const qvdata::ElemType& elem);

    IndicatorPtr clone() const override;
    IndicatorPtr pickComplm() override;
    void calcVector(ResultsVector& calcVec) override;
    void makeTexts() override;

private:
    TMA(const TMA&) = default;
};

} // namespace indicator
