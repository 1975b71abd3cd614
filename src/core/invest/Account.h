#pragma once
// The simulated brokerage account of one evaluation run: cash, the one open position with its
// margin loan or short-sale proceeds, commissions, interest on idle cash and the worst
// open-trade loss seen. The broker drives it one order or one bar at a time.
#include "invest/Money.h"
#include "invest/OrderType.h"
#include "invest/Transaction.h"

#include <cassert>
#include <cmath>

#include <boost/date_time/gregorian/gregorian_types.hpp>

namespace app {
class ErrorReporter;
class Logger;
class QvConfigMgr;
} // namespace app

namespace invest {

class TradeLog;

enum class AccountState : int { Out = 0, Long = 1, Short = 2 };

enum class ShortMaintResult : int {
    undecided = 0, // only with a value that is not a number
    met = 1,
    belowMaintenancePrice = 3,
    marginNotMet = 4,
    bothFailed = 5,
};

class Account {
public:
    // Reads the broker settings; the context is the one of the simulation it belongs to.
    Account(const app::QvConfigMgr& config, app::ErrorReporter& errors, app::Logger& logger,
            TransactionContext& context);

    void setStartBal();
    // The replay makes these on every order or bar, so they are inline (below the class).
    // Takes the amount from the cash; false when the cash is then negative.
    bool withdraw(double amount);
    // Shares an entry of the given type can take at the context's price; sets the context's fee.
    void numberToTrade(OrderType orderType);
    void enterTrade(OrderType orderType);
    void exitTrade();
    void accrueInterest(long days);
    ShortMaintResult shortMaintenance() const {
        const double limit = maintenanceLimit();
        const double value = std::fabs(stockQuantity_) * sharePrice_;
        const bool limitMet = value < limit;
        const bool priceMet = sharePrice_ >= maintPrice_;
        if (limitMet && priceMet) return ShortMaintResult::met;
        if (value >= limit && sharePrice_ < maintPrice_) return ShortMaintResult::bothFailed;
        if (sharePrice_ < maintPrice_) return ShortMaintResult::belowMaintenancePrice;
        if (value >= limit) return ShortMaintResult::marginNotMet;
        return ShortMaintResult::undecided;
    }
    AccountState state() const { return state_; }
    double equity() const { return equityAt(sharePrice_); }
    // The equity with the shares held marked at this price.
    double equityAt(double price) const {
        switch (state()) {
        case AccountState::Long: return cashBalance_ + stockQuantity_ * price - loan_;
        case AccountState::Short: return cashBalance_ + loan_ - std::fabs(stockQuantity_) * price;
        case AccountState::Out: break;
        }
        return cashBalance_ - loan_;
    }
    // Marks the position at a price and keeps the worst open-trade result (dated by the context).
    void trackDrawdown(double price) { trackDrawdown(price, context_.date); }
    // The same on a given date.
    void trackDrawdown(double price, boost::gregorian::date date) {
        sharePrice_ = price;
        const double openResult = stockQuantity_ * (price - entryPrice_);
        if (openResult < -epsilon && openResult < maxDrawdown_) {
            maxDrawdown_ = openResult;
            maxDrawdownDate_ = date;
            assert(!maxDrawdownDate_.is_not_a_date() && "!maxDrawdownDate.is_not_a_date()");
        }
    }
    // Whether an open short marked at this price would meet both maintenance requirements
    // (shortMaintenance() == met after trackDrawdown(price)); changes nothing.
    bool shortMaintenanceMetAt(double price) const {
        return std::fabs(stockQuantity_) * price < maintenanceLimit() && price >= maintPrice_;
    }
    // Hands the results to the trade log, which then analyses the run and reports it.
    void closeReport(TradeLog& tradeLog) const;

    double startingBalance() const { return startBal_; }
    double cashBalance() const { return cashBalance_; }
    // The cash at the last interest accrual over the maintenance rate, computed when first read.
    double maintenanceLimit() const {
        if (!maintLimitKnown_) {
            maintLimit_ = safeDivision(maintCash_, maintRate_ * 0.01);
            maintLimitKnown_ = true;
        }
        return maintLimit_;
    }
    double loan() const { return loan_; }
    double stockQuantity() const { return stockQuantity_; }
    double entryPrice() const { return entryPrice_; }
    double sharePrice() const { return sharePrice_; }
    boost::gregorian::date entryDate() const { return entryDate_; }
    boost::gregorian::date exitDate() const { return exitDate_; }
    double accruedInterest() const { return accruedInterest_; }
    double maxDrawdown() const { return maxDrawdown_; }
    boost::gregorian::date maxDrawdownDate() const { return maxDrawdownDate_; }

private:
    void setQuantity(double shares) {
        stockQuantity_ = shares;
        state_ = isPositive(shares) ? AccountState::Long : isNegative(shares) ? AccountState::Short : AccountState::Out;
    }
    [[gnu::cold]] void logNegativeCash() const;
    [[gnu::cold]] void reportWrongOrderType() const;
    [[gnu::cold]] void logEnterWhileHolding() const;
    [[gnu::cold]] void logExitWhileFlat() const;
    [[gnu::cold]] void logNegativeDeposit(double saleFunds, double fee) const;
    [[gnu::cold]] void logNegativeBalance() const;

    const app::QvConfigMgr& config_;
    app::ErrorReporter& errors_;
    app::Logger& logger_;
    TransactionContext& context_;
    double startBal_ = 0.0;
    double cashBalance_ = 0.0;
    // Only a short reads the limit: an order that leaves the account long or out needs none.
    mutable double maintLimit_ = 0.0;
    mutable bool maintLimitKnown_ = true;
    double maintCash_ = 0.0; // the cash the limit is taken from
    double loan_ = 0.0;
    double stockQuantity_ = 0.0;
    AccountState state_ = AccountState::Out; // by the tolerance from stockQuantity_, kept with it
    double entryPrice_ = 0.0;
    double sharePrice_ = 0.0;
    boost::gregorian::date entryDate_{boost::date_time::not_a_date_time};
    boost::gregorian::date exitDate_{boost::date_time::not_a_date_time};
    double accruedInterest_ = 0.0;
    double maxDrawdown_ = 0.0;
    boost::gregorian::date maxDrawdownDate_{boost::date_time::not_a_date_time};
    double maintRate_ = 0.0;
    double maintPrice_ = 0.0;
    double annualRate_ = 0.0;
    double varCommission_ = 0.0;
    double fixedCommission_ = 0.0;
    double longMargin_ = 0.0;
    double shortMargin_ = 0.0;
    bool fractionalShares_ = false;
};

inline bool Account::withdraw(double amount) {
    cashBalance_ -= amount;
    if (cashBalance_ < 0.0 && cashBalance_ > -0.01) cashBalance_ = 0.0;
    if (isNegative(cashBalance_)) {
        logNegativeCash();
        return false;
    }
    return true;
}

inline void Account::numberToTrade(OrderType orderType) {
    // A quotient by 1 is the dividend itself, so the common margin of 100 % and a commission
    // without a percentage skip their divisions.
    const auto over = [](double n, double d) { return d == 1.0 ? n : n / d; };
    double buyingPower = 0.0;
    if (orderType == OrderType::enterLong)
        buyingPower = over(cashBalance_, longMargin_ * 0.01);
    else if (orderType == OrderType::enterShort)
        buyingPower = over(cashBalance_, shortMargin_ * 0.01);
    else
        reportWrongOrderType();

    // The principal B - F and its own commission f + v * principal add up to B.
    const double v = varCommission_ * 0.01;
    const double f = fixedCommission_;
    const double fee = f + over(v * (buyingPower - f), 1.0 + v);
    context_.tradeFee = fee;
    if (fee > cashBalance_) {
        setQuantity(0.0);
        return;
    }
    sharePrice_ = context_.price;
    double shares = safeDivision(buyingPower - fee, sharePrice_);
    if (!fractionalShares_) shares = std::floor(shares);
    if (isNegative(shares))
        setQuantity(0.0);
    else
        setQuantity(orderType == OrderType::enterShort ? -shares : shares);
}

inline void Account::enterTrade(OrderType orderType) {
    if (std::fabs(stockQuantity_) > epsilon) {
        logEnterWhileHolding();
        return;
    }
    numberToTrade(orderType);
    if (std::fabs(stockQuantity_) <= epsilon) return;
    sharePrice_ = entryPrice_ = context_.price;
    entryDate_ = context_.date;
    const double fee = context_.tradeFee;
    if (isPositive(stockQuantity_)) {
        loan_ = stockQuantity_ * entryPrice_ + fee - cashBalance_;
        withdraw(stockQuantity_ * entryPrice_ + fee - loan_); // leaves the cash at 0
    } else {
        cashBalance_ -= fee;
        loan_ = std::fabs(stockQuantity_) * entryPrice_; // the sale proceeds, held apart from cash
    }
}

inline void Account::exitTrade() {
    if (std::fabs(stockQuantity_) < epsilon) {
        logExitWhileFlat();
        return;
    }
    sharePrice_ = context_.price;
    exitDate_ = context_.date;
    const double saleFunds = std::fabs(stockQuantity_) * sharePrice_;
    const double fee = saleFunds * varCommission_ * 0.01 + fixedCommission_;
    context_.tradeFee = fee;
    if (saleFunds - fee < -epsilon) logNegativeDeposit(saleFunds, fee);
    if (isPositive(stockQuantity_))
        cashBalance_ += saleFunds - fee - loan_;
    else
        cashBalance_ += loan_ - saleFunds - fee;
    loan_ = 0.0;
    setQuantity(0.0);
}

inline void Account::accrueInterest(long days) {
    constexpr double daysPerYearInverse = 0.0027397260273972603; // 1 / 365
    // The limit an open short is held to stays the one computed before it was entered.
    if (state() == AccountState::Short) return;
    if (isNegative(cashBalance_)) logNegativeBalance();
    if (days > 0) {
        const double idleFunds = cashBalance_ - loan_;
        if (idleFunds > 0.0) {
            const double interest = idleFunds * annualRate_ * 0.01 * daysPerYearInverse * static_cast<double>(days);
            cashBalance_ += interest;
            accruedInterest_ += interest;
        }
    }
    maintCash_ = cashBalance_;
    maintLimitKnown_ = false;
}

} // namespace invest
