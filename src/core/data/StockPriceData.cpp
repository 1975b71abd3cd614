/*
 * Builds the table of the seven element codes and names once, on first use, and shares it between
 * the index lookup and the random pick. The bar's out-of-line parts are also here: the logging
 * fallback for an unknown code, and the store by code.
 */
#include "data/StockPriceData.h"

#include "app/LogLevel.h"
#include "app/Logger.h"
#include "genprog/Random.h"

#include <cassert>

namespace qvdata {

const std::vector<ElemType>& elemTypes() {
    // The lambda runs only on the first call; the function-local static hands every later call the
    // same vector.
    static const std::vector<ElemType> table = [] {
        std::vector<ElemType> t = {{'O', "open"},  {'H', "high"},          {'L', "low"},          {'C', "close"},
                                   {'V', "volume"}, {'T', "traded amount"}, {'I', "open interest"}};
        assert(t.size() == 7 && "elemTypes.size() == 7");
        assert(boost::tuples::get<0>(t[6]) == 'I' && "boost::tuples::get<0>(elemTypes[6]) == 'I'");
        return t;
    }();
    return table;
}

// at() throws std::out_of_range for an index of 7 or above rather than reading past the table.
const ElemType& elemType(std::size_t index) { return elemTypes().at(index); }

const ElemType& randomPriceElem(genprg::Random& random) {
    // A draw of 0 to 3 lands only on O, H, L or C, so volume, traded amount and open interest are
    // never picked.
    return elemTypes()[static_cast<std::size_t>(random.getRandomInt(0, 3))];
}

double StockPriceData::wrongElement(char code) const {
    // Without a logger nothing is written, and the -1.0 result looks the same as an element the
    // file did not carry.
    if (logger_)
        if (app::LogRecord r{logger_->data(), app::level::error})
            r << "StockPriceData::getDataElem, wrong element type: " << code << "\n";
    return -1.0;
}

void StockPriceData::setDataElem(char code, double value) {
    switch (code) {
    case 'O': open = value; break;
    case 'H': high = value; break;
    case 'L': low = value; break;
    case 'C': close = value; break;
    case 'V': volume = value; break;
    case 'T': tradedAmount = value; break;
    case 'I': openInterest = value; break;
    // An unknown code leaves every field as it was.
    default:
        if (logger_)
            if (app::LogRecord r{logger_->data(), app::level::error})
                r << "StockPriceData::setDataElem, wrong element type: " << code << " of value: " << value << "\n";
    }
}

} // namespace qvdata
