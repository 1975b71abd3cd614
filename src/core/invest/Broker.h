#pragma once
// Executes the investor's orders against the account, enforces the short-sale rules, marks the
// position at every close, decides when a position must be closed early, records one
// transaction per order and per bar, and closes the account at the end of the data.
#include "invest/Account.h"
#include "invest/OrderType.h"
#include "invest/Transaction.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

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
    void record();
    void enterLongStep();
    void exitStep(OrderType code);
    void enterShortStep(double price);
    void plainStep(OrderType code);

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

} // namespace invest
