/*
 * Tests the four moving averages over closes loaded into a TestEngine. It checks warm-up lengths
 * and lead times, values worked by hand on a doubling series, English and MetaStock texts, EMA's
 * alpha and period, and the draws of the random constructor. It also checks the redraw and log
 * line for an out-of-limit period, the share of each complement kind, and TMA's weighted sum to
 * the bit. The averages map builds each class with asGiven, so a test gets exactly the period it
 * passes, even values such as 2 or 3 below the drawn range.
 */
#include "indicators/EMA.h"
#include "indicators/PVData.h"
#include "indicators/SMA.h"
#include "indicators/TMA.h"
#include "indicators/WMA.h"

#include "IndicatorChecks.h"
#include "PriceSeries.h"
#include "genprog/Random.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

using namespace indicator;
using namespace testing_support;

namespace {
const qvdata::ElemType closeElem{'C', "close"};
const qvdata::ElemType openElem{'O', "open"};
// Short name for the marker of a bar with no value.
constexpr double nv = noValue;

using Make = std::function<IndicatorPtr(app::Services&, unsigned)>;
const std::map<std::string, Make> averages = {
    {"SMA", [](app::Services& s, unsigned p) { return std::make_shared<SMA>(s, asGiven, p, closeElem); }},
    {"EMA", [](app::Services& s, unsigned p) { return std::make_shared<EMA>(s, asGiven, closeElem, p); }},
    {"WMA", [](app::Services& s, unsigned p) { return std::make_shared<WMA>(s, asGiven, p, closeElem); }},
    {"TMA", [](app::Services& s, unsigned p) { return std::make_shared<TMA>(s, asGiven, p, closeElem); }},
};
} // namespace

TEST(MovingAverages, WarmUpLengthsAndLeadTimes) {
    struct Case { std::string cls; std::size_t bars; unsigned period; std::size_t noValues; };
    const Case cases[] = {
        {"SMA", 10, 5, 4}, {"WMA", 10, 5, 4}, {"EMA", 10, 5, 5}, {"TMA", 10, 5, 4},
        // A range shorter than the period: only no-value elements.
        {"SMA", 3, 5, 3}, {"WMA", 3, 5, 3}, {"EMA", 3, 5, 3}, {"TMA", 3, 5, 3},
        {"SMA", 1, 200, 1}, {"EMA", 1, 200, 1},
    };
    for (const auto& c : cases) {
        TestEngine engine;
        loadCloses(engine.svc(), std::vector<double>(c.bars, 8.0));
        const auto ind = averages.at(c.cls)(engine.svc(), c.period);
        const auto& v = cachedResults(engine.svc(), *ind);
        SCOPED_TRACE(c.cls + " P=" + std::to_string(c.period) + " bars=" + std::to_string(c.bars));
        ASSERT_EQ(v.size(), c.bars);
        EXPECT_EQ(leadingNoValues(v), c.noValues);
        EXPECT_EQ(countNoValues(v), c.noValues);
        // The lead time is period − 1 even when the range is shorter than the period.
        EXPECT_EQ(cachedLeadTime(engine.svc(), *ind), c.period - 1);
        // A constant series of 8.0 must average to 8.0 in every class once the warm-up is over.
        for (std::size_t j = c.noValues; j < v.size(); ++j) EXPECT_DOUBLE_EQ(v[j], 8.0) << "constant in, constant out";
    }
}

// Closes 1, 2, 4, 8, 16 by hand: SMA(3) = 7/3, 14/3, 28/3; WMA(3) = (1·x0 + 2·x1 + 3·x2) / 6;
// EMA(3) with alpha 0.5 from 1: 1.5, 2.75, 5.375, 10.6875 (first value at bar 3);
// TMA(3) weights 1.5, 3, 1.5 (sum 6) on newest, middle, oldest.
TEST(MovingAverages, SmallSeriesByHand) {
    struct Case { std::string cls; unsigned period; std::vector<double> expected; };
    const Case cases[] = {
        {"SMA", 3, {nv, nv, 7.0 / 3, 14.0 / 3, 28.0 / 3}},
        {"WMA", 3, {nv, nv, 17.0 / 6, 34.0 / 6, 68.0 / 6}},
        {"WMA", 2, {nv, 5.0 / 3, 10.0 / 3, 20.0 / 3, 40.0 / 3}},
        {"EMA", 3, {nv, nv, nv, 5.375, 10.6875}},
        {"TMA", 3, {nv, nv, 2.25, 4.5, 9.0}},
        {"TMA", 4, {nv, nv, nv, (1.6 * 8 + 3.2 * 4 + 3.2 * 2 + 1.6 * 1) / 9.6, (1.6 * 16 + 3.2 * 8 + 3.2 * 4 + 1.6 * 2) / 9.6}},
    };
    for (const auto& c : cases) {
        TestEngine engine;
        loadCloses(engine.svc(), {1, 2, 4, 8, 16});
        const auto& v = cachedResults(engine.svc(), *averages.at(c.cls)(engine.svc(), c.period));
        ASSERT_EQ(v.size(), c.expected.size());
        for (std::size_t j = 0; j < v.size(); ++j) {
            // noValue markers are compared exactly; real values use DOUBLE_EQ's few-ULP tolerance.
            if (c.expected[j] == nv)
                EXPECT_EQ(v[j], nv) << c.cls << c.period << " j=" << j;
            else
                EXPECT_DOUBLE_EQ(v[j], c.expected[j]) << c.cls << c.period << " j=" << j;
        }
    }
}

TEST(MovingAverages, Texts) {
    struct Case { IndicatorPtr (*make)(app::Services&); std::string english, metastock; };
    const Case cases[] = {
        {[](app::Services& s) -> IndicatorPtr { return std::make_shared<SMA>(s, 20, closeElem); },
         "the 20-period Simple Moving Average of the close", "mov(close, 20, SIMPLE)"},
        {[](app::Services& s) -> IndicatorPtr { return std::make_shared<EMA>(s, openElem, 200); },
         "the 200-period Exponential Moving Average of the open", "mov(open, 200, EXPONENTIAL)"},
        {[](app::Services& s) -> IndicatorPtr { return std::make_shared<WMA>(s, 15, qvdata::ElemType('H', "high")); },
         "the 15-period Weighted Moving Average of the high", "mov(high, 15, WEIGHTED)"},
        {[](app::Services& s) -> IndicatorPtr { return std::make_shared<TMA>(s, 35, qvdata::ElemType('L', "low")); },
         "the 35-period Triangular Moving Average of the low", "mov(low, 35, TRIANGULAR)"},
        {[](app::Services& s) -> IndicatorPtr { return std::make_shared<EMA>(s, closeElem, EMA::Alpha{0.075}); },
         "the 26-period Exponential Moving Average of the close", "mov(close, 26, EXPONENTIAL)"},
    };
    TestEngine engine;
    loadCloses(engine.svc(), {1, 2, 3});
    for (const auto& c : cases) {
        const auto ind = c.make(engine.svc());
        EXPECT_EQ(ind->getRepres(), c.english);
        // For the averages the representation and the English text are the same string.
        EXPECT_EQ(ind->getEnglish(), c.english);
        EXPECT_EQ(ind->getMetaStock(), c.metastock);
    }
}

TEST(MovingAverages, EmaFromAlphaKeepsItsAlpha) {
    TestEngine engine;
    loadCloses(engine.svc(), {1, 2, 3});
    // The given alpha is kept exactly. In these cases the period is 2/alpha − 1 rounded to the
    // nearest whole number: 0.075 gives 25.67 → 26, 0.15 gives 12.33 → 12, and 2/21 gives exactly
    // 20.
    for (auto [alpha, period] : {std::pair{0.075, 26u}, {0.15, 12u}, {2.0 / 21, 20u}}) {
        EMA ema(engine.svc(), closeElem, EMA::Alpha{alpha});
        EXPECT_EQ(ema.getAlpha(), alpha);
        EXPECT_EQ(ema.getPeriod(), period);
    }
    // Built from a period, alpha is 2/(period + 1), so 9 gives 0.2.
    EXPECT_DOUBLE_EQ(EMA(engine.svc(), closeElem, 9).getAlpha(), 0.2);
}

TEST(MovingAverages, RandomConstructorDrawsPeriodThenElement) {
    TestEngine engine({}, false, {{"Seed", "7"}});
    loadCloses(engine.svc(), std::vector<double>(30, 3.0));
    auto& rng = engine.svc().random();
    app::Logger logger;
    // A second Random with the same seed replays the engine's stream, so its draws predict the
    // period and element each constructor picks.
    genprg::Random replay(7u, logger);
    for (int i = 0; i < 200; ++i) {
        const auto before = rng.drawCount();
        SMA sma(engine.svc());
        EXPECT_EQ(rng.drawCount() - before, 2u);
        // The period is drawn first, then the element index 0..3 in open, high, low, close order.
        // The period is a multiple of 5, as checked below.
        const int period = replay.getRandomInt(2, 200, 5);
        const char* names[] = {"open", "high", "low", "close"};
        const std::string name = names[replay.getRandomInt(0, 3)];
        EXPECT_EQ(sma.getPeriod(), static_cast<unsigned>(period));
        EXPECT_EQ(period % 5, 0);
        EXPECT_EQ(sma.getRepres(), "the " + std::to_string(period) + "-period Simple Moving Average of the " + name);
    }
}

TEST(MovingAverages, OutOfLimitPeriodIsRedrawnAndLogged) {
    struct Case { int given; std::string cls; };
    const Case cases[] = {{1, "SMA"}, {201, "SMA"}, {1, "EMA"}, {0, "WMA"}, {250, "TMA"}};
    for (const auto& c : cases) {
        TestEngine engine({}, false, {{"Seed", "3"}, {"LogLevel", "1200"}});
        loadCloses(engine.svc(), std::vector<double>(10, 3.0));
        IndicatorPtr ind;
        if (c.cls == "SMA") ind = std::make_shared<SMA>(engine.svc(), c.given, closeElem);
        if (c.cls == "EMA") ind = std::make_shared<EMA>(engine.svc(), closeElem, c.given);
        if (c.cls == "WMA") ind = std::make_shared<WMA>(engine.svc(), c.given, closeElem);
        if (c.cls == "TMA") ind = std::make_shared<TMA>(engine.svc(), c.given, closeElem);
        const unsigned p = ind->getPeriod();
        // The redrawn period lies on the grid of multiples of 5 from 5 to 200.
        EXPECT_TRUE(p >= 5 && p <= 200 && p % 5 == 0) << p;
        // The log must name the class, the given period and the redrawn one in this exact line.
        EXPECT_NE(engine.logText().find("In " + c.cls + " constructor, input periodIn of " + std::to_string(c.given) +
                                        " is out of limits. Reset to: " + std::to_string(p) + "\n"),
                  std::string::npos)
            << engine.logText();
    }
}

TEST(MovingAverages, ComplementsFollowTheirProbabilities) {
    struct Case { std::string cls; std::map<std::string, double> expected; };
    const Case cases[] = {
        {"SMA", {{"EMA", 0.25}, {"SMA", 0.5}, {"PRICE", 0.25}}},
        {"EMA", {{"EMA", 0.5}, {"PRICE", 0.5}}},
        {"WMA", {{"EMA", 0.125}, {"SMA", 0.25}, {"TMA", 0.25}, {"WMA", 0.25}, {"PRICE", 0.125}}},
        {"TMA", {{"EMA", 1.0 / 6}, {"SMA", 1.0 / 3}, {"TMA", 1.0 / 3}, {"PRICE", 1.0 / 6}}},
    };
    // 4000 draws give a standard error of about 0.007 for p = 0.25, well inside the 0.03
    // tolerance.
    const int draws = 4000;
    for (const auto& c : cases) {
        TestEngine engine({}, false, {{"Seed", "11"}});
        loadCloses(engine.svc(), {1, 2, 3, 4});
        const auto source = averages.at(c.cls)(engine.svc(), 10);
        std::map<std::string, int> counts;
        for (int i = 0; i < draws; ++i) {
            const auto compl_ = source->pickComplm();
            ASSERT_TRUE(compl_);
            std::string kind = std::dynamic_pointer_cast<SMA>(compl_)   ? "SMA"
                               : std::dynamic_pointer_cast<EMA>(compl_) ? "EMA"
                               : std::dynamic_pointer_cast<WMA>(compl_) ? "WMA"
                               : std::dynamic_pointer_cast<TMA>(compl_) ? "TMA"
                               : std::dynamic_pointer_cast<PVData>(compl_) ? "PRICE"
                                                                            : "?";
            if (kind == "PRICE") {
                // A price complement takes the source's element, here the close.
                EXPECT_EQ(compl_->getRepres(), "the close");
            }
            ++counts[kind];
        }
        for (const auto& [kind, p] : c.expected)
            EXPECT_NEAR(counts[kind] / double(draws), p, 0.03) << c.cls << " -> " << kind;
        int total = 0;
        // Kinds outside the expected list, "?" included, are left out of the total, so it falls
        // short of draws if any appear.
        for (const auto& [kind, n] : counts) total += c.expected.count(kind) ? n : 0;
        EXPECT_EQ(total, draws) << c.cls << " gave a complement outside its list";
    }
}

// TMA sums each bar's window newest bar first; every period it can draw gives that sum to the
// bit, on irregular prices and on series shorter than the window.
TEST(MovingAverages, TmaAddsEachWindowNewestFirst) {
    std::vector<double> closes;
    // Irregular closes: a sine plus a term from (i·7919) mod 113, which adds at most 1.12.
    for (int i = 0; i < 450; ++i) closes.push_back(40.0 + 7.0 * std::sin(i * 0.37) + 0.01 * ((i * 7919) % 113));
    // The full 450 bars, 120 bars (shorter than the longer windows) and 3 bars (shorter than
    // nearly every window).
    for (std::size_t bars : {closes.size(), std::size_t{120}, std::size_t{3}}) {
        TestEngine engine;
        const std::vector<double> series(closes.begin(), closes.begin() + static_cast<long>(bars));
        loadCloses(engine.svc(), series);
        // Periods 2..19 one by one, then every ninth: 20, 29, …, 200.
        for (unsigned period = 2; period <= 200; period += period < 20 ? 1 : 9) {
            TMA tma(engine.svc(), asGiven, period, closeElem);
            ResultsVector values;
            tma.calcVector(values);
            // Weight k is period·(1 − |k − half|/half). For period 3, half = 2 and the weights are
            // 1.5, 3, 1.5.
            const double half = (period + 1) / 2.0;
            std::vector<double> w;
            double total = 0.0;
            // emplace_back returns the element it stored, so total adds each weight as it is kept.
            for (unsigned k = 1; k <= period; ++k) total += w.emplace_back(period * (1.0 - std::fabs(k - half) / half));
            ASSERT_EQ(values.size(), bars);
            for (std::size_t b = 0; b < bars; ++b) {
                // The first period − 1 bars have no full window and must hold noValue.
                if (b + 1 < period) {
                    ASSERT_EQ(values[b], nv) << period << " bar " << b;
                    continue;
                }
                double weighted = 0.0;
                // k = 1 is bar b itself, so the sum runs from the newest bar to the oldest.
                for (unsigned k = 1; k <= period; ++k) weighted += w[k - 1] * series[b - (k - 1)];
                // Bit patterns are compared, so the sum must be formed in the same order, newest
                // first, and divided once by the weight total.
                ASSERT_EQ(std::bit_cast<std::uint64_t>(values[b]), std::bit_cast<std::uint64_t>(weighted / total))
                    << "period " << period << " bar " << b << " of " << bars;
            }
        }
    }
}
