#include "invest/Account.h"

#include "app/ErrorReporter.h"
#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/QvConfigMgr.h"
#include "invest/Money.h"
#include "invest/OpeningBalance.h"
#include "invest/TradeLog.h"

#include <cassert>
#include <cmath>
#include <iomanip>

#include <boost/date_time/gregorian/gregorian.hpp>

namespace invest {

namespace {
constexpr double daysPerYearInverse = 0.0027397260273972603; // 1 / 365
}

Account::Account(const app::QvConfigMgr& config, app::ErrorReporter& errors, app::Logger& logger,
                 TransactionContext& context)
    : config_(config), errors_(errors), logger_(logger), context_(context) {
    const app::UserSettings& s = config.settings();
    maintRate_ = s.maintPercent;
    maintPrice_ = s.maintenancePrice;
    annualRate_ = s.annualInt;
    if (s.commPrcntEnabled) varCommission_ = s.commPrcnt;
    if (s.commFeeEnabled) fixedCommission_ = s.commFee;
    longMargin_ = s.longMargPrcnt;
    shortMargin_ = s.shortMargPrcnt;
    fractionalShares_ = s.fractionalShares;
    setStartBal();
    cashBalance_ += startBal_;
}

void Account::setStartBal() {
    startBal_ = openingBalance(config_);
    if (openingBalanceValid(config_)) return;
    const int index = config_.settings().openBalIndx;
    if (app::LogRecord r{logger_.data(), app::level::warn}) {
        if (index >= 0 && static_cast<std::size_t>(index) < config_.openBalValues().size())
            r << "In Account::setStartBal, starting balance is less than zero.\n";
        else
            r << "In Account::setStartBal, openBalIndx " << index << " is outside the list of opening balances.\n";
    }
}

bool Account::withdraw(double amount) {
    cashBalance_ -= amount;
    if (cashBalance_ < 0.0 && cashBalance_ > -0.01) cashBalance_ = 0.0;
    if (isNegative(cashBalance_)) {
        if (app::LogRecord r{logger_.data(), app::level::error}) r << "At Account::withdraw, cashBalance is negative.\n";
        return false;
    }
    return true;
}

void Account::numberToTrade(OrderType orderType) {
    double buyingPower = 0.0;
    if (orderType == OrderType::enterLong)
        buyingPower = cashBalance_ / (longMargin_ * 0.01);
    else if (orderType == OrderType::enterShort)
        buyingPower = cashBalance_ / (shortMargin_ * 0.01);
    else
        app::reportError(errors_, "Account::numberToTrade", "Wrong order type.");

    // The principal B - F and its own commission f + v * principal add up to B.
    const double v = varCommission_ * 0.01;
    const double f = fixedCommission_;
    const double fee = f + v * (buyingPower - f) / (1.0 + v);
    context_.tradeFee = fee;
    if (fee > cashBalance_) {
        stockQuantity_ = 0.0;
        return;
    }
    sharePrice_ = context_.price;
    double shares = safeDivision(buyingPower - fee, sharePrice_);
    if (!fractionalShares_) shares = std::floor(shares);
    if (isNegative(shares))
        stockQuantity_ = 0.0;
    else
        stockQuantity_ = orderType == OrderType::enterShort ? -shares : shares;
}

void Account::enterTrade(OrderType orderType) {
    if (std::fabs(stockQuantity_) > epsilon) {
        if (app::LogRecord r{logger_.data(), app::level::error}) r << "At Account::enterTrade, stockQuantity is not zero.\n";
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

void Account::exitTrade() {
    if (std::fabs(stockQuantity_) < epsilon) {
        if (app::LogRecord r{logger_.data(), app::level::error})
            r << "Account::exitTrade: the initial quantity of shares in the account is zero.\n";
        return;
    }
    sharePrice_ = context_.price;
    exitDate_ = context_.date;
    const double saleFunds = std::fabs(stockQuantity_) * sharePrice_;
    const double fee = saleFunds * varCommission_ * 0.01 + fixedCommission_;
    context_.tradeFee = fee;
    if (saleFunds - fee < -epsilon)
        if (app::LogRecord r{logger_.data(), app::level::warn})
            r << std::fixed << std::setprecision(2) << "In Account::exitTrader, deposit amount, " << saleFunds - fee
              << ", is less than zero." << ", saleFunds: " << saleFunds << ", tradeFee: " << fee
              << ", Variable commission: " << varCommission_ * 0.01 * saleFunds
              << ", Fixed commission: " << fixedCommission_ << "\n";
    if (isPositive(stockQuantity_))
        cashBalance_ += saleFunds - fee - loan_;
    else
        cashBalance_ += loan_ - saleFunds - fee;
    loan_ = 0.0;
    stockQuantity_ = 0.0;
}

void Account::accrueInterest(long days) {
    // The limit an open short is held to stays the one computed before it was entered.
    if (state() == AccountState::Short) return;
    if (isNegative(cashBalance_))
        if (app::LogRecord r{logger_.data(), app::level::warn})
            r << "Account balance is negative. No interest will be accrued.\n";
    if (days > 0) {
        const double idleFunds = cashBalance_ - loan_;
        if (idleFunds > 0.0) {
            const double interest =
                idleFunds * annualRate_ * 0.01 * daysPerYearInverse * static_cast<double>(days);
            cashBalance_ += interest;
            accruedInterest_ += interest;
        }
    }
    maintLimit_ = safeDivision(cashBalance_, maintRate_ * 0.01);
}

void Account::closeReport(TradeLog& tradeLog) const {
    if (config_.flag("ShowAcctReport"))
        if (app::LogRecord r{logger_.data(), app::level::info})
            r << std::fixed << std::setprecision(2) << "\nClosing the account. " << "Maximum Drawdown: " << maxDrawdown_
              << " on " << maxDrawdownDate_ << ", Alternate Account Profit: " << accruedInterest_ << "\n";
    tradeLog.setCloseResults(equity() - startBal_, maxDrawdown_, maxDrawdownDate_, accruedInterest_);
    tradeLog.analyzeTransLog();
    tradeLog.showRunStats();
}

} // namespace invest
