/*
 * Checks that evaluate keeps per-bar trade records only when called with true, and that keeping
 * them changes neither the fitness, the account profit nor the long and short trade counts.
 */
#include "genprog/GenProg.h"

#include "TreeEngine.h"
#include "invest/TradeLog.h"

#include <gtest/gtest.h>

using testing_support::TreeEngine;

TEST(GenProgRecords, KeptOnlyWhenAskedAndTheFitnessIsTheSame) {
    TreeEngine tree(5, {{"MaxTreeDepth", "2"}, {"MaxCrossoverDepth", "4"}});
    // Each pass builds a new program from the same seeded engine, so each of the ten iterations
    // checks a different tree.
    for (int i = 0; i < 10; ++i) {
        genprg::GenProg program(tree.svc());
        const double released = program.evaluate();
        const auto firstLog = program.getTradeLogPtr();
        // The plain evaluate leaves the log's transaction list empty.
        EXPECT_TRUE(firstLog->transactions().empty()) << i;
        const double kept = program.evaluate(true);
        const auto& log = *program.getTradeLogPtr();
        // One record per bar at least (300 bars), the statistics as before.
        EXPECT_GE(log.transactions().size(), 300u) << i;
        EXPECT_EQ(kept, released) << i;
        EXPECT_EQ(log.getAcctProfit(), firstLog->getAcctProfit()) << i;
        EXPECT_EQ(log.longTrades() + log.shortTrades(), firstLog->longTrades() + firstLog->shortTrades()) << i;
    }
}
