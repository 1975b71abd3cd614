#include "indicators/ADX.h"
#include "indicators/ADXR.h"
#include "indicators/Number.h"
#include "indicators/PVData.h"
#include "indicators/SAR.h"

#include "IndicatorChecks.h"
#include "PriceSeries.h"
#include "genprog/Random.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace indicator;
using namespace testing_support;

namespace {
constexpr double nv = noValue;

// Highs and lows that only rise: minus-DM is always 0, so DX and the ADX are 100.
std::vector<Ohlc> risingBars(int n) {
    std::vector<Ohlc> bars;
    for (int i = 0; i < n; ++i) bars.push_back({10.0 + i, 11.0 + i, 9.0 + i, 10.5 + i});
    return bars;
}
} // namespace

TEST(TrendIndicators, Texts) {
    TestEngine engine;
    loadBars(engine.svc(), risingBars(5));
    struct Case { IndicatorPtr ind; std::string english, metastock; };
    const Case cases[] = {
        {std::make_shared<ADX>(engine.svc(), 14), "the 14-period ADX", "adx(14)"},
        {std::make_shared<ADXR>(engine.svc(), asGiven, 9u), "the 9-period ADXR", "adxr(9)"},
        {std::make_shared<SAR>(engine.svc(), asGiven, 0.02, 0.2),
         "the Parabolic SAR with acceleration step = 0.02 and maximum acceleration = 0.2", "sar(0.02, 0.2)"},
        {std::make_shared<SAR>(engine.svc(), asGiven, 0.07, 1.0),
         "the Parabolic SAR with acceleration step = 0.07 and maximum acceleration = 1", "sar(0.07, 1)"},
        {std::make_shared<SAR>(engine.svc(), asGiven, 0.0349, 0.555),
         "the Parabolic SAR with acceleration step = 0.03 and maximum acceleration = 0.56", "sar(0.03, 0.56)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.ind->getRepres(), c.english);
        EXPECT_EQ(c.ind->getMetaStock(), c.metastock);
    }
}

TEST(TrendIndicators, AdxAndAdxrWarmUpOnRisingBars) {
    TestEngine engine;
    loadBars(engine.svc(), risingBars(20));
    ADX adx(engine.svc(), 6);
    const auto& a = cachedResults(engine.svc(), adx);
    ASSERT_EQ(a.size(), 20u);
    EXPECT_EQ(leadingNoValues(a), 11u);
    EXPECT_EQ(countNoValues(a), 11u);
    for (std::size_t j = 11; j < 20; ++j) EXPECT_EQ(a[j], 100.0) << j;
    EXPECT_EQ(cachedLeadTime(engine.svc(), adx), 11u);

    ADXR adxr(engine.svc(), asGiven, 6u);
    const auto& r = cachedResults(engine.svc(), adxr);
    ASSERT_EQ(r.size(), 20u);
    EXPECT_EQ(leadingNoValues(r), 16u);
    for (std::size_t j = 16; j < 20; ++j) EXPECT_EQ(r[j], 100.0) << j;
    EXPECT_EQ(cachedLeadTime(engine.svc(), adxr), 16u);
}

// Bars that widen by one on both sides: up and down moves are equal, so both DMs are 0, DX and
// the ADX are 0, and every ADXR pair holds a zero (logged, no value).
TEST(TrendIndicators, EqualMovesGiveNoDirection) {
    TestEngine engine({}, false, {{"LogLevel", "1200"}});
    std::vector<Ohlc> bars;
    for (int i = 0; i < 14; ++i) bars.push_back({50, 50.0 + i, 50.0 - i, 50});
    loadBars(engine.svc(), bars);
    const auto& a = cachedResults(engine.svc(), ADX(engine.svc(), asGiven, 3u));
    for (std::size_t j = 5; j < a.size(); ++j) EXPECT_EQ(a[j], 0.0) << j;
    const auto& r = cachedResults(engine.svc(), ADXR(engine.svc(), asGiven, 3u));
    EXPECT_EQ(countNoValues(r), r.size());
    EXPECT_NE(engine.logText().find("One of the values in ADXR is zero.\n"), std::string::npos);
}

// ADX(2) over a small series by hand: TR and DMs per bar, Wilder sums from k = 2, DI and DX
// from k = 2, the first ADX at k = 3 (mean of two DX), then the smoothed ADX with rounded DIs.
TEST(TrendIndicators, AdxByHand) {
    TestEngine engine;
    // (O, H, L, C)
    loadBars(engine.svc(), {{0, 10, 8, 9}, {0, 12, 9, 11}, {0, 13, 10, 12}, {0, 12, 9, 10}, {0, 14, 11, 13}});
    // k1: up 2, down -1 -> +DM 2; TR max(3, 3, 0) = 3. Sums: TR 2 + 3 = 5, +DM 2, -DM 0.
    // k2: up 1, down -1 -> +DM 1; TR max(3, 2, 1) = 3. Wilder: TR 5 - 2.5 + 3 = 5.5, +DM 2 - 1 + 1 = 2,
    //     -DM 0. +DI 100·2/5.5 = 36.36.., -DI 0, DX 100 (sum 100).
    // k3: up -1, down 1 -> -DM 1; TR max(3, 0, 3) = 3. TR 5.5 - 2.75 + 3 = 5.75, +DM 1, -DM 1.
    //     DI equal -> DX 0 (sum 100); ADX = round(100 / 2) = 50.
    // k4: up 2, down -2 -> +DM 2; TR max(3, 4, 1) = 4. TR 5.75 - 2.875 + 4 = 6.875, +DM 0.5 + 2 = 2.5,
    //     -DM 0.5. +DI round(36.36..) = 36, -DI round(7.27..) = 7, DX round(100·29/43) = 67,
    //     ADX = round((67 + 50) / 2) = round(58.5) = 59.
    const auto& a = cachedResults(engine.svc(), ADX(engine.svc(), asGiven, 2u));
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0], nv);
    EXPECT_EQ(a[1], nv);
    EXPECT_EQ(a[2], nv);
    EXPECT_EQ(a[3], 50.0);
    EXPECT_EQ(a[4], 59.0);
}

// SAR(0.02, 0.2) by hand: long from bar 1 (EP 11, SAR 10); the stop stays under the lows; bar 4
// reverses to short at EP 13; bar 6 reverses to long at EP 8; bar 8 shows 8 + (15 − 8) × 0.04.
TEST(TrendIndicators, SarByHand) {
    TestEngine engine;
    loadBars(engine.svc(), {{0, 10, 9, 9.5}, {0, 11, 10, 10.5}, {0, 12, 11, 11.5}, {0, 13, 12, 12.5}, {0, 11, 9, 10},
                            {0, 10, 8, 9}, {0, 14, 12, 13}, {0, 15, 13, 14}, {0, 16, 14, 15}});
    SAR sar(engine.svc(), asGiven, 0.02, 0.2);
    const auto& v = cachedResults(engine.svc(), sar);
    const std::vector<double> expected = {nv, nv, 10, 10, 13, 13, 8, 8, 8 + 7 * 0.04};
    ASSERT_EQ(v.size(), expected.size());
    for (std::size_t j = 0; j < v.size(); ++j) EXPECT_DOUBLE_EQ(v[j], expected[j]) << j;
    EXPECT_EQ(cachedLeadTime(engine.svc(), sar), 0u);
    const auto compl_ = sar.pickComplm();
    EXPECT_EQ(compl_->getRepres(), "the close");
}

TEST(TrendIndicators, SarOnRisingLowsNeverReverses) {
    TestEngine engine;
    std::vector<Ohlc> bars;
    for (int i = 0; i < 40; ++i) bars.push_back({0, 20.0 + i * 0.7, 18.0 + i * 0.5, 19.0 + i * 0.6});
    loadBars(engine.svc(), bars);
    const auto& v = cachedResults(engine.svc(), SAR(engine.svc(), asGiven, 0.09, 1.0));
    for (std::size_t j = 3; j < v.size(); ++j) {
        EXPECT_LE(v[j], bars[j - 1].low) << j;
        EXPECT_LE(v[j], bars[j - 2].low) << j;
        EXPECT_LT(v[j], bars[j].low) << j << " a long stop below the bar";
    }
}

TEST(TrendIndicators, SarOverOneBarGivesOneNoValue) {
    TestEngine engine;
    loadBars(engine.svc(), {{1, 2, 0.5, 1.5}, {1, 2, 0.5, 1.5}, {1, 2, 0.5, 1.5}});
    auto& data = engine.svc().data();
    data.findDate(data.getDate(1).julian_day(), qvdata::ChangeType::start);
    data.findDate(data.getDate(1).julian_day(), qvdata::ChangeType::end);
    const auto& v = cachedResults(engine.svc(), SAR(engine.svc(), asGiven, 0.02, 0.2));
    EXPECT_EQ(v, std::vector<double>{nv});
}

TEST(TrendIndicators, SarDrawsHundredths) {
    TestEngine engine({}, false, {{"Seed", "41"}});
    loadBars(engine.svc(), risingBars(10));
    std::set<int> steps, maxima;
    for (int i = 0; i < 3000; ++i) {
        SAR sar(engine.svc());
        const double step = sar.getAccelStep() * 100, maximum = sar.getAccelMax() * 100;
        EXPECT_NEAR(step, std::round(step), 1e-9);
        EXPECT_NEAR(maximum, std::round(maximum), 1e-9);
        steps.insert(static_cast<int>(std::round(step)));
        maxima.insert(static_cast<int>(std::round(maximum)));
    }
    EXPECT_EQ(*steps.begin(), 1);
    EXPECT_EQ(*steps.rbegin(), 9);
    EXPECT_EQ(steps.size(), 9u);
    EXPECT_EQ(*maxima.begin(), 10);
    EXPECT_EQ(*maxima.rbegin(), 100);
    EXPECT_EQ(maxima.size(), 91u);

    // Clones move the step by 0.01 and the maximum by 0.1, reflected at the limits.
    const SAR edge(engine.svc(), asGiven, 0.01, 1.0);
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 400; ++i) {
        const auto copy = std::dynamic_pointer_cast<SAR>(edge.clone());
        seen.insert({static_cast<int>(std::round(copy->getAccelStep() * 100)),
                     static_cast<int>(std::round(copy->getAccelMax() * 100))});
        EXPECT_EQ(copy->getRepres(), edge.getRepres());
    }
    EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{1, 100}, {2, 100}, {1, 90}, {2, 90}}));
}

TEST(TrendIndicators, AdxGivenPeriodOutOfLimits) {
    TestEngine engine({}, false, {{"Seed", "8"}, {"LogLevel", "1200"}});
    loadBars(engine.svc(), risingBars(10));
    ADX adx(engine.svc(), 19);
    EXPECT_GE(adx.getPeriod(), 6u);
    EXPECT_LE(adx.getPeriod(), 18u);
    EXPECT_NE(engine.logText().find("In ADX constructor, input periodIn of 19 is out of limits. Reset to: " +
                                    std::to_string(adx.getPeriod()) + "\n"),
              std::string::npos);
    const auto level = std::dynamic_pointer_cast<Number>(adx.pickComplm());
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->getValue() >= 15 && level->getValue() <= 35);
}
