/*
 * Replays hand-written signal texts through Investor::processOrders and checks what comes out: the
 * transaction records, the signal-conflict ratio it returns, trade-log figures and reported
 * errors. Each test builds a ReplayRig and lays down bars, which are mostly risingBars with opens
 * 10, 11, 12 and so on. It then passes one '0'/'1' line per rule: enter long, exit long, enter
 * short, exit short, or only the first two when trading one side. The expected records show that a
 * decision taken on bar k fills at bar k+1's open and that the fill bar's own signals are not
 * acted on. They also show that each bar adds one record priced -1 (code 16) and that the run ends
 * with a record at the last bar's open.
 */
#include "invest/Investor.h"

#include "SimTestSupport.h"
#include "app/ErrorReporter.h"

#include <gtest/gtest.h>

using invest::OrderType;
using invest_test::repeat;
using invest_test::signals;
using invest_test::Rec;
using invest_test::ReplayRig;
using invest_test::risingBars;

// With TradesAllowed 1 only two lines are passed; the entry is set on every bar and the exit on
// none, so the long opened at bar 2's open of 12 is held to the end and closed at bar 5's open of
// 15.
TEST(InvestInvestor, EnterLongOnEveryBarFillsAtTheThirdOpen) {
    ReplayRig rig;
    rig.sim.settings().TradesAllowed = 1;
    rig.bars(risingBars(6));
    // No bar has both lines set, so the returned conflict ratio is exactly 0.
    EXPECT_EQ(rig.replay({repeat('1', 6), repeat('0', 6)}), 0.0);
    const std::vector<Rec> expected = {
        {6, 0, 10}, {16, 0, -1},             // the first open only starts the period out
        {16, 1, -1},                         // bar 1 decides
        {7, 2, 12}, {0, 2, 12}, {16, 2, -1}, // bar 2 fills
        {16, 3, -1}, {16, 4, -1}, {16, 5, -1},
        {1, 5, 15},                          // closed at the last bar's open
    };
    EXPECT_EQ(rig.records(), expected) << rig.records();
    // The account-closing record is the last transaction, and its quantity is the share count
    // still held.
    const auto& last = rig.tradeLog->transactions().back();
    EXPECT_STREQ(last.description, "Close Account");
    // floor(10000 / 12) = 833 shares, 4 unspent; sold at 15: 12495 + 4
    EXPECT_EQ(last.quantity, 833.0);
    EXPECT_EQ(rig.tradeLog->getAcctProfit(), 2499.0);
    EXPECT_EQ(rig.tradeLog->longTrades(), 1u);
    EXPECT_EQ(rig.tradeLog->winningLong(), 1u);
}

TEST(InvestInvestor, ASignalFillsAtTheNextOpenAndTheFillBarIsNotLookedAt) {
    ReplayRig rig;
    rig.bars(risingBars(8));
    // Enter long on bar 2; the exit on bar 3 falls on the fill bar; the exit on bar 5 counts.
    rig.replay({"00100000", "00010100", "00000000", "00000000"});
    // The exit seen on bar 5 fills at bar 6's open of 16 and is followed at once by a record that
    // starts a new out period; the account then closes at bar 7's open of 17.
    const std::vector<Rec> expected = {
        {6, 0, 10}, {16, 0, -1}, {16, 1, -1}, {16, 2, -1},
        {7, 3, 13}, {0, 3, 13}, {16, 3, -1},
        {16, 4, -1}, {16, 5, -1},
        {1, 6, 16}, {6, 6, 16}, {16, 6, -1},
        {16, 7, -1},
        {7, 7, 17},
    };
    EXPECT_EQ(rig.records(), expected) << rig.records();
}

// Only the code sequence is checked here; the prices follow from risingBars as in the tests above.
TEST(InvestInvestor, DecisionTable) {
    // Four bars: bar 1 decides from Out, bar 2 fills; bar 3's decision is dropped at the end.
    struct Case {
        const char* name;
        int tradesAllowed;
        std::vector<std::string> lines;
        std::vector<int> codes;
    };
    // The "long wins" and "entry taken" cases fix the priority when out: an entry long beats an
    // entry short and beats its own exit on the same bar.
    const Case cases[] = {
        {"out: enter long", 0, {"0100", "0000", "0000", "0000"}, {6, 16, 16, 7, 0, 16, 16, 1}},
        {"out: enter short", 0, {"0000", "0000", "0100", "0000"}, {6, 16, 16, 7, 3, 16, 16, 4}},
        {"out: both entries, long wins", 0, {"0100", "0000", "0100", "0000"}, {6, 16, 16, 7, 0, 16, 16, 1}},
        {"out: enter and exit long, entry taken", 0, {"0100", "0100", "0000", "0000"}, {6, 16, 16, 7, 0, 16, 16, 1}},
        {"out: exits do nothing", 0, {"0000", "0100", "0000", "0100"}, {6, 16, 16, 16, 16, 7}},
        {"long only: enter", 1, {"0100", "0000"}, {6, 16, 16, 7, 0, 16, 16, 1}},
        {"short only: enter", 2, {"0100", "0000"}, {6, 16, 16, 7, 3, 16, 16, 4}},
    };
    // A fresh rig per case, so no log, setting or error count carries over from the previous case.
    for (const auto& c : cases) {
        ReplayRig rig;
        rig.sim.settings().TradesAllowed = c.tradesAllowed;
        rig.bars(risingBars(4));
        rig.replay(c.lines);
        EXPECT_EQ(rig.codes(), c.codes) << c.name;
        // Every valid trades type (0, 1, 2) must decide without reporting an error.
        EXPECT_EQ(rig.sim.errors().count(), 0) << c.name;
    }
}

TEST(InvestInvestor, DecisionsFromAPosition) {
    // Six bars: enter on bar 1, fill on bar 2, decide on bar 3, fill on bar 4.
    struct Case {
        const char* name;
        int tradesAllowed;
        std::vector<std::string> lines;
        std::vector<int> codes;
    };
    // In a reversal the exit record comes before the opposite entry at the same fill, as the pairs
    // 3, 4 after 1 and 0 after 4 show.
    const Case cases[] = {
        {"long: reversal beats the exit", 0, {"010000", "000100", "000100", "000000"},
         {6, 16, 16, 7, 0, 16, 16, 1, 3, 16, 16, 4}},
        {"long: exit", 0, {"010000", "000100", "000000", "000000"}, {6, 16, 16, 7, 0, 16, 16, 1, 6, 16, 16, 7}},
        {"long: its own entry does nothing", 0, {"011100", "000000", "000000", "000000"},
         {6, 16, 16, 7, 0, 16, 16, 16, 16, 1}},
        {"short: reversal beats the exit", 0, {"000100", "000000", "010000", "000100"},
         {6, 16, 16, 7, 3, 16, 16, 4, 0, 16, 16, 1}},
        {"short: exit", 0, {"000000", "000000", "010000", "000100"}, {6, 16, 16, 7, 3, 16, 16, 4, 6, 16, 16, 7}},
        {"long only: exit", 1, {"010000", "000100"}, {6, 16, 16, 7, 0, 16, 16, 1, 6, 16, 16, 7}},
        {"short only: exit", 2, {"010000", "000100"}, {6, 16, 16, 7, 3, 16, 16, 4, 6, 16, 16, 7}},
    };
    for (const auto& c : cases) {
        ReplayRig rig;
        rig.sim.settings().TradesAllowed = c.tradesAllowed;
        rig.bars(risingBars(6));
        rig.replay(c.lines);
        EXPECT_EQ(rig.codes(), c.codes) << c.name;
        EXPECT_EQ(rig.sim.errors().count(), 0) << c.name;
    }
}

// The entry on bar 4 of 5 has no next open to fill at, so only bar records follow the start and
// the account closes at bar 4's open of 14.
TEST(InvestInvestor, SignalOnTheLastBarIsNeverExecuted) {
    ReplayRig rig;
    rig.bars(risingBars(5));
    rig.replay({"00001", "00000", "00000", "00000"});
    EXPECT_EQ(rig.codes(), (std::vector<int>{6, 16, 16, 16, 16, 16, 7}));
    EXPECT_EQ(rig.records().back(), (Rec{7, 4, 14}));
}

// A single bar both starts and ends the run: its signals lead to no order and the close is at the
// same open of 10.
TEST(InvestInvestor, OneBarRange) {
    ReplayRig rig;
    rig.bars({{10.0, 11.0}});
    rig.replay({"1", "0", "1", "0"});
    EXPECT_EQ(rig.records(), (std::vector<Rec>{{6, 0, 10}, {16, 0, -1}, {7, 0, 10}}));
    EXPECT_STREQ(rig.tradeLog->transactions().back().description, "Close Account");
}

// With no signals the whole run is one out period.
TEST(InvestInvestor, RulesThatNeverFire) {
    ReplayRig rig;
    rig.bars(risingBars(5));
    EXPECT_EQ(rig.replay({"00000", "00000", "00000", "00000"}), 0.0);
    EXPECT_EQ(rig.codes(), (std::vector<int>{6, 16, 16, 16, 16, 16, 7}));
    const auto& log = *rig.tradeLog;
    EXPECT_EQ(log.getAcctProfit(), 0.0);
    EXPECT_EQ(log.longTrades() + log.shortTrades(), 0u);
    EXPECT_EQ(log.profitFromTrades(), 0.0);
    EXPECT_EQ(log.standardDeviation(), 0.0);
    EXPECT_EQ(log.downsideDeviation(), 0.0);
    // Both deviations are 0 here, so the risk and downside ratios come from a division by zero and
    // are not finite.
    EXPECT_FALSE(std::isfinite(log.riskRatio()));
    EXPECT_FALSE(std::isfinite(log.downsideRatio()));
    rig.tradeLog->compileTrades();
    const std::vector<invest::TradeLog::Row> rows = {
        {"Out", "January 01, 2009", "January 05, 2009", "0.00", "Close Account", "10000.00"}};
    EXPECT_EQ(log.tradesVect(), rows);
    // Five equal values, one for each bar of the run.
    EXPECT_EQ(log.equityCurve(), std::vector<double>(5, 10000.0));
}

// The ratio is conflicting pairs over pairs checked per bar times bars. With two lines there is
// one pair per bar: {"1010", "1110"} conflicts on bars 0 and 2, giving 2 / 4 = 0.5, and {"0100",
// "0100"} gives 1 / 4. In the third case enter long with exit short, or exit long with enter
// short, on one bar are not conflicts, so it gives 0.
TEST(InvestInvestor, SignalConflictRatio) {
    struct Case { int tradesAllowed; std::vector<std::string> lines; double ratio; };
    const Case cases[] = {
        // both entries on bar 1, entry and exit long on bar 0: 2 of 4 x 4
        {0, {"1100", "1000", "0100", "0001"}, 2.0 / 16.0},
        // all four on every bar: 4 pairs x 4 bars
        {0, {"1111", "1111", "1111", "1111"}, 1.0},
        {0, {"1010", "0101", "0101", "1010"}, 0.0},
        {1, {"1010", "1110"}, 0.5},
        {2, {"0100", "0100"}, 0.25},
    };
    for (const auto& c : cases) {
        ReplayRig rig;
        rig.sim.settings().TradesAllowed = c.tradesAllowed;
        rig.bars(risingBars(4));
        // Exact equality holds because every expected ratio (2/16, 1, 0, 0.5, 0.25) is an exact
        // binary fraction.
        EXPECT_EQ(rig.replay(c.lines), c.ratio) << c.tradesAllowed << " " << c.lines[0];
    }
}

// 10000 buys 1000 shares at bar 2's open of 10; a close of 0 forces the exit at bar 4's open of 2.
TEST(InvestInvestor, ForcedExitDropsTheBarsDecision) {
    ReplayRig rig;
    // Long from bar 2's open at 10; bar 3 closes at 0 while its reversal signal is set.
    rig.bars({{10, 10}, {10, 10}, {10, 10}, {10, 0}, {2, 2}, {3, 3}});
    // The third line sets enter short on bar 3, which would be a reversal were the position not
    // forced out.
    rig.replay({"010000", "000000", "000100", "000000"});
    const std::vector<Rec> expected = {
        {6, 0, 10}, {16, 0, -1}, {16, 1, -1},
        {7, 2, 10}, {0, 2, 10}, {16, 2, -1},
        {16, 3, -1},                       // close 0: the position must go
        {1, 4, 2}, {6, 4, 2}, {16, 4, -1}, // exit, not the reversal
        {16, 5, -1},
        {7, 5, 3},
    };
    EXPECT_EQ(rig.records(), expected) << rig.records();
    EXPECT_EQ(rig.tradeLog->getAcctProfit(), -8000.0); // 1000 shares from 10 to 2
    EXPECT_EQ(rig.tradeLog->cautions(), "Caution: One or more trades was closed early because the share price fell to zero.\n");
}

// With a 50 % long margin, 10000 buys 2000 shares at 10 and the exit on bar 3 sells them at bar
// 4's open of 4.
TEST(InvestInvestor, NegativeBalanceEndsTheRunEarly) {
    ReplayRig rig;
    rig.sim.settings().longMargPrcnt = 50.0;
    rig.bars({{10, 10}, {10, 10}, {10, 10}, {10, 4}, {4, 4}, {5, 5}, {7, 7}});
    rig.replay({"0100000", "0001000", "0000000", "0000000"});
    // No bar record follows bar 4: once the balance is negative no later bar is replayed before
    // the account closes.
    const std::vector<Rec> expected = {
        {6, 0, 10}, {16, 0, -1}, {16, 1, -1},
        {7, 2, 10}, {0, 2, 10}, {16, 2, -1}, // 2000 shares with a loan of 10000
        {16, 3, -1},
        {1, 4, 4}, {6, 4, 4}, {16, 4, -1},   // 8000 from the sale: cash -2000, the run stops
        {7, 6, 7},                           // closed with the last bar's date and open
    };
    EXPECT_EQ(rig.records(), expected) << rig.records();
    // -12000 is the 8000 from the sale, less the 10000 loan, less the opening 10000: a cash
    // balance of -2000.
    EXPECT_EQ(rig.tradeLog->getAcctProfit(), -12000.0);
    EXPECT_EQ(rig.tradeLog->cautions(),
              "Caution: One or more trades were not made because the account balance fell to zero.\n");
}

// The balance of 1000 buys 100 shares at 10; the short's +200 lifts it to 1200, which buys 150
// shares at 8.
TEST(InvestInvestor, ReversalsThroughAWholeRun) {
    ReplayRig rig;
    rig.sim.settings().openBalIndx = 0; // 1000
    rig.bars({{10, 10}, {10, 10}, {10, 10}, {12, 12}, {10, 10}, {10, 10}, {8, 8}, {8, 8}});
    // long at bar 2 (10); reverse on bar 3 -> short at bar 4 (10); reverse on bar 5 -> long at bar 6 (8)
    rig.replay({"01000100", "00000000", "00010000", "00000000"});
    const std::vector<Rec> expected = {
        {6, 0, 10}, {16, 0, -1}, {16, 1, -1},
        {7, 2, 10}, {0, 2, 10}, {16, 2, -1},
        {16, 3, -1},
        {1, 4, 10}, {3, 4, 10}, {16, 4, -1},
        {16, 5, -1},
        {4, 6, 8}, {0, 6, 8}, {16, 6, -1},
        {16, 7, -1},
        {1, 7, 8},
    };
    EXPECT_EQ(rig.records(), expected) << rig.records();
    // 100 shares long 10 -> 10, 100 short 10 -> 8 (+200), then 150 shares long 8 -> 8
    EXPECT_EQ(rig.tradeLog->longTrades(), 2u);
    EXPECT_EQ(rig.tradeLog->shortTrades(), 1u);
    EXPECT_EQ(rig.tradeLog->winningShort(), 1u);
    EXPECT_EQ(rig.tradeLog->losingLong(), 2u); // break-even trades are losses
    EXPECT_EQ(rig.tradeLog->getAcctProfit(), 200.0);
}

// 3 is outside the trades types the other tests use, so each decision reports an error and no
// order is placed, though the run still records every bar.
TEST(InvestInvestor, WrongTradesTypeIsReportedAndTheReplayRuns) {
    ReplayRig rig;
    rig.sim.settings().TradesAllowed = 3;
    rig.bars(risingBars(3));
    EXPECT_EQ(rig.replay({"111", "111"}), 0.0);
    EXPECT_EQ(rig.codes(), (std::vector<int>{6, 16, 16, 16, 7}));
    // The run still ends with the closing record and returns a ratio of 0.
    EXPECT_EQ(rig.sim.errors().count(), 3); // the ratio, then the decisions on bars 1 and 2
    const std::string log = rig.sim.log();
    EXPECT_NE(log.find("Investor::processOrders: Wrong tradesType value.\n"), std::string::npos);
    EXPECT_NE(log.find("---> Error Message: Wrong trades type in Out case.\n"), std::string::npos);
}
