#pragma once
// One bar of a security: date and seven price elements (-1.0 where the file carries none).
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/tuple/tuple.hpp>

#include <string>
#include <vector>

namespace app {
class Logger;
}
namespace genprg {
class Random;
}

namespace qvdata {

using ElemType = boost::tuple<char, std::string>;

// The seven element codes and names, in the order O, H, L, C, V, T, I.
const std::vector<ElemType>& elemTypes();
const ElemType& elemType(std::size_t index);
// Open, high, low or close, drawn with getRandomInt(0, 3).
const ElemType& randomPriceElem(genprg::Random& random);

class StockPriceData {
public:
    StockPriceData() = default;
    explicit StockPriceData(app::Logger* logger) : logger_(logger) {}

    // Element by code; another code logs and gives -1.0. Inline: indicators read every bar.
    double getDataElem(char code) const {
        switch (code) {
        case 'O': return open;
        case 'H': return high;
        case 'L': return low;
        case 'C': return close;
        case 'V': return volume;
        case 'T': return tradedAmount;
        case 'I': return openInterest;
        default: return wrongElement(code);
        }
    }
    // Stores under a code; another code logs and stores nothing.
    void setDataElem(char code, double value);

    boost::gregorian::date date{boost::date_time::not_a_date_time};
    double open = -1.0;
    double high = -1.0;
    double low = -1.0;
    double close = -1.0;
    double volume = -1.0;
    double tradedAmount = -1.0;
    double openInterest = -1.0;

private:
    [[gnu::cold]] double wrongElement(char code) const;

    app::Logger* logger_ = nullptr;
};

} // namespace qvdata
