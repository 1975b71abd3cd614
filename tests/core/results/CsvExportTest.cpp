/*
 * Tests the CSV export of search results: number text first, then the trades and equity tables
 * built from a GenSnapshot. The table test replays signal lines through an Investor over two
 * windows of a simulated ten-bar series. It fills the snapshot's trade logs and buy-and-hold
 * yardstick in steps and checks the rows each part adds.
 */
#include "results/CsvExport.h"

#include "core/invest/SimTestSupport.h"
#include "genprog/GenSnapshot.h"
#include "invest/BuyAndHold.h"
#include "invest/Investor.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ResultsCsvExport, NumbersReadBackWithADot) {
    struct Case { double value; const char* text; };
    const Case cases[] = {
        {0.0, "0"}, {10000.0, "10000"}, {0.1, "0.1"}, {-21.9, "-21.9"}, {1.0 / 3, "0.3333333333333333"},
        {1e300, "1e+300"}, {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"}, {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    // Each case pins the exact text: whole numbers lose their fraction, and infinities and NaN
    // come out as plain words with no decimal point.
    for (const auto& c : cases) EXPECT_EQ(results::csvNumber(c.value), c.text) << c.text;
    // A round trip: the text must hold enough digits that parsing it gives back the identical
    // double, not just a near one.
    EXPECT_EQ(std::stod(results::csvNumber(16383.76090284286)), 16383.76090284286);
}

// Five bars of a ten-bar series held out (the window replay's hand case): a period out from the
// first held-out bar, then one long trade of 588 shares from 17 to 19.
TEST(ResultsCsvExport, TradesAndEquityOfBothParts) {
    invest_test::SimEngine sim;
    sim.settings().TradesAllowed = 1;
    sim.setBars("2009-01-01", invest_test::risingBars(10));
    // Builds a trade log limited to the window, runs the signal lines through an Investor into it,
    // then compiles the trades. The log is shared so the snapshot can keep it after the lambda
    // returns.
    const auto replay = [&](qvdata::BarWindow window, const std::vector<std::string>& lines) {
        auto log = std::make_shared<invest::TradeLog>(sim.config(), sim.errors(), sim.logger(), sim.data(), window);
        invest::Investor(sim.config(), sim.errors(), sim.logger(), sim.data(), log).processOrders(invest_test::signals(lines));
        log->compileTrades();
        return log;
    };
    genprg::GenSnapshot shot;
    // All-zero signals over bars 0 to 4 never enter, so the only trade is the Out row closed at
    // the end with equity left at the 10000 opening.
    shot.bestTradeLog = replay({0, 4}, {"00000", "00000"});
    // The buy-and-hold over the same window fills the equity table's last column; without it that
    // column stays empty.
    shot.buyAndHold = std::make_shared<invest::BuyAndHold>(invest::buyAndHold(sim.config(), sim.data(), {0, 4}));
    EXPECT_EQ(results::tradesCsv(shot), "Part,Trade Type,Entry Date,Exit Date,Profit,Reason,Equity\n"
                                         "searched,Out,2009-01-01,2009-01-05,0,Close Account,10000\n");
    // 1000 shares at 10, marked at the closes 10.5 .. 13.5, sold at the open 14.
    EXPECT_EQ(results::equityCsv(shot, sim.data()), "Date,Part,Equity,Buy and Hold\n"
                                                    "2009-01-01,searched,10000,10500\n"
                                                    "2009-01-02,searched,10000,11500\n"
                                                    "2009-01-03,searched,10000,12500\n"
                                                    "2009-01-04,searched,10000,13500\n"
                                                    "2009-01-05,searched,10000,14000\n");

    // Adding the held-out log appends rows tagged held-out after the searched ones. Its window of
    // bars 5 to 9 starts a fresh account.
    shot.outOfSampleTradeLog = replay({5, 9}, {"01000", "00000"});
    const std::string trades = results::tradesCsv(shot);
    // Profit 1176 is 588 shares times the 2 gained from 17 to 19. Equity is 10000 + 1176.
    EXPECT_NE(trades.find("\nheld-out,Long,2009-01-08,2009-01-10,1176,Close Account,11176\n"), std::string::npos) << trades;
    const std::string equity = results::equityCsv(shot, sim.data());
    // The snapshot has no held-out buy-and-hold, so the yardstick cell is left empty rather than
    // zero.
    EXPECT_NE(equity.find("\n2009-01-06,held-out,10000,\n"), std::string::npos) << "no yardstick given: empty";
    // The curve marks the last bar at the share price held, the previous close 18.5: 588 × 18.5 + 4.
    EXPECT_EQ(equity.substr(equity.rfind('\n', equity.size() - 2) + 1), "2009-01-10,held-out,10882,\n");
}
