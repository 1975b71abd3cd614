#pragma once
// Executes the investor's orders against the account, enforces the short-sale rules, marks the
// position at every close, decides when a position must be closed early, records one
// transaction per order and per bar, and closes the account at the end of the data.
#include "invest/Account.h"
#include "invest/OrderType.h"
#include "invest/TradeLog.h"
#include "invest/Transaction.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <cassert>
#include <memory>

namespace app {
class ErrorReporter;
class Log;
class Logger;
class QvConfigMgr;
} // namespace app
namespace qvdata {
class DataContainer;
}

namespace invest {

class TradeLog;

// Result of the per-bar step.
enum class BarResult : int { closePosition = 9, balanceBelowZero = 12, goOn = 14 };

class Broker {
public:
    // Builds the account and sets it up at the first date in use.
    Broker(std::shared_ptr<TradeLog> tradeLog, const app::QvConfigMgr& config, const qvdata::DataContainer& data,
           app::ErrorReporter& errors, app::Logger& logger);

    void setupAccount();
    void makeOrder(boost::gregorian::date date, double price, OrderType code);
    // Records the bar and marks the open position at the close.
    BarResult processBar(boost::gregorian::date date, double close);
    // Whether passPlainBars may stand for processBar (the trade log keeps only the count of
    // bars without an order).
    bool passesPlainBars() const { return spTradeLog_->countsPlainBars(); }
    // Bars from..to-1 on which no order is made or decided, in one go: what processBar does on
    // each (the position marked at every close) with nothing recorded but their count. Stops
    // before a bar on which processBar would not go on (a negative balance, a long priced at
    // zero or below, a short failing its maintenance), which is then left to it; returns the
    // first bar not passed.
    std::size_t passPlainBars(std::size_t from, std::size_t to, const boost::gregorian::date* dates,
                              const double* closes);
    // False when the open position must be closed.
    bool calcDrawdown(double price);
    // Exits whatever is open; true when the account is then Out.
    bool closeAnyTrade(double price);
    void closeAccount(boost::gregorian::date date, double price);

    AccountState state() const { return account_.state(); }
    const Account& account() const { return account_; }
    const TransactionContext& context() const { return context_; }

private:
    void accrue();
    void computeEquity() { context_.equity = account_.equity(); }
    void record() { spTradeLog_->addTransaction(context_); }
    void enterLongStep();
    void exitStep(OrderType code);
    void enterShortStep(double price);
    void plainStep(OrderType code);
    // The rare outcomes, kept out of the replay's way.
    [[gnu::cold]] void reportWrongCode(boost::gregorian::date date, OrderType code);
    [[gnu::cold]] bool longPriceNotPositive();
    [[gnu::cold]] bool shortMaintenanceFailed(ShortMaintResult result);
    [[gnu::cold]] void logDrawdownStop();

    std::shared_ptr<TradeLog> spTradeLog_;
    const qvdata::DataContainer& data_;
    app::ErrorReporter& errors_;
    app::Log& log_;
    TransactionContext context_;
    Account account_;
    boost::gregorian::date lastInterestDate_{boost::date_time::not_a_date_time};
    double minimumShort_ = 0.0;
    bool closeTrades_ = true;
};

// The per-order and per-bar steps, inline: the replay makes them on nearly every bar.

// Interest for the days since the last order, credited in one sum.
inline void Broker::accrue() {
    const boost::gregorian::date& now = context_.date;
    long days = 0;
    if (!now.is_special() && !lastInterestDate_.is_special()) { // as the date arithmetic, by day numbers
        days = static_cast<long>(now.day_number()) - static_cast<long>(lastInterestDate_.day_number());
        assert(days >= 0 && "!dd.is_negative()");
    } else {
        const boost::gregorian::date_duration dd = now - lastInterestDate_;
        assert(!dd.is_negative() && "!dd.is_negative()");
        days = dd.days();
    }
    account_.accrueInterest(days);
    lastInterestDate_ = now;
}

inline void Broker::enterLongStep() {
    accrue();
    account_.enterTrade(OrderType::enterLong);
    context_.quantity = account_.stockQuantity();
    context_.orderType = OrderType::enterLong;
    computeEquity();
    record();
}

inline void Broker::exitStep(OrderType code) {
    accrue();
    context_.quantity = account_.stockQuantity();
    account_.exitTrade();
    context_.orderType = code;
    computeEquity();
    record();
}

inline void Broker::enterShortStep(double price) {
    accrue();
    if (minimumShort_ > price) {
        spTradeLog_->setShortRefused();
        context_.description = "Vetoed short order";
        context_.orderType = OrderType::noChange;
    } else {
        account_.enterTrade(OrderType::enterShort);
        context_.quantity = account_.stockQuantity();
        computeEquity();
        context_.orderType = OrderType::enterShort;
    }
    record();
}

inline void Broker::plainStep(OrderType code) {
    accrue();
    context_.orderType = code;
    computeEquity();
    record();
}

inline void Broker::makeOrder(boost::gregorian::date date, double price, OrderType code) {
    context_.price = price;
    context_.date = date;
    const char* description = orderDescription(code);
    if (description) context_.description = description;
    switch (code) {
    case OrderType::enterLong: enterLongStep(); return;
    case OrderType::exitLong:
    case OrderType::exitShort: exitStep(code); return;
    case OrderType::enterShort: enterShortStep(price); return;
    case OrderType::enterOut:
    case OrderType::exitOut:
    case OrderType::noOrder: plainStep(code); return;
    default: break;
    }
    reportWrongCode(date, code);
}

inline BarResult Broker::processBar(boost::gregorian::date date, double close) {
    context_.date = date;
    context_.description = "No order";
    context_.orderType = OrderType::noOrder;
    computeEquity(); // at the share price already held: last close, or this bar's fill
    record();
    if (isNegative(account_.cashBalance())) {
        spTradeLog_->setBalanceBelowZero();
        context_.description = "Account balance less than zero.";
        return BarResult::balanceBelowZero;
    }
    if (account_.state() == AccountState::Out) return BarResult::goOn;
    if (calcDrawdown(close)) return BarResult::goOn;
    logDrawdownStop();
    return BarResult::closePosition;
}

inline std::size_t Broker::passPlainBars(std::size_t from, std::size_t to, const boost::gregorian::date* dates,
                                         const double* closes) {
    assert(passesPlainBars() && "passPlainBars only while plain bars leave only their count");
    if (from >= to || isNegative(account_.cashBalance())) return from; // the cash stays as it is until an order
    const double heldBefore = account_.sharePrice();
    std::size_t b = from;
    switch (account_.state()) {
    case AccountState::Out: b = to; break;
    case AccountState::Long:
        for (; b < to && isPositive(closes[b]); ++b) account_.trackDrawdown(closes[b], dates[b]);
        break;
    case AccountState::Short:
        for (; b < to && account_.shortMaintenanceMetAt(closes[b]); ++b) account_.trackDrawdown(closes[b], dates[b]);
        break;
    }
    if (b == from) return from;
    spTradeLog_->countPlainBars(b - from);
    // The context as processBar leaves it after the last bar passed: its equity was taken at
    // the price held before that bar's close.
    context_.date = dates[b - 1];
    context_.description = "No order";
    context_.orderType = OrderType::noOrder;
    context_.equity = account_.equityAt(b - 1 > from ? closes[b - 2] : heldBefore);
    return b;
}

inline bool Broker::calcDrawdown(double price) {
    account_.trackDrawdown(price);
    switch (account_.state()) {
    case AccountState::Long: return isPositive(price) || longPriceNotPositive();
    case AccountState::Short: {
        const ShortMaintResult result = account_.shortMaintenance();
        return result == ShortMaintResult::met || shortMaintenanceFailed(result);
    }
    case AccountState::Out: break;
    }
    return true;
}

} // namespace invest
