/*
 * Feeds hand-made transaction records into a TradeLog through LogRig and checks the statistics
 * that analyzeTransLog derives from them, the rows and equity curve from compileTrades, and the
 * report and caution texts. LogRig sets up 366 flat daily bars from 2009-01-01 and a 10000 opening
 * balance. Records are added in date order, with each trade as an entry record followed by its
 * exit. close() then sets the net profit and runs the analysis, which every test does before
 * reading a figure. Expected values are worked out by hand in the comments next to them.
 */
#include "invest/TradeLog.h"

#include "SimTestSupport.h"
#include "app/ErrorReporter.h"

#include <gtest/gtest.h>

#include <cmath>

using invest::OrderType;
using invest::Transaction;
using invest_test::from_simple_string;
using invest_test::SimEngine;
using invest_test::LogRig;
using invest_test::record;

TEST(InvestTradeLog, TradeProfitsLongAndShort) {
    // Both cases gross 200 on 100 shares moved 2 points in their favour, less 5 of fees in and
    // out, giving 190.
    struct Case { const char* name; Transaction in, out; unsigned longTrades, shortTrades; };
    const Case cases[] = {
        {"long 100 from 10 to 12", record("2009-01-02", OrderType::enterLong, 100, 10.0, 5.0, 9995.0),
         record("2009-01-05", OrderType::exitLong, 100, 12.0, 5.0, 10190.0), 1, 0},
        {"short 100 from 12 to 10", record("2009-01-02", OrderType::enterShort, -100, 12.0, 5.0, 9995.0),
         record("2009-01-05", OrderType::exitShort, -100, 10.0, 5.0, 10190.0), 0, 1},
    };
    for (const auto& c : cases) {
        LogRig rig;
        rig.add({c.in, c.out});
        rig.close(190.0);
        const auto& log = *rig.log;
        EXPECT_EQ(log.profitFromTrades(), 190.0) << c.name;
        EXPECT_EQ(log.totalTradeProfits(), 190.0) << c.name;
        EXPECT_EQ(log.totalTradeLosses(), 0.0) << c.name;
        EXPECT_EQ(log.totalFees(), 10.0) << c.name;
        // Three days from January 2 to January 5.
        EXPECT_EQ(log.timeInMarket(), 3) << c.name;
        EXPECT_EQ(log.longTrades(), c.longTrades) << c.name;
        EXPECT_EQ(log.shortTrades(), c.shortTrades) << c.name;
        EXPECT_EQ(log.winningLong() + log.winningShort(), 1u) << c.name;
        EXPECT_EQ(log.losingLong() + log.losingShort(), 0u) << c.name;
        // A sample deviation needs at least two returns, so one trade gives 0.
        EXPECT_EQ(log.standardDeviation(), 0.0) << c.name; // one trade only
        EXPECT_EQ(log.downsideDeviation(), 0.0) << c.name;
    }
}

// 100 × (11 − 10) = 100 less 100 of fees nets exactly 0, which counts as a losing trade but adds
// nothing to the losses.
TEST(InvestTradeLog, BreakEvenCountsAsALoss) {
    LogRig rig;
    // 100 shares from 10 to 11 with 50 in and 50 out: exactly 0.
    rig.add({record("2009-01-02", OrderType::enterLong, 100, 10.0, 50.0, 9950.0),
             record("2009-01-03", OrderType::exitLong, 100, 11.0, 50.0, 10000.0)});
    rig.close(0.0);
    EXPECT_EQ(rig.log->longTrades(), 1u);
    EXPECT_EQ(rig.log->winningLong(), 0u);
    EXPECT_EQ(rig.log->losingLong(), 1u);
    EXPECT_EQ(rig.log->totalTradeLosses(), 0.0);
    EXPECT_EQ(rig.log->maxConsecutiveLosses(), 1u);
}

TEST(InvestTradeLog, LosingRunsAndSums) {
    // Losses are given as positive sums; in the last case the run −10, −20, −30, −40 gives the
    // longest run of 4 and 110 in losses.
    struct Case { std::vector<double> profits; unsigned maxRun; double profits_, losses; };
    const Case cases[] = {
        {{-10, -10, -10, 10, -10, -10}, 3, 10, 50},
        {{-10, -10, 10, -10, -10}, 2, 10, 40},
        {{10, 20}, 0, 30, 0},
        {{-10, 10, -10, -20, -30, -40, 10}, 4, 20, 110},
    };
    for (const auto& c : cases) {
        LogRig rig;
        rig.addLongTrades(c.profits);
        rig.close(0.0);
        EXPECT_EQ(rig.log->maxConsecutiveLosses(), c.maxRun) << c.profits.size();
        // EXPECT_NEAR is used because exit prices such as 10 − 500 / 100 come from divisions that
        // are not exact in binary.
        EXPECT_NEAR(rig.log->totalTradeProfits(), c.profits_, 1e-9) << c.profits.size();
        EXPECT_NEAR(rig.log->totalTradeLosses(), c.losses, 1e-9) << c.profits.size();
        // Every profit, even a loss, comes from one long trade.
        EXPECT_EQ(rig.log->longTrades(), c.profits.size());
    }
}

TEST(InvestTradeLog, ReturnSpreadAndRatios) {
    LogRig rig;
    // An annual interest of 1 % acts as the risk-free rate of 0.01 taken off the return in both
    // ratios.
    rig.sim.settings().annualInt = 1.0;
    // Returns 0.1, -0.05, -0.15 on 10000 of entry equity.
    rig.addLongTrades({1000.0, -500.0, -1500.0});
    // Net profit −1000 on the opening 10000 gives the −10 % return below.
    rig.close(-1000.0);
    // mean -1/30; squared deviations 0.0177..., 0.000277..., 0.01361... sum to 0.031666...
    EXPECT_NEAR(rig.log->standardDeviation(), std::sqrt(0.0316666666666667 / 2.0), 1e-12);
    // the losses alone: mean -0.1, deviations 0.05 and 0.05
    EXPECT_NEAR(rig.log->downsideDeviation(), std::sqrt(0.005), 1e-12);
    // 365 days are one year: r = a = -0.1, less the risk-free 0.01
    EXPECT_EQ(rig.log->totalReturn(), -10.0);
    EXPECT_EQ(rig.log->annualReturn(), -10.0);
    EXPECT_NEAR(rig.log->downsideRatio(), -1.6, 1e-12); // floor(-0.11 / 0.0707 * 10 + 0.5) * 0.1
    EXPECT_NEAR(rig.log->riskRatio(), -0.9, 1e-12);     // floor(-0.11 / 0.1258 * 10 + 0.5) * 0.1
}

// A single record starting an out period is enough to compute returns; 1000 on 10000 over exactly
// 365 days makes both 10 %.
TEST(InvestTradeLog, TenPercentOverAYear) {
    LogRig rig;
    rig.add({record("2009-01-01", OrderType::enterOut, 0, 10.0, 0.0, 10000.0)});
    rig.close(1000.0);
    EXPECT_EQ(rig.log->totalReturn(), 10.0);
    EXPECT_EQ(rig.log->annualReturn(), 10.0);
    // no trade: both deviations 0, the ratios are not finite
    EXPECT_FALSE(std::isfinite(rig.log->downsideRatio()));
    EXPECT_FALSE(std::isfinite(rig.log->riskRatio()));
}

// Out periods open, carry a bar record and close without counting as a trade, a fee or a day in
// the market.
TEST(InvestTradeLog, OutOfMarketPeriodsChangeNoCounter) {
    LogRig rig;
    rig.add({record("2009-01-01", OrderType::enterOut, 0, 10.0, 0.0, 10000.0, "EnterOut"),
             record("2009-01-01", OrderType::noOrder, 0, 10.0, 0.0, 10000.0, "No order"),
             record("2009-01-20", OrderType::exitOut, 0, 10.0, 0.0, 10050.0, "ExitOut")});
    rig.close(50.0);
    EXPECT_EQ(rig.log->longTrades() + rig.log->shortTrades(), 0u);
    EXPECT_EQ(rig.log->profitFromTrades(), 0.0);
    EXPECT_EQ(rig.log->timeInMarket(), 0);
    EXPECT_EQ(rig.log->totalFees(), 0.0);
    rig.log->compileTrades();
    ASSERT_EQ(rig.log->tradesVect().size(), 1u);
    // The row takes its profit from the exit equity less the entry equity, 10050 − 10000, and its
    // description from the closing record.
    const invest::TradeLog::Row expected = {"Out", "January 01, 2009", "January 20, 2009", "50.00", "ExitOut", "10050.00"};
    EXPECT_EQ(rig.log->tradesVect()[0], expected);
    // The curve matches the equities of the noOrder records, here just one.
    EXPECT_EQ(rig.log->equityCurve(), std::vector<double>{10000.0});
}

// Three periods: out, a long and a short, each with a noOrder record between its entry and its
// exit.
TEST(InvestTradeLog, CompileTradesLeavesTheStatisticsAsAnalysed) {
    LogRig rig;
    rig.add({record("2009-01-01", OrderType::enterOut, 0, 10.0, 0.0, 10000.0, "EnterOut"),
             record("2009-01-01", OrderType::noOrder, 0, 10.0, 0.0, 10000.0, "No order"),
             record("2009-01-02", OrderType::exitOut, 0, 10.0, 0.0, 10000.0, "ExitOut"),
             record("2009-01-02", OrderType::enterLong, 100, 10.0, 5.0, 9995.0, "Enter Long order"),
             record("2009-01-02", OrderType::noOrder, 100, 10.0, 5.0, 9995.0, "No order"),
             record("2009-01-05", OrderType::exitLong, 100, 12.0, 5.0, 10190.0, "Exit Long order"),
             record("2009-01-05", OrderType::enterShort, -100, 12.0, 5.0, 10185.0, "Enter Short order"),
             record("2009-01-05", OrderType::noOrder, -100, 12.0, 5.0, 10185.0, "No order"),
             record("2009-01-09", OrderType::exitShort, -100, 13.0, 5.0, 10080.0, "Close Account")});
    rig.close(80.0);
    // long +190 over 3 days, short -(−100 × (12 − 13)) − 10 = −110 over 4 days
    const auto check = [&](const char* when) {
        const auto& log = *rig.log;
        EXPECT_EQ(log.longTrades(), 1u) << when;
        EXPECT_EQ(log.shortTrades(), 1u) << when;
        EXPECT_EQ(log.winningLong(), 1u) << when;
        EXPECT_EQ(log.losingShort(), 1u) << when;
        EXPECT_EQ(log.maxConsecutiveLosses(), 1u) << when;
        EXPECT_EQ(log.profitFromTrades(), 80.0) << when;
        EXPECT_EQ(log.totalTradeProfits(), 190.0) << when;
        EXPECT_EQ(log.totalTradeLosses(), 110.0) << when;
        // Only the four trade records' fees of 5 count; the noOrder records' fees do not.
        EXPECT_EQ(log.totalFees(), 20.0) << when;
        // 3 days for the long plus 4 for the short.
        EXPECT_EQ(log.timeInMarket(), 7) << when;
        EXPECT_EQ(log.getAcctProfit(), 80.0) << when;
        // Only one trade lost, and a single loss has no sample deviation.
        EXPECT_NEAR(log.downsideDeviation(), 0.0, 0.0) << when;
        // returns 190 / 9995 and -110 / 10185: sample deviation |x1 - x2| / sqrt(2)
        EXPECT_NEAR(log.standardDeviation(), std::fabs(190.0 / 9995.0 + 110.0 / 10185.0) / std::sqrt(2.0), 1e-12)
            << when;
    };
    check("after the analysis");
    rig.log->compileTrades();
    check("after compiling the trades");

    const std::vector<invest::TradeLog::Row> rows = {
        {"Out", "January 01, 2009", "January 02, 2009", "0.00", "ExitOut", "10000.00"},
        {"Long", "January 02, 2009", "January 05, 2009", "190.00", "Exit Long order", "10190.00"},
        {"Short", "January 05, 2009", "January 09, 2009", "-110.00", "Close Account", "10080.00"},
    };
    EXPECT_EQ(rig.log->tradesVect(), rows);
    // The three values match the noOrder records' equities, one per period, and the lowest and
    // highest equity below are their extremes.
    EXPECT_EQ(rig.log->equityCurve(), (std::vector<double>{10000.0, 9995.0, 10185.0}));
    EXPECT_EQ(rig.log->lowestEquity(), 9995.0);
    EXPECT_EQ(rig.log->highestEquity(), 10185.0);
}

TEST(InvestTradeLog, TransactionAndSummaryLines) {
    // Both report lines are switched on through config overrides; by default they stay out, as the
    // next test shows.
    LogRig rig({{"LogLevel", "500"}, {"ShowTransactions", "1"}, {"ShowTradeSummary", "1"}});
    rig.add({record("2009-01-02", OrderType::enterLong, 100, 10.0, 5.0, 9995.0, "Enter Long order"),
             record("2009-01-05", OrderType::exitLong, 100, 12.0, 5.0, 10190.0, "Exit Long order")});
    rig.close(190.0);
    const std::string log = rig.sim.log();
    EXPECT_NE(log.find("\n\nTransactions Report:\n"), std::string::npos);
    // Principal is quantity times price, 100 × 10 = 1000, and the equity is printed twice: once
    // before the order text and once after it.
    EXPECT_NE(log.find("2009-Jan-02: Equity: 9995.00 Due to Enter Long order signal, thisOrder: 0, Enter Long order for "
                       "100.00 shares at 10.00 each. Principal: 1000.00, Fees: 5.00, Equity: 9995.00\n"),
              std::string::npos);
    EXPECT_NE(log.find("2009-Jan-05: Equity: 10190.00 Due to Exit Long order signal, thisOrder: 1, Exit Long order for "
                       "100.00 shares at 12.00 each. Principal: 1200.00, Fees: 5.00, Equity: 10190.00\n"),
              std::string::npos);
    // Duration counts calendar days between the two records, January 2 to January 5.
    EXPECT_NE(log.find("Net trade profit: 190.00, brokerage fees: 10.00 Duration: 3 days.\n\tFees to date: 10.00\n"),
              std::string::npos);
}

TEST(InvestTradeLog, OptionalLinesStayOutByDefault) {
    LogRig rig;
    rig.add({record("2009-01-02", OrderType::enterLong, 100, 10.0, 5.0, 9995.0, "Enter Long order"),
             record("2009-01-05", OrderType::exitLong, 100, 12.0, 5.0, 10190.0, "Exit Long order")});
    rig.close(190.0);
    const std::string log = rig.sim.log();
    EXPECT_EQ(log.find("Transactions Report"), std::string::npos);
    EXPECT_EQ(log.find("Net trade profit"), std::string::npos);
}

// Two longs: +190, then 100 × (11 − 12) = −100 with no fees, giving 4 days in the market and a
// cumulative 90.
TEST(InvestTradeLog, RunStatisticsReport) {
    LogRig rig;
    rig.add({record("2009-01-02", OrderType::enterLong, 100, 10.0, 5.0, 9995.0),
             record("2009-01-05", OrderType::exitLong, 100, 12.0, 5.0, 10190.0),
             record("2009-01-05", OrderType::enterLong, 100, 12.0, 0.0, 10190.0),
             record("2009-01-06", OrderType::exitLong, 100, 11.0, 0.0, 10090.0)});
    rig.close(90.0);
    rig.log->showRunStats();
    EXPECT_NE(rig.sim.log().find("Data for the run of the genetic program:\nNumber of trades: 2 Winning long trades: 1 "
                                 "Losing long trades: 1 Long trades: 2 Winning short trades: 0 Losing short trades: 0 "
                                 "Short trades: 0 Winning trades: 1 Losing trades: 1 Time in market: 4 bars. Total "
                                 "trade profits: 190.00 Total trade losses: 100.00 Cumulative trade profit: 90.00 "
                                 "Profit/loss index: 211\n"),
              std::string::npos);

    // A log with nothing added prints a notice in place of the statistics.
    LogRig empty;
    empty.log->showRunStats();
    EXPECT_NE(empty.sim.log().find("In TradeLog::showRunStats, no transactions are recorded in the log.\n"),
              std::string::npos);
}

// The cautions are set in one order and printed in a fixed order of their own: balance, refused
// short, maintenance margin, then zero price.
TEST(InvestTradeLog, CautionsInTheirOrder) {
    LogRig rig;
    EXPECT_EQ(rig.log->cautions(), "");
    rig.log->setBelowMaintenancePrice();
    // The below-maintenance-price flag is set but adds no line.
    EXPECT_EQ(rig.log->cautions(), ""); // no caution line of its own
    rig.log->setSharePriceZero();
    rig.log->setMaintenanceMarginNotMet();
    rig.log->setShortRefused();
    rig.log->setBalanceBelowZero();
    EXPECT_EQ(rig.log->cautions(),
              "Caution: One or more trades were not made because the account balance fell to zero.\n"
              "Caution: One or more trades were not made because the share price was less than the minimum short "
              "price.\n"
              "Caution: One or more trades was closed early because the maintenance margin was not met.\n"
              "Caution: One or more trades was closed early because the share price fell to zero.\n");
}

TEST(InvestTradeLog, UnknownCodesAreReportedAndSkipped) {
    LogRig rig;
    // A record whose order type matches no handled case.
    rig.add({record("2009-01-02", static_cast<OrderType>(5), 0, 10.0, 0.0, 10000.0)});
    rig.close(0.0);
    // The analysis reports the unknown type once and skips the record.
    EXPECT_EQ(rig.sim.errors().count(), 1);
    EXPECT_NE(rig.sim.log().find("---> In Function: TradeLog::analyzeTransLog\n---> Error Message: Wrong order type.\n"),
              std::string::npos);
    rig.log->compileTrades();
    // compileTrades reports it again and builds no row from it.
    EXPECT_EQ(rig.sim.errors().count(), 2);
    EXPECT_TRUE(rig.log->tradesVect().empty());
}
