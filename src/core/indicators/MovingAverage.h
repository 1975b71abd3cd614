#pragma once
// What the four moving averages share: the limits 2..200 step 5, one price element, the
// constructors' period and element handling, and the shape of their texts.
#include "indicators/Indicator.h"

#include "data/StockPriceData.h"

namespace indicator {

class MovingAverage : public Indicator {
public:
    qvdata::ElemType getPriceElem() const { return qvdata::ElemType(priceField, priceFieldName); }

protected:
    static constexpr unsigned minPeriod = 2;
    static constexpr unsigned maxPeriod = 200;
    static constexpr unsigned periodStep = 5;

    explicit MovingAverage(app::Services& services);
    MovingAverage(const MovingAverage&) = default;

    // Random constructor: period, then the price element.
    void drawPeriodAndElement();
    void setElement(const qvdata::ElemType& elem);
    // "the P-period <kind> of the N" and "mov(N, P, <msKind>)".
    void makeAverageTexts(const char* kind, const char* msKind);
    // The copy made by clone(): limits reset and the default move applied.
    void mutateCopy();

    int elemInUse = -1;
    char priceField = 0;
    std::string priceFieldName;
    std::string textName = "-----";
};

} // namespace indicator
