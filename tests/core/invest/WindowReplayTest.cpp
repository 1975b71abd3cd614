// A replay of a part of the range in use: the held-out bars of an out-of-sample check.
#include "invest/Investor.h"

#include "SimTestSupport.h"
#include "app/ErrorReporter.h"

#include <gtest/gtest.h>

using invest_test::risingBars;
using invest_test::signals;
using invest_test::SimEngine;

namespace {
std::shared_ptr<invest::TradeLog> replay(SimEngine& sim, qvdata::BarWindow window, const std::vector<std::string>& lines) {
    auto log = std::make_shared<invest::TradeLog>(sim.config(), sim.errors(), sim.logger(), sim.data(), window);
    invest::Investor investor(sim.config(), sim.errors(), sim.logger(), sim.data(), log);
    investor.processOrders(signals(lines));
    log->compileTrades();
    return log;
}
} // namespace

// Ten bars opening 10..19; the last five replayed from a fresh account whose first open (bar 5)
// only starts a period out. Bit 1 (bar 6) enters long, filled at bar 7's open 17: 588 shares
// and 4 left over, sold at bar 9's open 19 for 11172 + 4, a profit of 1176.
TEST(InvestWindowReplay, AFreshAccountOnTheLastBars) {
    SimEngine sim;
    sim.settings().TradesAllowed = 1;
    sim.setBars("2009-01-01", risingBars(10));
    const auto log = replay(sim, {5, 9}, {"01000", "00000"});
    EXPECT_EQ(sim.errors().count(), 0);
    const auto& first = log->transactions().front();
    EXPECT_EQ(first.date, sim.data().getDate(5));
    EXPECT_EQ(first.orderType, invest::OrderType::enterOut);
    EXPECT_EQ(first.price, 15.0);
    EXPECT_EQ(log->transactions().back().date, sim.data().getDate(9));
    EXPECT_EQ(log->getAcctProfit(), 1176.0);
    EXPECT_EQ(log->longTrades(), 1u);
    ASSERT_EQ(log->equityCurve().size(), 5u);
    EXPECT_EQ(log->equityCurve().front(), 10000.0);
    EXPECT_EQ(log->windowDays(), 4);

    // The same five bars as the whole series give the same replay.
    SimEngine alone;
    alone.settings().TradesAllowed = 1;
    alone.setBars("2009-01-06", {{15, 15.5}, {16, 16.5}, {17, 17.5}, {18, 18.5}, {19, 19.5}});
    const auto whole = replay(alone, qvdata::windowInUse(alone.data()), {"01000", "00000"});
    ASSERT_EQ(whole->transactions().size(), log->transactions().size());
    for (std::size_t i = 0; i < log->transactions().size(); ++i) {
        const auto& a = log->transactions()[i];
        const auto& b = whole->transactions()[i];
        EXPECT_EQ(a.date, b.date) << i;
        EXPECT_EQ(a.orderType, b.orderType) << i;
        EXPECT_EQ(a.price, b.price) << i;
        EXPECT_EQ(a.equity, b.equity) << i;
    }
    EXPECT_EQ(log->tradesVect(), whole->tradesVect());
    EXPECT_EQ(log->annualReturn(), whole->annualReturn());
}

// The numbers behind each trades-list row.
TEST(InvestWindowReplay, TradeRecordsMatchTheRows) {
    SimEngine sim;
    sim.settings().TradesAllowed = 1;
    sim.setBars("2009-01-01", risingBars(10));
    const auto log = replay(sim, {5, 9}, {"01000", "00000"});
    ASSERT_EQ(log->tradeRecords().size(), log->tradesVect().size());
    for (std::size_t i = 0; i < log->tradeRecords().size(); ++i) {
        const auto& r = log->tradeRecords()[i];
        const auto& row = log->tradesVect()[i];
        EXPECT_EQ(r.type, row[0]) << i;
        EXPECT_EQ(app::DataUtility::doubleToFixed2(r.profit), row[3]) << i;
        EXPECT_EQ(r.reason, row[4]) << i;
        EXPECT_EQ(app::DataUtility::doubleToFixed2(r.equity), row[5]) << i;
    }
    const auto& longTrade = log->tradeRecords()[1];
    EXPECT_EQ(longTrade.type, "Long");
    EXPECT_EQ(longTrade.entryDate, sim.data().getDate(7));
    EXPECT_EQ(longTrade.exitDate, sim.data().getDate(9));
    EXPECT_EQ(longTrade.profit, 1176.0);
}
