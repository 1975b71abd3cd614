/*
 * Builds the simulated account from the user settings and holds its rarely taken paths and its
 * closing report. Rates are read once at construction, and the opening balance becomes the
 * starting cash. closeReport() hands the final results to the trade log before the log analyses
 * and shows them.
 */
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

Account::Account(const app::QvConfigMgr& config, app::ErrorReporter& errors, app::Logger& logger,
                 TransactionContext& context)
    : config_(config), errors_(errors), logger_(logger), context_(context) {
    const app::UserSettings& s = config.settings();
    maintRate_ = s.maintPercent;
    maintPrice_ = s.maintenancePrice;
    annualRate_ = s.annualInt;
    // A commission that is not enabled stays 0, so it adds nothing to any fee.
    if (s.commPrcntEnabled) varCommission_ = s.commPrcnt;
    if (s.commFeeEnabled) fixedCommission_ = s.commFee;
    longMargin_ = s.longMargPrcnt;
    shortMargin_ = s.shortMargPrcnt;
    fractionalShares_ = s.fractionalShares;
    setStartBal();
    // Cash starts at 0, so this makes it the opening balance; a later call of setStartBal()
    // changes only startBal_, not the cash.
    cashBalance_ += startBal_;
}

void Account::setStartBal() {
    // The balance is kept even when it is not valid; only a warning follows.
    startBal_ = openingBalance(config_);
    if (openingBalanceValid(config_)) return;
    const int index = config_.settings().openBalIndx;
    if (app::LogRecord r{logger_.data(), app::level::warn}) {
        // An index inside the list means the value it points to was rejected, which the message
        // reports as below zero; otherwise the index itself is out of range.
        if (index >= 0 && static_cast<std::size_t>(index) < config_.openBalValues().size())
            r << "In Account::setStartBal, starting balance is less than zero.\n";
        else
            r << "In Account::setStartBal, openBalIndx " << index << " is outside the list of opening balances.\n";
    }
}

// The rare paths of the inline operations, kept out of the replay's way.
void Account::logNegativeCash() const {
    if (app::LogRecord r{logger_.data(), app::level::error}) r << "At Account::withdraw, cashBalance is negative.\n";
}

void Account::reportWrongOrderType() const { app::reportError(errors_, "Account::numberToTrade", "Wrong order type."); }

void Account::logEnterWhileHolding() const {
    if (app::LogRecord r{logger_.data(), app::level::error}) r << "At Account::enterTrade, stockQuantity is not zero.\n";
}

void Account::logExitWhileFlat() const {
    if (app::LogRecord r{logger_.data(), app::level::error})
        r << "Account::exitTrade: the initial quantity of shares in the account is zero.\n";
}

// The variable commission is logged again from its percentage, e.g. 0.5 % of a sale of 1000 gives
// 5.
void Account::logNegativeDeposit(double saleFunds, double fee) const {
    if (app::LogRecord r{logger_.data(), app::level::warn})
        r << std::fixed << std::setprecision(2) << "In Account::exitTrader, deposit amount, " << saleFunds - fee
          << ", is less than zero." << ", saleFunds: " << saleFunds << ", tradeFee: " << fee
          << ", Variable commission: " << varCommission_ * 0.01 * saleFunds
          << ", Fixed commission: " << fixedCommission_ << "\n";
}

void Account::logNegativeBalance() const {
    if (app::LogRecord r{logger_.data(), app::level::warn}) r << "Account balance is negative. No interest will be accrued.\n";
}

void Account::closeReport(TradeLog& tradeLog) const {
    // Only the printed report depends on the flag and the log level; the results below are handed
    // on in every case.
    if (config_.flag("ShowAcctReport"))
        if (app::LogRecord r{logger_.data(), app::level::info})
            r << std::fixed << std::setprecision(2) << "\nClosing the account. " << "Maximum Drawdown: " << maxDrawdown_
              << " on " << maxDrawdownDate_ << ", Alternate Account Profit: " << accruedInterest_ << "\n";
    // The profit is the equity at the last share price less the starting balance, so a position
    // still open counts at that price.
    tradeLog.setCloseResults(equity() - startBal_, maxDrawdown_, maxDrawdownDate_, accruedInterest_);
    tradeLog.analyzeTransLog();
    tradeLog.showRunStats();
}

} // namespace invest
