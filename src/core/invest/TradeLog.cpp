/*
 * Records an account's transactions for one bar window and turns them into trade statistics. Every
 * record passes, in time order, through writeEnterStats, which remembers the entry price, fee,
 * date and equity, or through writeExitStats, which prices the trade against that remembered entry
 * and adds it to counters and sums. analyzeTransLog makes this pass over the stored records unless
 * analyzeWhileRecording was set, then derives rounded returns and risk ratios from the net profit
 * given to setCloseResults. compileTrades clears the sums and makes the pass again to build table
 * rows, typed trade records and the equity curve.
 */
#include "invest/TradeLog.h"

#include "app/DataUtility.h"
#include "app/ErrorReporter.h"
#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/QvConfigMgr.h"
#include "data/DataContainer.h"
#include "invest/OpeningBalance.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <iomanip>

namespace invest {

namespace {

constexpr double daysPerYearInverse = 0.0027397260273972603; // 1 / 365

const char* const monthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

// "%B %d, %Y", e.g. "January 05, 2009".
std::string rowDateText(const boost::gregorian::date& d) {
    // Special dates print as a fixed text instead of being formatted from their fields.
    if (d.is_special()) return "not-a-date-time";
    char text[40];
    std::snprintf(text, sizeof text, "%s %02d, %04d", monthNames[d.month() - 1], static_cast<int>(d.day()),
                  static_cast<int>(d.year()));
    return text;
}

// "%Y-%b-%d", e.g. "2009-Jan-05".
std::string logDateText(const boost::gregorian::date& d) {
    if (d.is_special()) return "not-a-date-time";
    char text[24];
    // The precision "%.3s" cuts the month name to three letters, so "September" prints as "Sep".
    std::snprintf(text, sizeof text, "%04d-%.3s-%02d", static_cast<int>(d.year()), monthNames[d.month() - 1],
                  static_cast<int>(d.day()));
    return text;
}

} // namespace

TradeLog::TradeLog(const app::QvConfigMgr& config, app::ErrorReporter& errors, app::Logger& logger,
                   const qvdata::DataContainer& data)
    : TradeLog(config, errors, logger, data, qvdata::windowInUse(data)) {}

TradeLog::TradeLog(const app::QvConfigMgr& config, app::ErrorReporter& errors, app::Logger& logger,
                   const qvdata::DataContainer& data, qvdata::BarWindow window)
    : config_(config), errors_(errors), logger_(logger), data_(data), window_(window) {}

// Calendar days between the window's first and last bar dates, not a bar count; e.g. Jan 5 to Jan
// 12 gives 7.
long TradeLog::windowDays() const { return (data_.getDate(window_.last) - data_.getDate(window_.first)).days(); }

// The opening record, one record per bar, and at most two orders on every other bar plus the
// forced exits after entries: never more than about 7/3 records per bar, so a replay never grows
// the vector.
void TradeLog::reserve(std::size_t bars) {
    // E.g. 100 bars reserve 100 × 5 / 2 + 8 = 258 records.
    if (keepRecords_) transactions_.reserve(bars * 5 / 2 + 8);
}

void TradeLog::analyzeWhileRecording(bool keepRecords) {
    // The mode must be chosen before any record arrives, because analyzeTransLog skips its own
    // pass over stored records once it is set.
    assert(recordCount_ == 0 && "analyzeWhileRecording before the first record");
    analyzeWhileRecording_ = true;
    keepRecords_ = keepRecords;
    returnStats_.reset();
}

void TradeLog::setCloseResults(double netProfit, double maxDrawdown, boost::gregorian::date maxDrawdownDate,
                               double alternateProfit) {
    // analyzeTransLog derives its returns from this net profit, so these results must be set
    // before it runs.
    netProfit_ = netProfit;
    maxDrawdown_ = maxDrawdown;
    maxDrawdownDate_ = maxDrawdownDate;
    alternateProfit_ = alternateProfit;
}

inline void TradeLog::writeEnterStats(const Transaction& trans) {
    switch (trans.orderType) {
    case OrderType::enterLong:
    case OrderType::enterShort:
        entryPrice_ = trans.price;
        entryFee_ = trans.tradeFee;
        // Only real entries carry a price and fee; every entry-like record, including out periods,
        // the account opening and no-change records, sets the date and equity the next exit is
        // measured from.
        [[fallthrough]];
    case OrderType::enterOut:
    case OrderType::accountOpen:
    case OrderType::noChange:
    case OrderType::noOrder:
        entryDate_ = trans.date;
        entryEquity_ = trans.equity;
        return;
    default: break;
    }
    reportWrongOrder("TradeLog::writeEnterStats");
}

void TradeLog::reportWrongOrder(const char* function) const { app::reportError(errors_, function, "Wrong order type."); }

inline void TradeLog::countTrade(bool isLong) {
    (isLong ? longTrades_ : shortTrades_) += 1;
    // The strict test makes a zero profit a loss; a win ends the current losing run, so L, L, W, L
    // leaves a maximum run of 2.
    if (tradeProfit_ > 0.0) {
        (isLong ? winningLong_ : winningShort_) += 1;
        consLosses_ = 0;
        totalTradeProfits_ += tradeProfit_;
    } else { // break-even after fees is a loss
        (isLong ? losingLong_ : losingShort_) += 1;
        ++consLosses_;
        maxConsLosses_ = std::max(maxConsLosses_, consLosses_);
        // The profit is zero or negative here, so subtracting it adds the loss's magnitude.
        totalTradeLosses_ -= tradeProfit_;
    }
}

inline void TradeLog::writeExitStats(const Transaction& trans) {
    // Exit fee plus the fee remembered from the matching entry.
    tradeFees_ = trans.tradeFee + entryFee_;
    switch (trans.orderType) {
    case OrderType::exitLong:
        // E.g. 10 shares bought at 20 and sold at 25 with fees of 3 give 10 × 5 − 3 = 47.
        tradeProfit_ = trans.quantity * (trans.price - entryPrice_) - tradeFees_;
        countTrade(true);
        break;
    case OrderType::exitShort: // the quantity is negative: shares times the fall in price
        // E.g. quantity −10, entry 25 and exit 20 give −(−10 × 5) = 50 before fees.
        tradeProfit_ = -(trans.quantity * (entryPrice_ - trans.price)) - tradeFees_;
        countTrade(false);
        break;
    case OrderType::exitOut: // a period out of the market changes no counter or sum
        // The equity change over the out period still feeds the row compileTrades adds for this
        // record.
        tradeProfit_ = trans.equity - entryEquity_;
        exitDate_ = trans.date;
        return;
    // Its row's exit date then prints as "not-a-date-time".
    case OrderType::accountClose: exitDate_ = boost::gregorian::date(boost::date_time::not_a_date_time); return;
    default: reportWrongOrder("TradeLog::writeExitStats"); return;
    }
    exitDate_ = trans.date;
    // Duration is in calendar days, and timeInMarket_ sums these days.
    tradeDuration_ = (exitDate_ - entryDate_).days();
    timeInMarket_ += tradeDuration_;
    totalFees_ += tradeFees_;
    // Each trade's return is taken relative to the equity at its entry.
    returnStats_.add(tradeProfit_ / entryEquity_);
    profitFromTrades_ += tradeProfit_;
}

void TradeLog::analyzeRecord(const Transaction& trans, bool print, bool printSummary) {
    switch (trans.orderType) {
    case OrderType::enterLong:
    case OrderType::enterShort:
    case OrderType::enterOut:
    case OrderType::accountOpen:
        // printTransaction reads orderText_, so it is set before printing.
        orderText_ = orderName(trans.orderType);
        writeEnterStats(trans);
        if (print) printTransaction(trans);
        break;
    case OrderType::exitLong:
    case OrderType::exitShort:
    case OrderType::exitOut:
        orderText_ = orderName(trans.orderType);
        writeExitStats(trans);
        if (print) printTransaction(trans);
        if (printSummary) printTradeSummary();
        break;
    case OrderType::accountClose:
        orderText_ = orderName(trans.orderType);
        writeExitStats(trans);
        if (print) printTransaction(trans);
        break;
    case OrderType::noChange:
        tradeTypeText_ = "No Change";
        writeEnterStats(trans);
        break;
    // The per-bar mark records add nothing to the statistics.
    case OrderType::noOrder: break;
    default: reportWrongOrder("TradeLog::analyzeTransLog"); break;
    }
}

void TradeLog::analyzeTransLog() {
    // With no records nothing is computed, and the ratios keep their earlier values.
    if (recordCount_ == 0) return;
    if (!analyzeWhileRecording_) {
        returnStats_.reset();
        // The report flags are consulted only when the info level is enabled.
        const bool infoOn = logger_.data().enabled(app::level::info);
        const bool showTransactions = infoOn && config_.flag("ShowTransactions");
        const bool showSummary = infoOn && config_.flag("ShowTradeSummary");
        if (showTransactions)
            if (app::LogRecord r{logger_.data(), app::level::info}) r << "\n\nTransactions Report:\n";
        for (const Transaction& trans : transactions_) analyzeRecord(trans, showTransactions, showSummary);
    }

    // E.g. profit 150 on 1000 gives r = 0.15; over 730 days that is 2 years and a = 0.075; with
    // annualInt 3 the excess is 0.045, and a downside deviation of 0.09 gives 0.5.
    const double r = netProfit_ / openingBalance(config_);
    const double years = static_cast<double>(windowDays()) * daysPerYearInverse;
    const double a = r / years;
    const double riskFree = config_.settings().annualInt * 0.01;
    // A zero deviation leaves a ratio that is not finite, kept as such.
    downsideRatio_ = std::floor((a - riskFree) / downsideDeviation() * 10.0 + 0.5) * 0.1;
    riskRatio_ = std::floor((a - riskFree) / standardDeviation() * 10.0 + 0.5) * 0.1;
    // Annual and total returns are rounded to whole percents, e.g. 0.075 becomes 8.
    annualReturn_ = std::floor(a * 100.0 + 0.5);
    totalReturn_ = std::floor(r * 100.0 + 0.5);
}

// The principal is price times quantity, which is negative for shorts, whose quantity is negative.
void TradeLog::printTransaction(const Transaction& trans) const {
    if (app::LogRecord r{logger_.data(), app::level::info})
        r << logDateText(trans.date) << std::fixed << std::setprecision(2) << ": Equity: " << trans.equity
          << " Due to " << trans.description << " signal, " << "thisOrder: " << code(trans.orderType) << ", "
          << orderText_ << " order for " << trans.quantity << " shares at " << trans.price
          << " each. Principal: " << trans.price * trans.quantity << ", Fees: " << trans.tradeFee
          << ", Equity: " << trans.equity << "\n";
}

void TradeLog::printTradeSummary() const {
    if (app::LogRecord r{logger_.data(), app::level::info})
        r << std::fixed << std::setprecision(2) << "Net trade profit: " << tradeProfit_ << ", brokerage fees: " << tradeFees_
          << " Duration: " << tradeDuration_ << " days.\n\tFees to date: " << totalFees_ << "\n";
}

// Losing counts are derived as totals minus winners; the profit/loss index puts gross profits over
// net profit, e.g. 300 and 100 give 300 / 200 × 100 = 150.
void TradeLog::showRunStats() const {
    if (recordCount_ == 0) {
        if (app::LogRecord r{logger_.data(), app::level::warn})
            r << "In TradeLog::showRunStats, no transactions are recorded in the log.\n";
        return;
    }
    app::LogRecord r{logger_.data(), app::level::info};
    if (!r) return;
    const unsigned trades = longTrades_ + shortTrades_;
    const unsigned winners = winningLong_ + winningShort_;
    r << std::fixed << std::setprecision(2) << "Data for the run of the genetic program:\n"
      << "Number of trades: " << trades << " Winning long trades: " << winningLong_
      << " Losing long trades: " << longTrades_ - winningLong_ << " Long trades: " << longTrades_
      << " Winning short trades: " << winningShort_ << " Losing short trades: " << shortTrades_ - winningShort_
      << " Short trades: " << shortTrades_ << " Winning trades: " << winners << " Losing trades: " << trades - winners
      << " Time in market: " << timeInMarket_ << " bars. Total trade profits: " << totalTradeProfits_
      << " Total trade losses: " << totalTradeLosses_
      << " Cumulative trade profit: " << totalTradeProfits_ - totalTradeLosses_ << std::setprecision(0)
      << " Profit/loss index: " << totalTradeProfits_ / (totalTradeProfits_ - totalTradeLosses_) * 100.0 << "\n";
}

void TradeLog::resetTradeSums() {
    // Clears everything countTrade and writeExitStats accumulate, so a second pass over the same
    // records starts from zero.
    longTrades_ = shortTrades_ = 0;
    winningLong_ = losingLong_ = winningShort_ = losingShort_ = 0;
    consLosses_ = maxConsLosses_ = 0;
    returnStats_.reset();
    profitFromTrades_ = totalTradeProfits_ = totalTradeLosses_ = totalFees_ = tradeProfit_ = 0.0;
    timeInMarket_ = 0;
}

void TradeLog::addRow(const Transaction& exitRecord) {
    // Each row takes the trade type set by the latest entry record, stored once as fixed
    // two-decimal texts for display and once with typed values.
    tradesVect_.push_back({tradeTypeText_, rowDateText(entryDate_), rowDateText(exitDate_),
                           app::DataUtility::doubleToFixed2(tradeProfit_), exitRecord.description,
                           app::DataUtility::doubleToFixed2(exitRecord.equity)});
    tradeRecords_.push_back({tradeTypeText_, entryDate_, exitDate_, tradeProfit_, exitRecord.description, exitRecord.equity});
}

void TradeLog::compileTrades() {
    // Every sum is accumulated again, so the statistics end as the analysis left them.
    resetTradeSums();
    equityCurve_.clear();
    // tradesVect_ is only asserted empty and never cleared, while tradeRecords_ is rebuilt, so
    // compileTrades runs once per log.
    assert(tradesVect_.empty() && "tradesVect.empty()");
    tradeRecords_.clear();
    equityCurve_.reserve(transactions_.size());

    for (const Transaction& trans : transactions_) {
        switch (trans.orderType) {
        // The type text set by an entry labels the row of the exit that follows it.
        case OrderType::enterLong: tradeTypeText_ = "Long"; writeEnterStats(trans); break;
        case OrderType::enterShort: tradeTypeText_ = "Short"; writeEnterStats(trans); break;
        case OrderType::enterOut: tradeTypeText_ = "Out"; writeEnterStats(trans); break;
        case OrderType::noChange: tradeTypeText_ = "No Change"; writeEnterStats(trans); break;
        case OrderType::accountOpen:
            tradeTypeText_ = "Account Open";
            writeEnterStats(trans);
            // The account opening gets its own row at once, with no exit record to pair with.
            addRow(trans);
            break;
        case OrderType::exitLong:
        case OrderType::exitShort:
        case OrderType::exitOut:
            writeExitStats(trans);
            addRow(trans);
            break;
        case OrderType::accountClose:
            tradeTypeText_ = "Account Close";
            writeExitStats(trans);
            addRow(trans);
            break;
        // The equity curve is built only from the per-bar mark records.
        case OrderType::noOrder: equityCurve_.push_back(trans.equity); break;
        default: app::reportError(errors_, "TradeLog::compileTrades", "Wrong order type."); break;
        }
    }
}

double TradeLog::lowestEquity() const {
    // Needs compileTrades to have run over at least one per-bar mark record.
    assert(!equityCurve_.empty() && "!equityCurve.empty()");
    return *std::min_element(equityCurve_.begin(), equityCurve_.end());
}

double TradeLog::highestEquity() const {
    assert(!equityCurve_.empty() && "!equityCurve.empty()");
    return *std::max_element(equityCurve_.begin(), equityCurve_.end());
}

std::string TradeLog::cautions() const {
    // One line per flag that is set, and an empty string when none is.
    std::string text;
    if (balanceBelowZero_)
        text += "Caution: One or more trades were not made because the account balance fell to zero.\n";
    if (shortRefused_)
        text += "Caution: One or more trades were not made because the share price was less than the minimum short "
                "price.\n";
    if (maintenanceMarginNotMet_)
        text += "Caution: One or more trades was closed early because the maintenance margin was not met.\n";
    if (sharePriceZero_) text += "Caution: One or more trades was closed early because the share price fell to zero.\n";
    return text;
}

} // namespace invest
