/*
 * Computes the buy-and-hold benchmark for a bar window: the opening balance, less an entry fee,
 * buys shares at the first bar's open, and they are sold at the last bar's open. The commission
 * percent and the fixed fee come from the user settings, and each counts only when it is enabled.
 * The equity series marks the held shares at each earlier close.
 */
#include "invest/BuyAndHold.h"

#include "app/QvConfigMgr.h"
#include "data/DataContainer.h"
#include "invest/Money.h"
#include "invest/OpeningBalance.h"

#include <cassert>
#include <cmath>

namespace invest {

BuyAndHold buyAndHold(const app::QvConfigMgr& config, const qvdata::DataContainer& data, qvdata::BarWindow window) {
    assert(window.first <= window.last && window.last < data.size() && "window inside the bars");
    const app::UserSettings& s = config.settings();
    const double v = s.commPrcntEnabled ? s.commPrcnt * 0.01 : 0.0;
    const double f = s.commFeeEnabled ? s.commFee : 0.0;

    BuyAndHold result;
    result.window = window;
    result.startingBalance = openingBalance(config);
    result.buyDate = data.getDate(window.first);
    result.sellDate = data.getDate(window.last);
    result.buyPrice = data.getBar(window.first)->open;
    result.sellPrice = data.getBar(window.last)->open;

    const double balance = result.startingBalance;
    // Fee and principal together spend the whole balance, with fee = f + v × principal; e.g.
    // balance 1000, f 10 and v 0.01 give fee 10 + 0.01 × 990 / 1.01 ≈ 19.80 and principal ≈
    // 980.20.
    const double entryFee = f + v * (balance - f) / (1.0 + v);
    double shares = 0.0;
    if (entryFee <= balance && isPositive(result.buyPrice)) {
        shares = safeDivision(balance - entryFee, result.buyPrice);
        if (!s.fractionalShares) shares = std::floor(shares);
    }
    // A failed purchase, or a count within epsilon of zero, becomes exactly zero so the fee tests
    // below see no position.
    if (!isPositive(shares)) shares = 0.0;
    result.shares = shares;
    // As in the account, nothing is bought and no fee is paid when not one share can be had.
    const double paidIn = shares > 0.0 ? shares * result.buyPrice + entryFee : 0.0;
    const double cash = balance - paidIn;
    const double proceeds = shares * result.sellPrice;
    const double exitFee = shares > 0.0 ? proceeds * v + f : 0.0;
    result.fees = shares > 0.0 ? entryFee + exitFee : 0.0;

    result.equity.reserve(window.bars());
    for (std::size_t i = window.first; i < window.last; ++i) result.equity.push_back(cash + shares * data.getBar(i)->close);
    result.finalEquity = cash + proceeds - exitFee;
    result.equity.push_back(result.finalEquity);
    result.netProfit = result.finalEquity - balance;
    result.totalReturn = balance != 0.0 ? result.netProfit / balance * 100.0 : 0.0;
    return result;
}

} // namespace invest
