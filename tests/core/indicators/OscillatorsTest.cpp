/*
 * Checks the oscillator indicators RSI, STOCH, WILLR and MACD against hand-traced series, their
 * English and MetaStock texts and their lead times. It also checks how parameters and complement
 * levels are spread when drawn at random, and which values clones can move to. Each test builds a
 * TestEngine, loads bars or closes through the PriceSeries helpers, builds the indicator on that
 * engine's services and reads its results through cachedResults. Loading clears the data container
 * first, so an indicator built after a reload sees only the new series.
 */
#include "indicators/MACD.h"
#include "indicators/Number.h"
#include "indicators/RSI.h"
#include "indicators/STOCH.h"
#include "indicators/WILLR.h"

#include "IndicatorChecks.h"
#include "PriceSeries.h"
#include "genprog/Random.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

using namespace indicator;
using namespace testing_support;

namespace {
// Marker for bars that carry no value, such as the leading warm-up bars of every indicator here.
constexpr double nv = noValue;

// The size check is an ASSERT, so a length mismatch ends the test before the loop can index past
// the shorter vector. A noValue entry must match exactly. An expected NaN is tested with isnan
// because NaN never compares equal to itself. Everything else uses EXPECT_DOUBLE_EQ, which allows
// a few ULPs.
void expectSeries(const std::vector<double>& actual, const std::vector<double>& expected, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t j = 0; j < expected.size(); ++j) {
        if (expected[j] == nv)
            EXPECT_EQ(actual[j], nv) << what << " j=" << j;
        else if (std::isnan(expected[j]))
            EXPECT_TRUE(std::isnan(actual[j])) << what << " j=" << j << " got " << actual[j];
        else
            EXPECT_DOUBLE_EQ(actual[j], expected[j]) << what << " j=" << j;
    }
}

// Arithmetic sequence of n values: steps(5, 1, 1) gives 1, 2, 3, 4, 5, steps(20, 10, 0.5) ends at
// 19.5, and n = 0 gives an empty vector.
std::vector<double> steps(std::size_t n, double from, double by) {
    std::vector<double> v;
    for (std::size_t i = 0; i < n; ++i) v.push_back(from + by * static_cast<double>(i));
    return v;
}
} // namespace

// The MACD is built from the services alone, with no periods passed, and its texts carry no
// parameters.
TEST(Oscillators, Texts) {
    TestEngine engine;
    loadCloses(engine.svc(), steps(5, 1, 1));
    struct Case { IndicatorPtr ind; std::string english, metastock; };
    const Case cases[] = {
        {std::make_shared<RSI>(engine.svc(), asGiven, 14u), "the 14-period Relative Strength Index", "rsi(14)"},
        {std::make_shared<STOCH>(engine.svc(), asGiven, 5u, 3u), "the Stochastic with %K Period = 5, %K Smoothing = 3",
         "stoch(5, 3)"},
        {std::make_shared<WILLR>(engine.svc(), asGiven, 10u), "the 10-period Williams %R", "willr(10)"},
        {std::make_shared<MACD>(engine.svc()), "the MACD", "macd()"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.ind->getRepres(), c.english);
        EXPECT_EQ(c.ind->getMetaStock(), c.metastock);
    }
}

// Closes 10, 11, 10, 12, 12 with P = 2: first mean gain and loss 0.5 each (50), then
// G = 0.5 − 0.25 + 1 = 1.25, L = 0.25 (83.33...), then 0.625 and 0.125 (83.33...).
TEST(Oscillators, RsiByHand) {
    struct Case { std::vector<double> closes; unsigned period; std::vector<double> expected; };
    const double nan = std::nan("");
    // Case 2 only rises, so there is no loss and every value is 100. Case 3 is flat, so both
    // averages are 0 and the values are NaN. Case 4 has 3 bars, fewer than the period of 5, so
    // there are no values. The first value always sits at index period.
    const Case cases[] = {
        {{10, 11, 10, 12, 12}, 2, {nv, nv, 50, 100 * 1.25 / 1.5, 100 * 0.625 / 0.75}},
        {steps(20, 10, 0.5), 14, {nv, nv, nv, nv, nv, nv, nv, nv, nv, nv, nv, nv, nv, nv, 100, 100, 100, 100, 100, 100}},
        {std::vector<double>(6, 7.0), 3, {nv, nv, nv, nan, nan, nan}},
        {steps(3, 10, 1), 5, {nv, nv, nv}},
    };
    for (const auto& c : cases) {
        TestEngine engine;
        loadCloses(engine.svc(), c.closes);
        RSI rsi(engine.svc(), asGiven, c.period);
        expectSeries(cachedResults(engine.svc(), rsi), c.expected, "RSI " + std::to_string(c.period));
        // The lead time is period − 1, not the index of the first value: 13 for period 14 while
        // the first value is at index 14. The same holds when the series is too short to give any
        // value.
        EXPECT_EQ(cachedLeadTime(engine.svc(), rsi), c.period - 1);
    }
}

// WILLR 3 over bars (H, L, C): values (HH − C) / (HH − LL) × −100.
TEST(Oscillators, WillrByHand) {
    const double nan = std::nan("");
    TestEngine engine;
    // Bars are (open, high, low, close); the open of 0 is not used by WILLR.
    loadBars(engine.svc(), {{0, 10, 8, 9}, {0, 12, 9, 12}, {0, 11, 7, 7}, {0, 11, 9, 10}, {0, 10, 10, 10},
                            {0, 10, 10, 10}, {0, 10, 10, 10}});
    WILLR willr(engine.svc(), asGiven, 3u);
    // Bar 2: HH 12, LL 7, close 7 -> -100; bar 3: HH 12, LL 7, close 10 -> -40; bar 4: HH 11,
    // LL 7, close 10 -> -25; bar 5: HH 11, LL 9 -> -50; bar 6: a flat window -> NaN.
    expectSeries(cachedResults(engine.svc(), willr), {nv, nv, -100, -40, -25, -50, nan}, "WILLR 3");
    EXPECT_EQ(cachedLeadTime(engine.svc(), willr), 2u);

    // Each close equals its bar's high, which is also the window high in this rising series, so HH
    // − C is 0 and the result is 0. EXPECT_EQ would also accept −0.0, since 0.0 == −0.0.
    loadBars(engine.svc(), {{0, 10, 8, 10}, {0, 11, 9, 11}, {0, 12, 10, 12}, {0, 13, 11, 13}});
    const auto& atHigh = cachedResults(engine.svc(), WILLR(engine.svc(), asGiven, 2u));
    EXPECT_EQ(atHigh[1], 0.0);
    EXPECT_EQ(atHigh[3], 0.0);
}

// STOCH: pairs (close − LL, HH − LL) of the K-bar window are collected from bar s + K + 1 on;
// the first value (bar s + K + S) sums the last S of them.
TEST(Oscillators, StochByHand) {
    TestEngine engine;
    loadBars(engine.svc(), {{0, 10, 8, 9}, {0, 12, 9, 12}, {0, 11, 7, 7}, {0, 11, 9, 10}, {0, 13, 10, 12},
                            {0, 12, 8, 8}, {0, 10, 9, 9}, {0, 14, 9, 14}});
    // With K = 3 and S = 2 the first value is at bar 5 and sums the pairs of bars 4 and 5: 100·(5
    // + 0)/(6 + 5). Bar 6 gives 100·(0 + 1)/(5 + 5) and bar 7 gives 100·(1 + 6)/(5 + 6). The lead
    // time is K + S = 5.
    STOCH stoch(engine.svc(), asGiven, 3u, 2u);
    // Bar 4: window 2..4, HH 13, LL 7, pair (5, 6); bar 5: window 3..5, HH 13, LL 8, (0, 5);
    // bar 6: window 4..6, HH 13, LL 8, (1, 5); bar 7: window 5..7, HH 14, LL 8, (6, 6).
    expectSeries(cachedResults(engine.svc(), stoch),
                 {nv, nv, nv, nv, nv, 100 * 5.0 / 11, 100 * 1.0 / 10, 100 * 7.0 / 11}, "STOCH 3 2");
    EXPECT_EQ(cachedLeadTime(engine.svc(), stoch), 5u);

    std::vector<Ohlc> rising;
    // High 10 + i and low 5 + i with the close at the high, so the close is always the window high
    // and every value is 100.
    for (int i = 0; i < 10; ++i) rising.push_back({0, 10.0 + i, 5.0 + i, 10.0 + i});
    loadBars(engine.svc(), rising);
    const auto& v = cachedResults(engine.svc(), STOCH(engine.svc(), asGiven, 4u, 1u));
    EXPECT_EQ(leadingNoValues(v), 5u) << "K = 4, S = 1: the first value belongs to bar s + 5";
    for (std::size_t j = 5; j < v.size(); ++j) EXPECT_EQ(v[j], 100.0);

    // Flat closes make HH − LL zero. STOCH then gives 0, while WILLR gives NaN for the same case.
    loadCloses(engine.svc(), std::vector<double>(8, 5.0));
    const auto& flat = cachedResults(engine.svc(), STOCH(engine.svc(), asGiven, 4u, 2u));
    EXPECT_EQ(flat.back(), 0.0) << "a window without range gives 0";
}

TEST(Oscillators, StochDrawsAndMoves) {
    // A fixed seed makes the drawn parameters repeatable.
    TestEngine engine({}, false, {{"Seed", "23"}});
    loadCloses(engine.svc(), steps(30, 10, 1));
    std::map<unsigned, int> kPer, kSmth;
    const int n = 6000;
    for (int i = 0; i < n; ++i) {
        STOCH s(engine.svc());
        ++kPer[s.getKPer()];
        ++kSmth[s.getKSmth()];
    }
    // kPer is drawn from 4..14, and each end is expected half as often as an inner value: 2·0.05 +
    // 9·0.1 = 1.
    for (unsigned k = 4; k <= 14; ++k) EXPECT_NEAR(kPer[k] / double(n), (k == 4 || k == 14) ? 0.05 : 0.1, 0.02) << k;
    // kSmth is drawn from 1..4 with the same half weight at the ends: 2·(1/6) + 2·(1/3) = 1.
    for (unsigned k = 1; k <= 4; ++k) EXPECT_NEAR(kSmth[k] / double(n), (k == 1 || k == 4) ? 1.0 / 6 : 1.0 / 3, 0.03) << k;
    EXPECT_EQ(kPer.size(), 11u);
    EXPECT_EQ(kSmth.size(), 4u);

    const STOCH low(engine.svc(), asGiven, 4u, 1u);
    std::set<std::pair<unsigned, unsigned>> seen;
    for (int i = 0; i < 400; ++i) {
        const auto copy = std::dynamic_pointer_cast<STOCH>(low.clone());
        seen.insert({copy->getKPer(), copy->getKSmth()});
        EXPECT_EQ(copy->getRepres(), low.getRepres());
    }
    // From (4, 1), clones reach only the four pairs in which each parameter stays or grows by one,
    // so a move below 4 or below 1 lands back inside the range.
    EXPECT_EQ(seen, (std::set<std::pair<unsigned, unsigned>>{{4, 1}, {4, 2}, {5, 1}, {5, 2}}))
        << "moves below the limits are reflected";
}

// MACD against the two exponential averages computed here (alpha 0.075 and 0.15 from the first
// close), rounded to 4 decimals with halves away from zero.
TEST(Oscillators, MacdFromItsAverages) {
    TestEngine engine({}, false, {{"Seed", "2"}});
    std::vector<double> closes;
    for (int i = 0; i < 60; ++i) closes.push_back(50 + 10 * std::sin(i / 5.0) + 0.37 * i);
    loadCloses(engine.svc(), closes);
    auto& rng = engine.svc().random();
    // Compares the draw count before and after construction to show that a default MACD takes
    // nothing from the random generator.
    const auto before = rng.drawCount();
    MACD macd(engine.svc());
    EXPECT_EQ(rng.drawCount(), before);
    const auto& v = cachedResults(engine.svc(), macd);
    EXPECT_EQ(cachedLeadTime(engine.svc(), macd), 25u);
    EXPECT_EQ(leadingNoValues(v), 26u);
    double slow = closes[0], fast = closes[0];
    for (std::size_t j = 1; j < closes.size(); ++j) {
        slow += (closes[j] - slow) * 0.075;
        fast += (closes[j] - fast) * 0.15;
        // The reference averages start at the first close and update from bar 1. They are compared
        // only from bar 26, where the MACD's values begin.
        if (j < 26) continue;
        const double d = fast - slow;
        // Rounds to 4 decimals, halves away from zero: 0.12345 gives floor(1234.5 + 0.5)/10000 =
        // 0.1235, and −0.12345 gives ceil(−1234.5 − 0.5)/10000 = −0.1235.
        const double rounded = d >= 0 ? std::floor(d * 10000 + 0.5) / 10000 : std::ceil(d * 10000 - 0.5) / 10000;
        EXPECT_DOUBLE_EQ(v[j], rounded) << j;
    }
    // Computing the MACD leaves both of its exponential averages in the results store under their
    // English texts.
    EXPECT_TRUE(engine.svc().indctrResults().hasResults("the 26-period Exponential Moving Average of the close"));
    EXPECT_TRUE(engine.svc().indctrResults().hasResults("the 12-period Exponential Moving Average of the close"));
    const auto level = macd.pickComplm();
    EXPECT_EQ(level->getRepres(), "0");
}

TEST(Oscillators, ComplementLevels) {
    struct Case { std::string name; std::function<IndicatorPtr(app::Services&)> make; std::set<int> allowed; };
    std::set<int> fiveTo95, minus95ToMinus10;
    for (int v = 5; v <= 95; v += 5) fiveTo95.insert(v);
    for (int v = -95; v <= -10; v += 5) minus95ToMinus10.insert(v);
    const Case cases[] = {
        {"RSI", [](app::Services& s) { return std::make_shared<RSI>(s, asGiven, 14u); }, fiveTo95},
        {"STOCH", [](app::Services& s) { return std::make_shared<STOCH>(s, asGiven, 5u, 2u); }, fiveTo95},
        {"WILLR", [](app::Services& s) { return std::make_shared<WILLR>(s, asGiven, 10u); }, minus95ToMinus10},
    };
    for (const auto& c : cases) {
        TestEngine engine({}, false, {{"Seed", "31"}});
        loadCloses(engine.svc(), steps(30, 10, 1));
        const auto ind = c.make(engine.svc());
        std::map<int, int> seen;
        const int n = 7200;
        // Each level comes back as a Number. The cast to int is exact because the levels are
        // multiples of 5.
        for (int i = 0; i < n; ++i) ++seen[static_cast<int>(std::dynamic_pointer_cast<Number>(ind->pickComplm())->getValue())];
        std::set<int> keys;
        for (const auto& [k, count] : seen) keys.insert(k);
        EXPECT_EQ(keys, c.allowed) << c.name;
        // For WILLR, −95 is expected at half the share of the middle level −50, and −10 at one and
        // a half times it.
        if (c.name == "WILLR") {
            EXPECT_NEAR(seen[-95] / double(n), 1.0 / 36, 0.01);
            EXPECT_NEAR(seen[-10] / double(n), 1.0 / 12, 0.015);
            EXPECT_NEAR(seen[-50] / double(n), 1.0 / 18, 0.012);
        } else {
            EXPECT_NEAR(seen[5] / double(n), 1.0 / 36, 0.01) << c.name;
            EXPECT_NEAR(seen[50] / double(n), 1.0 / 18, 0.012) << c.name;
        }
    }
}
