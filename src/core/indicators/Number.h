#pragma once
// A constant level (for example 70 for an RSI) as an indicator whose results repeat it. Only
// ever a complement; its texts are the level's digits.
#include "indicators/Indicator.h"

namespace indicator {

class Number final : public Indicator {
public:
    // The copy clone() makes (in one allocation with its shared pointer).
    Number(const Number& source, CopyTag) : Number(source) {}
    // The level 0.
    explicit Number(app::Services& services);
    // A stepped draw with the bounds in this order and step 5: a multiple of 5 between them.
    Number(app::Services& services, int first, int second);
    // The given level (the indicator command).
    Number(app::Services& services, AsGiven, int level);

    double getValue() const { return value; }

    IndicatorPtr clone() const override;
    void mutateParams() override {}
    // Never valid: the texts and the level are set by the constructors only.
    IndicatorPtr pickComplm() override;
    void makeTexts() override;
    void calcVector(ResultsVector& calcVec) override;
    void refresh() override { calcResults(); }

private:
    Number(const Number&) = default;
    void setLevel(int level);

    double value = 0.0;
};

} // namespace indicator
