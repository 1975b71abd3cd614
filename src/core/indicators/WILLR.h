#pragma once
// Williams %R: where the close lies in the period's high-low range, from 0 (at the high) to
// -100 (at the low). A window without range gives NaN.
#include "indicators/Indicator.h"

namespace indicator {

class WILLR final : public Indicator {
public:
    // The copy clone() makes (in one allocation with its shared pointer).
    WILLR(const WILLR& source, CopyTag) : WILLR(source) {}
    explicit WILLR(app::Services& services);
    WILLR(app::Services& services, AsGiven, unsigned periodIn);

    IndicatorPtr clone() const override;
    // A level from -95 to -10.
    IndicatorPtr pickComplm() override;
    void calcVector(ResultsVector& calcVec) override;
    void makeTexts() override;

private:
    WILLR(const WILLR&) = default;
    void setWillrLimits() { setLimits(6, 18, 1); }

    double lowestLow = 0.0;
    double highestHigh = 0.0;
    double curClose = 0.0;
};

} // namespace indicator
