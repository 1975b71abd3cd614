#include "invest/BuyAndHold.h"

#include "SimTestSupport.h"

#include <gtest/gtest.h>

using invest_test::OpenClose;
using invest_test::SimEngine;

namespace {

// Opens 10, 11, ..., 15 and closes half a point above.
const std::vector<OpenClose> sixBars = {{10, 10.5}, {11, 11.5}, {12, 12.5}, {13, 13.5}, {14, 14.5}, {15, 15.5}};

struct Case {
    const char* name;
    bool fractional;
    double fee;     // fixed fee, 0: off
    double percent; // commission, 0: off
    qvdata::BarWindow window;
    double shares;
    double fees;
    double finalEquity;
    std::vector<double> equity;
};

} // namespace

// Balance 10000, figures worked out by hand.
TEST(InvestBuyAndHold, HandFigures) {
    const Case cases[] = {
        // 1000 shares at 10, no cash left; marked at the closes, sold at the last open 15.
        {"whole range, no fees", false, 0, 0, {0, 5}, 1000, 0, 15000, {10500, 11500, 12500, 13500, 14500, 15000}},
        // From bar 2: floor(10000 / 12) = 833 shares, 4 left over; sold at 14.
        {"a window", false, 0, 0, {2, 4}, 833, 0, 833 * 14 + 4, {833 * 12.5 + 4, 833 * 13.5 + 4, 833 * 14 + 4}},
        {"fractional shares", true, 0, 0, {2, 3}, 10000.0 / 12, 0, 10000.0 / 12 * 13, {10000.0 / 12 * 12.5, 10000.0 / 12 * 13}},
        // Entry fee 10 + 0.01 × 9990 / 1.01 = 108.910891..; floor(9891.089.. / 10) = 989 shares,
        // 1.089.. left; exit fee 0.01 × 14835 + 10 = 158.35.
        {"fee and commission", false, 10, 1, {0, 5}, 989, 10 + 99.9 / 1.01 + 158.35,
         10000 - 9890 - (10 + 99.9 / 1.01) + 14835 - 158.35,
         {}},
        // Buying and selling at one open loses the two fees.
        {"one bar", false, 10, 0, {1, 1}, 908, 20, 10000 - 20, {9980}},
    };
    for (const auto& c : cases) {
        SimEngine sim;
        sim.settings().fractionalShares = c.fractional;
        sim.settings().commFeeEnabled = c.fee > 0;
        sim.settings().commFee = c.fee;
        sim.settings().commPrcntEnabled = c.percent > 0;
        sim.settings().commPrcnt = c.percent;
        sim.setBars("2009-01-01", sixBars);
        const invest::BuyAndHold b = invest::buyAndHold(sim.config(), sim.data(), c.window);
        EXPECT_EQ(b.window, c.window) << c.name;
        EXPECT_DOUBLE_EQ(b.shares, c.shares) << c.name;
        EXPECT_NEAR(b.fees, c.fees, 1e-9) << c.name;
        EXPECT_NEAR(b.finalEquity, c.finalEquity, 1e-9) << c.name;
        EXPECT_NEAR(b.netProfit, c.finalEquity - 10000, 1e-9) << c.name;
        EXPECT_NEAR(b.totalReturn, (c.finalEquity - 10000) / 100, 1e-9) << c.name;
        EXPECT_EQ(b.buyDate, sim.data().getDate(c.window.first)) << c.name;
        EXPECT_EQ(b.sellDate, sim.data().getDate(c.window.last)) << c.name;
        ASSERT_EQ(b.equity.size(), c.window.bars()) << c.name;
        EXPECT_DOUBLE_EQ(b.equity.back(), b.finalEquity) << c.name;
        for (std::size_t k = 0; k < c.equity.size(); ++k) EXPECT_NEAR(b.equity[k], c.equity[k], 1e-9) << c.name << " " << k;
    }
}

// A balance that cannot buy one share (or a price that is not positive) buys nothing and pays
// no fee, as the account does.
TEST(InvestBuyAndHold, NothingBoughtKeepsTheBalance) {
    for (double open : {20000.0, 0.0, -1.0}) {
        SimEngine sim;
        sim.settings().commFeeEnabled = true;
        sim.settings().commFee = 5;
        sim.setBars("2009-01-01", {{open, open}, {open, open}, {open, open}});
        const invest::BuyAndHold b = invest::buyAndHold(sim.config(), sim.data(), {0, 2});
        EXPECT_EQ(b.shares, 0.0) << open;
        EXPECT_EQ(b.fees, 0.0) << open;
        EXPECT_EQ(b.netProfit, 0.0) << open;
        EXPECT_EQ(b.equity, std::vector<double>(3, 10000.0)) << open;
    }
}
