#pragma once
// The yardstick a trading system is judged by: the starting balance put into the security at the
// first open of a window and taken out at its last open, with the account's fees and share rule.
#include "data/BarWindow.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <vector>

namespace app {
class QvConfigMgr;
}
namespace qvdata {
class DataContainer;
}

namespace invest {

struct BuyAndHold {
    qvdata::BarWindow window;
    boost::gregorian::date buyDate;
    boost::gregorian::date sellDate;
    double startingBalance = 0.0;
    double shares = 0.0; // whole shares unless fractional shares are on; 0 when none can be bought
    double buyPrice = 0.0;
    double sellPrice = 0.0;
    double fees = 0.0; // entry and exit together
    double finalEquity = 0.0;
    double netProfit = 0.0;
    double totalReturn = 0.0; // net profit in percent of the starting balance
    // One value per bar: the cash left over plus the shares at the bar's close; on the last bar
    // the sale at its open, less the exit fee.
    std::vector<double> equity;
};

// Buys with the whole starting balance, no margin and no interest; the entry fee follows the
// account's rule (fixed fee plus commission on the principal, together the balance), the exit
// fee is the commission on the proceeds plus the fixed fee. Draws no random number.
BuyAndHold buyAndHold(const app::QvConfigMgr& config, const qvdata::DataContainer& data, qvdata::BarWindow window);

} // namespace invest
