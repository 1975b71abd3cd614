#pragma once
// The MACD line: the 12-bar less the 26-bar exponential average of the close (smoothing 0.15
// and 0.075), rounded to 4 decimals. No parameters; compared with 0.
#include "indicators/Indicator.h"

namespace indicator {

class MACD final : public Indicator {
public:
    // The copy clone() makes (in one allocation with its shared pointer).
    MACD(const MACD& source, CopyTag) : MACD(source) {}
    explicit MACD(app::Services& services);

    IndicatorPtr clone() const override;
    void mutateParams() override {}
    // Always the level 0.
    IndicatorPtr pickComplm() override;
    void calcVector(ResultsVector& calcVec) override;
    bool readsOtherResults() const override { return true; }
    void makeTexts() override;

private:
    MACD(const MACD&) = default;
    // Builds the inner average, raises leadTime to its cached lead time and returns its results.
    const ResultsVector& innerAverage(double alpha);
};

} // namespace indicator
