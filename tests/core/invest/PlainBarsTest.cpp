// A replay whose trade log keeps only the count of bars without an order passes runs of such
// bars in one go; it must end exactly as a replay that records every bar.
#include "invest/Investor.h"

#include "SimTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

using invest_test::OpenClose;
using invest_test::SimEngine;

namespace {

// A random walk from 20 with daily moves up to 6 %; `crash` sends the closes of bars 150 to 159
// to 0 and below (a long priced at zero must go).
std::vector<OpenClose> walk(std::size_t bars, unsigned seed, bool crash) {
    // A fixed seed makes every call with the same arguments return the same walk, so the two
    // replays of a pair see identical bars.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> move(-0.06, 0.06);
    std::vector<OpenClose> out;
    double price = 20.0;
    for (std::size_t i = 0; i < bars; ++i) {
        const double open = price;
        // The price is updated before the crash test, so the walk goes on underneath the crash and
        // the bar after bar 159 opens at the walk's price, not at the crashed close.
        price *= 1.0 + move(rng);
        // During a crash the close alternates between 0 on even bars and -1 on odd bars.
        out.push_back({open, crash && i >= 150 && i < 160 ? 0.0 - static_cast<double>(i % 2) : price});
    }
    return out;
}

// One generator is drawn from vector by vector, so the same arguments give the same signals, while
// a different count or length changes every later bit.
std::vector<invest::SignalVector> randomSignals(std::size_t count, std::size_t bars, double density, unsigned seed) {
    std::mt19937 rng(seed);
    std::bernoulli_distribution bit(density);
    // Each SignalVector holds one flag per bar in use, in the same form that signals() in the
    // support header builds from text.
    std::vector<invest::SignalVector> out(count, invest::SignalVector(bars));
    for (auto& v : out)
        for (std::size_t k = 0; k < bars; ++k) v[k] = bit(rng);
    return out;
}

// The log is held by shared_ptr, so its figures stay readable after the Investor in replay has
// gone out of scope.
struct Outcome {
    double ratio;
    std::shared_ptr<invest::TradeLog> log;
};

Outcome replay(SimEngine& sim, qvdata::BarWindow window, const std::vector<invest::SignalVector>& signals,
               bool countOnly) {
    // A fresh log bound to the window for each replay, so the two replays of a pair share nothing
    // but the engine and its data.
    auto log = std::make_shared<invest::TradeLog>(sim.config(), sim.errors(), sim.logger(), sim.data(), window);
    // Counting is switched off before the Investor receives the log; the calling test checks that
    // no transactions are kept then.
    if (countOnly) log->analyzeWhileRecording(false);
    invest::Investor investor(sim.config(), sim.errors(), sim.logger(), sim.data(), log);
    const double ratio = investor.processOrders(signals);
    return {ratio, log};
}

// Bit for bit, so that two NaNs or two infinities of the same kind compare equal.
std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// Every figure is compared bit for bit, so even rounding differences between the two ways of
// passing bars fail the test.
void expectSameOutcome(const Outcome& a, const Outcome& b, const std::string& where) {
    const invest::TradeLog& x = *a.log;
    const invest::TradeLog& y = *b.log;
    EXPECT_EQ(bits(a.ratio), bits(b.ratio)) << where;
    // The row order gives the index printed as "figure i" when a comparison fails.
    const double doubles[][2] = {
        {x.getAcctProfit(), y.getAcctProfit()},       {x.profitFromTrades(), y.profitFromTrades()},
        {x.maxDrawdown(), y.maxDrawdown()},           {x.alternateProfit(), y.alternateProfit()},
        {x.totalReturn(), y.totalReturn()},           {x.annualReturn(), y.annualReturn()},
        {x.downsideRatio(), y.downsideRatio()},       {x.riskRatio(), y.riskRatio()},
        {x.totalTradeProfits(), y.totalTradeProfits()}, {x.totalTradeLosses(), y.totalTradeLosses()},
        {x.totalFees(), y.totalFees()},               {x.standardDeviation(), y.standardDeviation()},
        {x.downsideDeviation(), y.downsideDeviation()},
    };
    for (std::size_t i = 0; i < std::size(doubles); ++i)
        EXPECT_EQ(bits(doubles[i][0]), bits(doubles[i][1])) << where << ", figure " << i;
    EXPECT_EQ(x.maxDrawdownDate(), y.maxDrawdownDate()) << where;
    // The trade counters and the longest losing run must match exactly, as must the days in the
    // market and the caution text below.
    const unsigned counts[][2] = {
        {x.longTrades(), y.longTrades()},   {x.shortTrades(), y.shortTrades()},
        {x.winningLong(), y.winningLong()}, {x.losingLong(), y.losingLong()},
        {x.winningShort(), y.winningShort()}, {x.losingShort(), y.losingShort()},
        {x.maxConsecutiveLosses(), y.maxConsecutiveLosses()},
    };
    for (std::size_t i = 0; i < std::size(counts); ++i) EXPECT_EQ(counts[i][0], counts[i][1]) << where << ", count " << i;
    EXPECT_EQ(x.timeInMarket(), y.timeInMarket()) << where;
    EXPECT_EQ(x.cautions(), y.cautions()) << where;
}

// apply runs after the trades type is set and may change any other setting; captureless lambdas
// convert to this function pointer.
struct Setting {
    const char* name;
    int tradesAllowed;
    bool crash;
    void (*apply)(app::UserSettings&);
};

} // namespace

// Every trades type, signals from sparse to dense, a whole range and a part of it, with fees,
// interest, margins, vetoed shorts, failed maintenance, longs priced at zero and a negative
// balance that ends the run.
TEST(InvestPlainBars, PassingPlainBarsEndsAsRecordingEveryBar) {
    const Setting settings[] = {
        {"plain", 0, false, [](app::UserSettings&) {}},
        {"fees, interest, fractional shares", 0, false,
         [](app::UserSettings& s) {
             s.commFeeEnabled = true;
             s.commFee = 9.95;
             s.commPrcntEnabled = true;
             s.commPrcnt = 0.5;
             s.annualInt = 4.0;
             s.fractionalShares = true;
         }},
        {"vetoed shorts and short maintenance", 0, false,
         [](app::UserSettings& s) {
             s.minimumShort = 19.0;
             s.maintenancePrice = 18.0;
             s.maintPercent = 95.0;
             s.shortMargPrcnt = 60.0;
         }},
        {"longs priced at zero", 1, true, [](app::UserSettings&) {}},
        {"margin loan to a negative balance", 0, true, [](app::UserSettings& s) { s.longMargPrcnt = 40.0; }},
        {"shorts only", 2, false, [](app::UserSettings& s) { s.maintPercent = 80.0; }},
    };
    // 400 bars, so the crash on bars 150 to 159 falls inside both the full window and the 130 to
    // 390 one.
    const std::size_t bars = 400;
    for (const Setting& setting : settings) {
        SimEngine sim;
        sim.settings().TradesAllowed = setting.tradesAllowed;
        setting.apply(sim.settings());
        sim.setBars("2009-01-01", walk(bars, 7, setting.crash));
        // Four rule lines when both sides are traded and two for long or short only.
        const std::size_t rules = setting.tradesAllowed == 0 ? 4 : 2;
        for (const qvdata::BarWindow window : {qvdata::BarWindow{0, bars - 1}, qvdata::BarWindow{130, 390}}) {
            for (const double density : {0.01, 0.08, 0.3, 0.7}) {
                for (unsigned seed = 1; seed <= 3; ++seed) {
                    // Signals are sized to the window's bar count, not to the data, since one flag
                    // stands for each bar in use.
                    const auto signals = randomSignals(rules, window.bars(), density, seed);
                    const std::string where = std::string(setting.name) + ", bars " + std::to_string(window.first) +
                                              "-" + std::to_string(window.last) + ", density " +
                                              std::to_string(density) + ", seed " + std::to_string(seed);
                    // The same engine, window and signals feed both replays; only the recording
                    // mode differs.
                    const Outcome recorded = replay(sim, window, signals, false);
                    const Outcome counted = replay(sim, window, signals, true);
                    // ASSERT stops the test at once, because an empty recorded log would make the
                    // comparison prove nothing.
                    ASSERT_FALSE(recorded.log->transactions().empty()) << where;
                    EXPECT_TRUE(counted.log->transactions().empty()) << where;
                    expectSameOutcome(recorded, counted, where);
                }
            }
        }
    }
}

// The runs the settings above are meant to reach do happen, so the comparison covers them.
TEST(InvestPlainBars, TheSettingsReachTheirRareOutcomes) {
    // Long only over the crashing walk with sparse signals.
    SimEngine sim;
    sim.settings().TradesAllowed = 1;
    sim.setBars("2009-01-01", walk(400, 7, true));
    const auto priced = replay(sim, {0, 399}, randomSignals(2, 400, 0.01, 1), true);
    // Either flag is accepted, since the test only needs one of the crash outcomes to occur.
    EXPECT_TRUE(priced.log->sharePriceZero() || priced.log->balanceBelowZero());

    // The same short settings as the "vetoed shorts and short maintenance" case above, over the
    // walk without a crash.
    SimEngine shorts;
    shorts.settings().TradesAllowed = 0;
    // The walk starts at 20, so a minimum short price of 19 is crossed often enough for shorts to
    // be refused.
    shorts.settings().minimumShort = 19.0;
    shorts.settings().maintenancePrice = 18.0;
    shorts.settings().maintPercent = 95.0;
    shorts.settings().shortMargPrcnt = 60.0;
    shorts.setBars("2009-01-01", walk(400, 7, false));
    bool vetoed = false;
    bool maintenance = false;
    // Each flag only needs to be reached by one of the three seeds that the comparison test also
    // uses.
    for (unsigned seed = 1; seed <= 3; ++seed) {
        const auto outcome = replay(shorts, {0, 399}, randomSignals(4, 400, 0.08, seed), true);
        vetoed = vetoed || outcome.log->shortRefused();
        maintenance = maintenance || outcome.log->maintenanceMarginNotMet() || outcome.log->belowMaintenancePrice();
    }
    EXPECT_TRUE(vetoed);
    EXPECT_TRUE(maintenance);
}
