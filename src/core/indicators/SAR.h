#pragma once
// The parabolic stop-and-reverse: a stop that trails the trend, accelerating by a step up to a
// maximum, and flips side when price crosses it. Compared with the close.
#include "indicators/Indicator.h"

namespace indicator {

class SAR final : public Indicator {
public:
    // The copy clone() makes (in one allocation with its shared pointer).
    SAR(const SAR& source, CopyTag) : SAR(source) {}
    // Step 0.01..0.09 and maximum 0.10..1.00, both from unit draws rounded to hundredths.
    explicit SAR(app::Services& services);
    // Step and maximum rounded to hundredths as the random constructor forms them.
    SAR(app::Services& services, AsGiven, double stepIn, double maximumIn);

    double getAccelStep() const { return accelStep; }
    double getAccelMax() const { return accelMax; }

    IndicatorPtr clone() const override;
    // 50 % chance each to move the step by 0.01 and then the maximum by 0.1, reflected at the
    // limits; whatever globalReEval says.
    void mutateParams() override;
    // Always the close.
    IndicatorPtr pickComplm() override;
    void calcVector(ResultsVector& calcVec) override;
    void makeTexts() override;

private:
    SAR(const SAR&) = default;
    void longUpdate(double high, double low);
    void shortUpdate(double high, double low);

    bool isLong = true;
    double stepMin = 0.01;
    double stepMax = 0.09;
    double maxMin = 0.1;
    double maxMax = 1.0;
    double accelStep = 0.0;
    double accelMax = 0.0;
    double prevHigh = 0.0;
    double prevLow = 0.0;
    double curHigh = 0.0;
    double curLow = 0.0;
    double extremePoint = 0.0;
    double accelFactor = 0.0;
    double sar = 0.0;
};

} // namespace indicator
