/*
 * Tests invest::fitness, which scores a trade log as net profit less penalty terms: parsimony,
 * drawdown, signal conflict, runs of losses and spread of losses, each scaled by the balance
 * passed in. Logs come either from ReplayRig, which replays signal strings over bars, or from
 * LogRig, which adds long trades with given profits and closes with a given net profit and
 * drawdown. The logger's factor is passed in, and the tests expect the summary line only when the
 * app.data.factor channel is at info and net profit is not zero.
 */
#include "invest/Fitness.h"

#include "SimTestSupport.h"
#include "app/LogLevel.h"
#include "app/Logger.h"

#include <gtest/gtest.h>

#include <cmath>

using invest::OrderType;
using invest_test::LogRig;
using invest_test::ReplayRig;

namespace {
// Fixes the balance at 10000; ratio is the signal-conflict figure and length the program length
// used for parsimony.
invest::FitnessTerms fitnessOf(LogRig& rig, double ratio, int length) {
    return invest::fitness(*rig.log, ratio, length, 10000.0, rig.sim.logger().factor());
}
} // namespace

// Length 7 gives a parsimony of 10000 × 7 × 0.01 = 700 with no trades. At 1 % interest the idle
// cash earns four days of interest across the five bars, added to fitness before the 700 is
// subtracted.
TEST(InvestFitness, ProgramThatNeverTradesCostsItsParsimony) {
    struct Case { double annualInt; double expected; };
    const Case cases[] = {
        {0.0, -700.0},                                        // -(10000 x 7 x 0.01)
        {1.0, 10000.0 * 0.01 * 4.0 / 365.0 - 700.0},         // idle cash earns 4 days of interest
    };
    for (const auto& c : cases) {
        ReplayRig rig;
        rig.sim.settings().annualInt = c.annualInt;
        rig.bars(invest_test::flatBars(5, 10.0));
        const double ratio = rig.replay({"00000", "00000", "00000", "00000"});
        const auto t = invest::fitness(*rig.tradeLog, ratio, 7, 10000.0, rig.sim.logger().factor());
        EXPECT_NEAR(t.fitness, c.expected, 1e-9) << c.annualInt;
        EXPECT_EQ(t.parsimony, 700.0);
        EXPECT_EQ(t.drawdown, 0.0);
        EXPECT_EQ(t.sigConflict, 0.0);
        EXPECT_EQ(t.maxLose, 0.0);
        EXPECT_EQ(t.standardDev, 0.0);
    }
}

// A run of three losses costs 10000 × 2 × 3 divided by the number of trades: 6000 over ten trades,
// 20000 over three. The case whose runs are two losses long costs nothing.
TEST(InvestFitness, RunsOfLosses) {
    struct Case { std::vector<double> profits; double maxLose; };
    const Case cases[] = {
        {{-1, -1, -1, 1, 1, 1, 1, 1, 1, 1}, 6000.0}, // 10000 x 2 x 3/10
        {{-1, -1, 1, -1, -1, 1, 1, 1, 1, 1}, 0.0},   // a run of 2 costs nothing
        {{-1, -1, -1}, 20000.0},                     // 10000 x 2 x 3/3
    };
    for (const auto& c : cases) {
        LogRig rig;
        rig.addLongTrades(c.profits);
        rig.close(0.0);
        const auto t = fitnessOf(rig, 0.0, 0);
        EXPECT_NEAR(t.maxLose, c.maxLose, 1e-9) << c.profits.size();
        EXPECT_EQ(t.standardDev, 0.0) << c.profits.size(); // equal losses: no spread
        EXPECT_NEAR(t.fitness, -c.maxLose, 1e-9) << c.profits.size();
    }
}

// Returns are profit / 10000. For -0.05 and -0.15 the mean is -0.1 and the sample variance is
// 0.005, giving 10000 × sqrt(0.005) × 2. A single loss has no deviation.
TEST(InvestFitness, SpreadOfLosses) {
    struct Case { std::vector<double> profits; double standardDev; };
    const Case cases[] = {
        {{-500.0}, 0.0},                                        // one losing trade: no deviation
        {{1000.0, -500.0}, 0.0},
        {{1000.0, -500.0, -1500.0}, 10000.0 * std::sqrt(0.005) * 2.0}, // returns -0.05 and -0.15
    };
    for (const auto& c : cases) {
        LogRig rig;
        rig.addLongTrades(c.profits);
        rig.close(0.0);
        EXPECT_NEAR(fitnessOf(rig, 0.0, 0).standardDev, c.standardDev, 1e-9) << c.profits.size();
    }
}

// Fitness = 1000 - 200 - 500 - 250 = 50. In the logged line each term is also shown as a
// percentage of that fitness, e.g. 1000 / 50 = 2000 % and 200 / 50 = 400 %.
TEST(InvestFitness, AllTermsAndTheFactorLine) {
    LogRig rig;
    rig.sim.logger().setThreshold("app.data.factor", app::level::info);
    rig.close(1000.0, -2000.0);
    const auto t = fitnessOf(rig, 0.25, 5);
    EXPECT_EQ(t.netProfit, 1000.0);
    EXPECT_NEAR(t.drawdown, 200.0, 1e-9);   // |-2000 x 0.00001| x 10000
    EXPECT_NEAR(t.parsimony, 500.0, 1e-9);  // 10000 x 5 x 0.01
    EXPECT_NEAR(t.sigConflict, 250.0, 1e-9); // 10000 x 0.25 x 0.1
    EXPECT_NEAR(t.fitness, 50.0, 1e-9);
    EXPECT_NE(rig.sim.log().find("Fitness: 50.00, profit: 2000.00% (1000.00), parsimony: 1000.00% (500.00), drawdown: "
                                 "400.00% (200.00), sig conflict: 500.00% (250.00), max lose: 0.00% (0.00), standard "
                                 "dev: 0.00% (0.00)\n"),
              std::string::npos);
}

TEST(InvestFitness, FactorLineOnlyWhenEnabledAndNotZero) {
    struct Case { bool enabled; double netProfit; bool written; };
    const Case cases[] = {{false, 1000.0, false}, {true, 0.0, false}, {true, 1000.0, true}};
    for (const auto& c : cases) {
        LogRig rig;
        if (c.enabled) rig.sim.logger().setThreshold("app.data.factor", app::level::info);
        rig.close(c.netProfit);
        fitnessOf(rig, 0.0, 0);
        EXPECT_EQ(rig.sim.log().find("Fitness: ") != std::string::npos, c.written) << c.enabled << " " << c.netProfit;
    }
}
