/*
 * Turns one price field of each bar into an indicator series. The constructor keeps the element's
 * code and name, copies them into activeField and textName, then builds the texts and results. A
 * clone's textName is "-----" until refresh copies the kept code and name back and rebuilds the
 * texts and results. calcVector reads activeField from every bar from the start index to the end
 * index.
 */
#include "indicators/PVData.h"

#include "data/DataContainer.h"

#include <cassert>

namespace indicator {

PVData::PVData(app::Services& services, const qvdata::ElemType& elem)
    : Indicator(services), priceField(boost::get<0>(elem)), priceFieldName(boost::get<1>(elem)),
      activeField(priceField), textName(priceFieldName) {
    makeTexts();
    calcResults();
}

IndicatorPtr PVData::clone() const {
    auto copy = std::make_shared<PVData>(*this, CopyTag{});
    // The kept priceFieldName is unchanged, so refresh can restore the text.
    copy->textName = "-----";
    return copy;
}

IndicatorPtr PVData::pickComplm() {
    assert(false && "PVData::pickComplm");
    return {};
}

void PVData::calcVector(ResultsVector& calcVec) {
    [[maybe_unused]] const std::size_t vecsize = beginVector(calcVec);
    // Both ends of the range are included, so the vector holds dataEndIndex − dataStartIndex + 1
    // values. The assert checks this against beginVector's size.
    for (std::size_t b = data_.dataStartIndex; b <= data_.dataEndIndex; ++b)
        calcVec.push_back(data_.getDataElem(b, activeField));
    assert(calcVec.size() == vecsize && "calcVec.size() == vecsize");
}

void PVData::refresh() {
    activeField = priceField;
    textName = priceFieldName;
    makeTexts();
    calcResults();
}

void PVData::makeTexts() {
    repres = "the " + textName;
    metaStockText = textName;
}

} // namespace indicator
