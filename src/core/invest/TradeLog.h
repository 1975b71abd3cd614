#pragma once
// Everything one replay of a trading program produced: the transactions the broker recorded
// (one per order and one per bar), the statistics drawn from them, the figures handed over when
// the account was closed and, on request, the trades list and the equity curve.
#include "data/BarWindow.h"
#include "invest/TradeReturnStats.h"
#include "invest/Transaction.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <array>
#include <cassert>
#include <cstddef>
#include <string>
#include <vector>

namespace app {
class ErrorReporter;
class Logger;
class QvConfigMgr;
} // namespace app
namespace qvdata {
class DataContainer;
}

namespace invest {

class TradeLog {
public:
    // One row of the trades list: type, entry date, exit date, profit, reason, equity.
    using Row = std::array<std::string, 6>;
    // The same row as numbers and dates (a date that does not apply is not-a-date).
    struct TradeRecord {
        std::string type;
        boost::gregorian::date entryDate;
        boost::gregorian::date exitDate;
        double profit = 0.0;
        std::string reason;
        double equity = 0.0;
    };

    TradeLog(const app::QvConfigMgr& config, app::ErrorReporter& errors, app::Logger& logger,
             const qvdata::DataContainer& data);
    // A replay of only these bars (a part of the range in use).
    TradeLog(const app::QvConfigMgr& config, app::ErrorReporter& errors, app::Logger& logger,
             const qvdata::DataContainer& data, qvdata::BarWindow window);

    // The bars the replay covers and the days from the first to the last of them.
    const qvdata::BarWindow& window() const { return window_; }
    long windowDays() const;

    // Analyses every record as it is recorded instead of in one pass at the close, with the
    // same statistics; the records themselves are kept only when keepRecords is set. A program
    // evaluation uses it so that a replay stores nothing per bar. Call before the first record.
    void analyzeWhileRecording(bool keepRecords);
    // Room for a replay of this many bars (the broker reserves before the first record).
    void reserve(std::size_t bars);
    void addTransaction(const Transaction& context) {
        ++recordCount_;
        if (analyzeWhileRecording_) {
            if (context.orderType != OrderType::noOrder) analyzeRecord(context, false, false);
            if (!keepRecords_) return;
        }
        transactions_.push_back(context);
    }
    // Whether a bar without an order leaves nothing but its count (analysed while recording,
    // records not kept): the replay may then pass such bars by counting them.
    bool countsPlainBars() const { return analyzeWhileRecording_ && !keepRecords_; }
    // The records of bars without an order, when only their count is kept.
    void countPlainBars(std::size_t bars) {
        assert(countsPlainBars() && "countPlainBars when plain bars leave only their count");
        recordCount_ += bars;
    }
    // Frees the transactions once the statistics are drawn from them: a program that is not
    // published never needs them again, and a population holding every program's records
    // would keep one record per bar for each of its members.
    void releaseTransactions() { std::vector<Transaction>().swap(transactions_); }
    // The account's figures at its close.
    void setCloseResults(double netProfit, double maxDrawdown, boost::gregorian::date maxDrawdownDate,
                         double alternateProfit);
    void analyzeTransLog();
    void showRunStats() const;
    // Rebuilds the statistics (to the same values) and fills the trades list and equity curve.
    void compileTrades();

    // Condition flags set by the broker.
    void setBalanceBelowZero() { balanceBelowZero_ = true; }
    void setShortRefused() { shortRefused_ = true; }
    void setBelowMaintenancePrice() { belowMaintenancePrice_ = true; }
    void setMaintenanceMarginNotMet() { maintenanceMarginNotMet_ = true; }
    void setSharePriceZero() { sharePriceZero_ = true; }
    bool balanceBelowZero() const { return balanceBelowZero_; }
    bool shortRefused() const { return shortRefused_; }
    bool belowMaintenancePrice() const { return belowMaintenancePrice_; }
    bool maintenanceMarginNotMet() const { return maintenanceMarginNotMet_; }
    bool sharePriceZero() const { return sharePriceZero_; }
    // The caution lines of the flags that are set, each ending in a newline.
    std::string cautions() const;

    const std::vector<Transaction>& transactions() const { return transactions_; }
    const std::vector<Row>& tradesVect() const { return tradesVect_; }
    const std::vector<TradeRecord>& tradeRecords() const { return tradeRecords_; }
    const std::vector<double>& equityCurve() const { return equityCurve_; }
    double lowestEquity() const;
    double highestEquity() const;

    double getAcctProfit() const { return netProfit_; }
    double profitFromTrades() const { return profitFromTrades_; }
    double maxDrawdown() const { return maxDrawdown_; }
    boost::gregorian::date maxDrawdownDate() const { return maxDrawdownDate_; }
    double alternateProfit() const { return alternateProfit_; }
    double totalReturn() const { return totalReturn_; }
    double annualReturn() const { return annualReturn_; }
    double downsideRatio() const { return downsideRatio_; }
    double riskRatio() const { return riskRatio_; }
    unsigned longTrades() const { return longTrades_; }
    unsigned shortTrades() const { return shortTrades_; }
    unsigned winningLong() const { return winningLong_; }
    unsigned losingLong() const { return losingLong_; }
    unsigned winningShort() const { return winningShort_; }
    unsigned losingShort() const { return losingShort_; }
    unsigned maxConsecutiveLosses() const { return maxConsLosses_; }
    double totalTradeProfits() const { return totalTradeProfits_; }
    double totalTradeLosses() const { return totalTradeLosses_; }
    long timeInMarket() const { return timeInMarket_; }
    double totalFees() const { return totalFees_; }
    double standardDeviation() const { return returnStats_.standardDeviation(); }
    double downsideDeviation() const { return returnStats_.downsideDeviation(); }

private:
    // One record's part of the analysis; prints it (and the trade summary) when asked.
    void analyzeRecord(const Transaction& trans, bool print, bool printSummary);
    void writeEnterStats(const Transaction& trans);
    void writeExitStats(const Transaction& trans);
    void countTrade(bool isLong);
    [[gnu::cold]] void reportWrongOrder(const char* function) const;
    void printTransaction(const Transaction& trans) const;
    void printTradeSummary() const;
    void addRow(const Transaction& exitRecord);
    void resetTradeSums();

    double profitFromTrades_ = 0.0;
    double maxDrawdown_ = 0.0;
    boost::gregorian::date maxDrawdownDate_{boost::date_time::not_a_date_time};
    double alternateProfit_ = 0.0;
    double totalReturn_ = 0.0;
    double annualReturn_ = 0.0;
    double downsideRatio_ = 0.0;
    double riskRatio_ = 0.0;
    unsigned longTrades_ = 0;
    unsigned shortTrades_ = 0;
    unsigned winningLong_ = 0;
    unsigned losingLong_ = 0;
    unsigned winningShort_ = 0;
    unsigned losingShort_ = 0;
    unsigned consLosses_ = 0;
    unsigned maxConsLosses_ = 0;
    const app::QvConfigMgr& config_;
    app::ErrorReporter& errors_;
    app::Logger& logger_;
    const qvdata::DataContainer& data_;
    qvdata::BarWindow window_;
    TradeReturnStats returnStats_;
    std::vector<Transaction> transactions_;
    std::size_t recordCount_ = 0; // records made, kept or not
    bool analyzeWhileRecording_ = false;
    bool keepRecords_ = true;
    std::vector<Row> tradesVect_;
    std::vector<TradeRecord> tradeRecords_;
    std::vector<double> equityCurve_;
    bool balanceBelowZero_ = false;
    bool shortRefused_ = false;
    bool belowMaintenancePrice_ = false;
    bool maintenanceMarginNotMet_ = false;
    bool sharePriceZero_ = false;
    const char* orderText_ = "None";
    const char* tradeTypeText_ = "";
    double entryEquity_ = 0.0;
    double entryPrice_ = 0.0;
    double entryFee_ = 0.0;
    boost::gregorian::date entryDate_{boost::date_time::not_a_date_time};
    boost::gregorian::date exitDate_{boost::date_time::not_a_date_time};
    double tradeFees_ = 0.0;
    double tradeProfit_ = 0.0;
    double netProfit_ = 0.0;
    long tradeDuration_ = 0;
    double totalTradeProfits_ = 0.0;
    double totalTradeLosses_ = 0.0;
    long timeInMarket_ = 0;
    double totalFees_ = 0.0;
};

} // namespace invest
