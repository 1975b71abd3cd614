#pragma once
// One raw price element (open, high, low or close) of each bar as an indicator, so that an
// average or the parabolic SAR can be compared with the price itself. Only ever a complement.
#include "indicators/Indicator.h"

#include "data/StockPriceData.h"

namespace indicator {

class PVData final : public Indicator {
public:
    // The copy clone() makes (in one allocation with its shared pointer).
    PVData(const PVData& source, CopyTag) : PVData(source) {}
    PVData(app::Services& services, const qvdata::ElemType& elem);

    IndicatorPtr clone() const override;
    void mutateParams() override {}
    // Never valid: a price element is not a primary term.
    IndicatorPtr pickComplm() override;
    void calcVector(ResultsVector& calcVec) override;
    void refresh() override;
    void makeTexts() override;

private:
    PVData(const PVData&) = default;

    char priceField;
    std::string priceFieldName;
    char activeField;
    std::string textName = "-----";
};

} // namespace indicator
