#pragma once
// The average directional index: Wilder's running sums of true range and directional movement,
// with the integer roundings of the classic hand method. Values are whole numbers.
#include "indicators/Indicator.h"

namespace indicator {

class ADX final : public Indicator {
public:
    // The copy clone() makes (in one allocation with its shared pointer).
    ADX(const ADX& source, CopyTag) : ADX(source) {}
    explicit ADX(app::Services& services);
    // A period outside 6..18 is replaced by a random one (logged).
    ADX(app::Services& services, int periodIn);
    ADX(app::Services& services, AsGiven, unsigned periodIn);

    IndicatorPtr clone() const override;
    // A level from 15 to 35.
    IndicatorPtr pickComplm() override;
    void calcVector(ResultsVector& calcVec) override;
    void makeTexts() override;

private:
    ADX(const ADX&) = default;
    void setAdxLimits() { setLimits(6, 18, 1); }
    // Today's true range and directional movements against the previous bar.
    double trueRangeAndMovement();

    double smMinusDM = 0.0;
    double smPlusDM = 0.0;
    double minusDMToday = 0.0;
    double plusDMToday = 0.0;
    double minusDI = 0.0;
    double plusDI = 0.0;
    double dx = 0.0;
    double adx = 0.0;
    double smTrueRange = 0.0;
    double prevHigh = 0.0;
    double prevLow = 0.0;
    double prevClose = 0.0;
    double curHigh = 0.0;
    double curLow = 0.0;
    double curClose = 0.0;
};

} // namespace indicator
