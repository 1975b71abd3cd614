#pragma once
// The ADX rating: the mean of today's ADX and the ADX of period − 1 bars before, rounded to a
// whole number. Reuses the cached results of its ADX.
#include "indicators/Indicator.h"

namespace indicator {

class ADXR final : public Indicator {
public:
    // The copy clone() makes (in one allocation with its shared pointer).
    ADXR(const ADXR& source, CopyTag) : ADXR(source) {}
    explicit ADXR(app::Services& services);
    ADXR(app::Services& services, AsGiven, unsigned periodIn);

    IndicatorPtr clone() const override;
    // A level from 15 to 35.
    IndicatorPtr pickComplm() override;
    void calcVector(ResultsVector& calcVec) override;
    bool readsOtherResults() const override { return true; }
    void makeTexts() override;

private:
    ADXR(const ADXR&) = default;
    void setAdxrLimits() { setLimits(6, 18, 1); }
};

} // namespace indicator
