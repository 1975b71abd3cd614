#pragma once
// The stochastic %K over kPer bars smoothed over kSmth bars: 100 × Σ(close − LL) / Σ(HH − LL).
#include "indicators/Indicator.h"

namespace indicator {

class STOCH final : public Indicator {
public:
    // The copy clone() makes (in one allocation with its shared pointer).
    STOCH(const STOCH& source, CopyTag) : STOCH(source) {}
    explicit STOCH(app::Services& services);
    STOCH(app::Services& services, AsGiven, unsigned kPerIn, unsigned kSmthIn);

    unsigned getKPer() const { return kPer; }
    unsigned getKSmth() const { return kSmth; }

    IndicatorPtr clone() const override;
    // 50 % chance each to move kPer (4..14) and then kSmth (1..4) by one, reflected at the
    // limits; whatever globalReEval says.
    void mutateParams() override;
    // A level from 5 to 95.
    IndicatorPtr pickComplm() override;
    void calcVector(ResultsVector& calcVec) override;
    void makeTexts() override;

private:
    STOCH(const STOCH&) = default;

    unsigned kPer = 0;
    unsigned kSmth = 0;
    unsigned kPerMin = 4;
    unsigned kPerMax = 14;
    unsigned kSmthMin = 1;
    unsigned kSmthMax = 4;
    unsigned dPer = 3;
};

} // namespace indicator
