/*
 * Tests the indicator framework on a TestEngine loaded with prices. It covers cache sharing
 * between indicators with equal texts, how clone moves a period near its limits, and how many
 * random draws clones, random constructors and pickComplm make. It also covers recomputation after
 * a date change or a cache trim, and the texts of price elements, levels and comparators. Each
 * case loads closes or bars before building indicators, because the cached vectors are read
 * straight after construction and span the loaded range.
 */
#include "indicators/ADX.h"
#include "indicators/ADXR.h"
#include "indicators/EMA.h"
#include "indicators/IndComparator.h"
#include "indicators/MACD.h"
#include "indicators/Number.h"
#include "indicators/PVData.h"
#include "indicators/RSI.h"
#include "indicators/SAR.h"
#include "indicators/SMA.h"
#include "indicators/STOCH.h"
#include "indicators/TMA.h"
#include "indicators/WILLR.h"
#include "indicators/WMA.h"

#include "IndicatorChecks.h"
#include "PriceSeries.h"
#include "data/DataContainer.h"
#include "genprog/Random.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <vector>

using namespace indicator;
using namespace testing_support;

namespace {
// The close price element; its name is the word used in texts such as "the close" and "mov(close,
// 20, SIMPLE)".
const qvdata::ElemType closeElem{'C', "close"};

// Closes 10, 11, 12, … rising by one per bar, so an average over any window equals the close in
// the window's middle.
std::vector<double> risingCloses(std::size_t n) {
    std::vector<double> v;
    for (std::size_t i = 0; i < n; ++i) v.push_back(10.0 + static_cast<double>(i));
    return v;
}
} // namespace

TEST(IndicatorFramework, EqualTextsShareOneCacheEntry) {
    TestEngine engine;
    loadCloses(engine.svc(), risingCloses(30));
    auto& cache = engine.svc().indctrResults();
    SMA first(engine.svc(), 10, closeElem);
    // With period 10 the first value comes at bar 9, so the lead time is period − 1.
    EXPECT_EQ(first.getLeadTime(), 9u) << "the first one computes";
    const auto entries = cache.size();
    // The address of the stored vector is kept, so the second SMA can be shown to read the same
    // storage rather than an equal copy.
    const double* stored = cache.getResultsVector(first.getRepres()).data();
    SMA second(engine.svc(), 10, closeElem);
    // The second SMA finds the entry already present; the cache itself still holds the 9 stored by
    // the first, as the last check shows.
    EXPECT_EQ(second.getLeadTime(), 0u) << "the second one computes nothing";
    EXPECT_EQ(cache.size(), entries);
    EXPECT_EQ(cache.getResultsVector(second.getRepres()).data(), stored);
    EXPECT_EQ(cachedLeadTime(engine.svc(), second), 9u);
}

// Moves across a limit are reflected back by one step on the other side.
TEST(IndicatorFramework, CloneMovesAreReflectedAtTheLimits) {
    // from is the constructed period and moved is the only other period a copy may carry.
    struct Case { std::string name; std::function<IndicatorPtr(app::Services&)> make; unsigned from, moved; };
    const Case cases[] = {
        {"SMA 5", [](app::Services& s) { return std::make_shared<SMA>(s, 5, closeElem); }, 5, 10},
        {"SMA 200", [](app::Services& s) { return std::make_shared<SMA>(s, 200, closeElem); }, 200, 195},
        {"EMA 5", [](app::Services& s) { return std::make_shared<EMA>(s, closeElem, 5); }, 5, 10},
        {"WMA 200", [](app::Services& s) { return std::make_shared<WMA>(s, 200, closeElem); }, 200, 195},
        {"TMA 5", [](app::Services& s) { return std::make_shared<TMA>(s, 5, closeElem); }, 5, 10},
        {"RSI 2", [](app::Services& s) { return std::make_shared<RSI>(s, asGiven, 2u); }, 2, 3},
        {"RSI 30", [](app::Services& s) { return std::make_shared<RSI>(s, asGiven, 30u); }, 30, 29},
        {"WILLR 6", [](app::Services& s) { return std::make_shared<WILLR>(s, asGiven, 6u); }, 6, 7},
        {"ADX 18", [](app::Services& s) { return std::make_shared<ADX>(s, 18); }, 18, 17},
        {"ADXR 6", [](app::Services& s) { return std::make_shared<ADXR>(s, asGiven, 6u); }, 6, 7},
    };
    for (const auto& c : cases) {
        // A fixed seed makes the share of moved copies reproducible; each case gets a fresh
        // engine, so earlier cases do not shift its stream.
        TestEngine engine({}, false, {{"Seed", "5"}});
        loadCloses(engine.svc(), risingCloses(40));
        // Period moves on clone happen only while globalReEval is on; with it off, clones draw
        // nothing (see CloneDrawCounts).
        engine.svc().control().globalReEval = true;
        const auto source = c.make(engine.svc());
        int moves = 0;
        for (int i = 0; i < 200; ++i) {
            const auto copy = source->clone();
            // The step is 5 for the averages and 1 for RSI, WILLR, ADX and ADXR. From a limit,
            // both directions land on the one neighbour inside the range, e.g. SMA 200 moves only
            // to 195.
            ASSERT_TRUE(copy->getPeriod() == c.from || copy->getPeriod() == c.moved) << c.name << ": " << copy->getPeriod();
            moves += copy->getPeriod() == c.moved;
            // Even a copy whose period moved carries the source's texts, so it keeps pointing at
            // the source's cache entry.
            EXPECT_EQ(copy->getRepres(), source->getRepres());
            EXPECT_EQ(copy->getMetaStock(), source->getMetaStock());
        }
        // Both directions give the same period at a limit, so the share of moved copies measures
        // the move gate alone: about 80 % of 200 copies.
        EXPECT_NEAR(moves / 200.0, 0.8, 0.1) << c.name;
    }
}

TEST(IndicatorFramework, CloneKeepsTextsAndResults) {
    TestEngine engine({}, false, {{"Seed", "9"}});
    loadCloses(engine.svc(), risingCloses(40));
    engine.svc().control().globalReEval = true;
    SMA source(engine.svc(), 20, closeElem);
    // auto deduces a vector here, so this is a copy of the results taken before any cloning.
    const auto before = cachedResults(engine.svc(), source);
    const auto entries = engine.svc().indctrResults().size();
    for (int i = 0; i < 20; ++i) {
        const auto copy = source.clone();
        // SMA 20 can move to 15 or 25 under globalReEval, yet each copy keeps the 20-period texts
        // and the source's cached vector and lead time.
        EXPECT_EQ(copy->getRepres(), "the 20-period Simple Moving Average of the close");
        EXPECT_EQ(copy->getMetaStock(), "mov(close, 20, SIMPLE)");
        EXPECT_EQ(cachedResults(engine.svc(), *copy), before);
        EXPECT_EQ(copy->getLeadTime(), source.getLeadTime());
    }
    // The cache size is unchanged after 20 clones, so no copy added an entry of its own.
    EXPECT_EQ(engine.svc().indctrResults().size(), entries) << "a moved period computes nothing";
}

// Clones of the default classes draw nothing while globalReEval is off, else the 80 % gate and,
// when it passes, the direction. STOCH and SAR always draw 2 to 4; MACD, price and level none.
TEST(IndicatorFramework, CloneDrawCounts) {
    // own marks classes whose clone draws by its own rule, whatever globalReEval says.
    struct Case { std::string name; std::function<IndicatorPtr(app::Services&)> make; bool own; };
    const Case cases[] = {
        {"SMA", [](app::Services& s) { return std::make_shared<SMA>(s, 50, closeElem); }, false},
        {"RSI", [](app::Services& s) { return std::make_shared<RSI>(s, asGiven, 14u); }, false},
        {"ADXR", [](app::Services& s) { return std::make_shared<ADXR>(s, asGiven, 10u); }, false},
        {"STOCH", [](app::Services& s) { return std::make_shared<STOCH>(s, asGiven, 9u, 2u); }, true},
        {"SAR", [](app::Services& s) { return std::make_shared<SAR>(s, asGiven, 0.05, 0.5); }, true},
    };
    for (const auto& c : cases) {
        for (bool reEval : {false, true}) {
            TestEngine engine({}, false, {{"Seed", "21"}});
            loadCloses(engine.svc(), risingCloses(40));
            // Both settings are run for every class, each on a fresh engine with the same seed.
            engine.svc().control().globalReEval = reEval;
            auto& rng = engine.svc().random();
            const auto source = c.make(engine.svc());
            app::Logger logger;
            std::set<std::uint64_t> seen;
            for (int i = 0; i < 300; ++i) {
                const auto before = rng.drawCount();
                const auto copy = source->clone();
                seen.insert(rng.drawCount() - before);
            }
            // 300 clones are enough for every possible count to appear, and the sets must match
            // exactly, so a count that never shows up fails just like an unexpected one. With
            // globalReEval on, the default classes give 1 when the gate fails and 2 when it
            // passes.
            const std::set<std::uint64_t> expected = c.own ? std::set<std::uint64_t>{2, 3, 4}
                                                     : reEval ? std::set<std::uint64_t>{1, 2}
                                                              : std::set<std::uint64_t>{0};
            EXPECT_EQ(seen, expected) << c.name << " reEval=" << reEval;
        }
    }
    TestEngine engine({}, false, {{"Seed", "21"}});
    loadCloses(engine.svc(), risingCloses(40));
    // globalReEval is on, the setting under which the default classes do draw, yet these three
    // clone with no draw and keep their text.
    engine.svc().control().globalReEval = true;
    auto& rng = engine.svc().random();
    const IndicatorPtr fixed[] = {std::make_shared<MACD>(engine.svc()), std::make_shared<PVData>(engine.svc(), closeElem),
                                  std::make_shared<Number>(engine.svc(), 5, 95)};
    for (const auto& ind : fixed) {
        const auto before = rng.drawCount();
        const auto copy = ind->clone();
        EXPECT_EQ(rng.drawCount(), before) << ind->getRepres();
        EXPECT_EQ(copy->getRepres(), ind->getRepres());
    }
}

// Draws of the random constructors and of pickComplm (the index draw happens even over 0..0).
TEST(IndicatorFramework, ConstructorAndComplementDrawCounts) {
    // ctor is the number of draws one random construction makes; complement is the number of draws
    // one pickComplm makes, with 0 meaning not checked.
    struct Case { std::string name; std::function<IndicatorPtr(app::Services&)> make; std::uint64_t ctor, complement; };
    // Averages draw a period and an element (2); RSI, WILLR, ADX and ADXR draw once; STOCH and SAR
    // draw twice; MACD constructs with no draw.
    const Case cases[] = {
        {"SMA", [](app::Services& s) { return std::make_shared<SMA>(s); }, 2, 0},
        {"EMA", [](app::Services& s) { return std::make_shared<EMA>(s); }, 2, 0},
        {"WMA", [](app::Services& s) { return std::make_shared<WMA>(s); }, 2, 0},
        {"TMA", [](app::Services& s) { return std::make_shared<TMA>(s); }, 2, 0},
        {"RSI", [](app::Services& s) { return std::make_shared<RSI>(s); }, 1, 2},
        {"WILLR", [](app::Services& s) { return std::make_shared<WILLR>(s); }, 1, 2},
        {"ADX", [](app::Services& s) { return std::make_shared<ADX>(s); }, 1, 2},
        {"ADXR", [](app::Services& s) { return std::make_shared<ADXR>(s); }, 1, 2},
        {"STOCH", [](app::Services& s) { return std::make_shared<STOCH>(s); }, 2, 2},
        {"SAR", [](app::Services& s) { return std::make_shared<SAR>(s); }, 2, 1},
        {"MACD", [](app::Services& s) { return std::make_shared<MACD>(s); }, 0, 1},
    };
    for (const auto& c : cases) {
        TestEngine engine({}, false, {{"Seed", "13"}});
        loadCloses(engine.svc(), risingCloses(60));
        auto& rng = engine.svc().random();
        // Fifty constructions share one stream, so the counts must hold whatever values the
        // earlier draws produced.
        for (int i = 0; i < 50; ++i) {
            auto before = rng.drawCount();
            const auto ind = c.make(engine.svc());
            EXPECT_EQ(rng.drawCount() - before, c.ctor) << c.name;
            if (c.complement == 0) continue; // the averages' complements draw by their kind
            before = rng.drawCount();
            // Each of these classes must return a complement, and its draw count is measured on
            // its own, apart from the constructor's.
            ASSERT_TRUE(ind->pickComplm());
            EXPECT_EQ(rng.drawCount() - before, c.complement) << c.name;
        }
    }
}

// The caches belong to one range in use: after a date change the same indicator is computed
// again over the new range.
TEST(IndicatorFramework, DateChangeGivesVectorsOfTheNewLength) {
    TestEngine engine;
    auto& svc = engine.svc();
    loadCloses(svc, risingCloses(30));
    SMA before(svc, 5, closeElem);
    // Before the change the vector covers all 30 loaded bars.
    ASSERT_EQ(cachedResults(svc, before).size(), 30u);
    // Bar 10 becomes the first bar of the range and bar 21 the last, giving 21 − 10 + 1 = 12 bars.
    svc.data().findDate(svc.data().getDate(10).julian_day(), qvdata::ChangeType::start);
    svc.data().findDate(svc.data().getDate(21).julian_day(), qvdata::ChangeType::end);
    SMA after(svc, 5, closeElem);
    const auto& v = cachedResults(svc, after);
    ASSERT_EQ(v.size(), 12u);
    // SMA 5 needs four earlier bars inside the new range, so bars 10..13 have no value and bar 14
    // is the first one with a window (closes 20..24).
    EXPECT_EQ(leadingNoValues(v), 4u);
    EXPECT_DOUBLE_EQ(v[4], 22.0) << "mean of the closes of bars 10..14";
}

TEST(IndicatorFramework, PriceElementAndLevels) {
    TestEngine engine({}, false, {{"Seed", "17"}});
    // Bars are given as open, high, low, close, so the closes are 2, 3, 4 and the highs are 4, 5,
    // 6.
    loadBars(engine.svc(), {{1, 4, 0.5, 2}, {2, 5, 1.5, 3}, {3, 6, 2.5, 4}});
    PVData price(engine.svc(), closeElem);
    EXPECT_EQ(price.getRepres(), "the close");
    EXPECT_EQ(price.getMetaStock(), "close");
    // A price element's results are the element itself, one value per bar, with no warm-up.
    EXPECT_EQ(cachedResults(engine.svc(), price), (std::vector<double>{2, 3, 4}));
    EXPECT_EQ(cachedLeadTime(engine.svc(), price), 0u);
    EXPECT_EQ(cachedResults(engine.svc(), PVData(engine.svc(), qvdata::ElemType('H', "high"))),
              (std::vector<double>{4, 5, 6}));

    // A default Number is the level 0 over every bar.
    Number zero(engine.svc());
    EXPECT_EQ(zero.getRepres(), "0");
    EXPECT_EQ(zero.getMetaStock(), "0");
    EXPECT_EQ(cachedResults(engine.svc(), zero), (std::vector<double>{0, 0, 0}));

    // Levels are multiples of 5 between the two bounds, which may be given in either order. The
    // seen set must equal allowed exactly, and 3000 draws make every listed value appear.
    struct Case { int first, second; std::set<int> allowed; };
    const Case cases[] = {
        {5, 95, {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95}},
        {-5, -95, {-95, -90, -85, -80, -75, -70, -65, -60, -55, -50, -45, -40, -35, -30, -25, -20, -15, -10}},
        {15, 35, {15, 20, 25, 30, 35}},
    };
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 3000; ++i) {
            Number level(engine.svc(), c.first, c.second);
            // A level is a whole number, so the cast loses nothing, and its text is that number.
            const int v = static_cast<int>(level.getValue());
            seen.insert(v);
            EXPECT_EQ(level.getRepres(), std::to_string(v));
            EXPECT_EQ(level.getMetaStock(), std::to_string(v));
            // A level's cached vector is its value repeated over each of the 3 bars.
            EXPECT_EQ(cachedResults(engine.svc(), level), std::vector<double>(3, level.getValue()));
        }
        EXPECT_EQ(seen, c.allowed) << c.first << ".." << c.second;
    }
}

TEST(IndicatorFramework, ComparatorWording) {
    TestEngine engine({}, false, {{"Seed", "1"}});
    // Passing the direction fixes the comparator's wording without a draw.
    const IndComparator less(engine.svc().random(), false), greater(engine.svc().random(), true);
    EXPECT_EQ(less.getEnglish(), " is less than ");
    EXPECT_EQ(less.getMetaStock(), " < ");
    EXPECT_EQ(greater.getEnglish(), " is greater than ");
    EXPECT_EQ(greater.getMetaStock(), " > ");
    auto& rng = engine.svc().random();
    int up = 0;
    for (int i = 0; i < 2000; ++i) {
        const auto before = rng.drawCount();
        // Built from the random source alone, a comparator draws exactly once, for its direction;
        // copying it keeps that direction.
        const IndComparator drawn(rng);
        EXPECT_EQ(rng.drawCount() - before, 1u);
        const IndComparator copy(drawn);
        EXPECT_EQ(copy.isGreater(), drawn.isGreater());
        up += drawn.isGreater();
    }
    // Over 2000 draws about half of the comparators are "greater than".
    EXPECT_NEAR(up / 2000.0, 0.5, 0.05);
}

// A range shorter than an indicator's warm-up yields only no-value elements, one per bar.
TEST(IndicatorFramework, ShortRangesGiveOnlyNoValues) {
    struct Case { std::string name; std::function<IndicatorPtr(app::Services&)> make; std::size_t bars; };
    // bars is the range length for each case, e.g. RSI 30 still has no value at its 30th bar and
    // ADX 18 none at its only bar.
    const Case cases[] = {
        {"SMA 200", [](app::Services& s) { return std::make_shared<SMA>(s, 200, closeElem); }, 3},
        {"TMA 200", [](app::Services& s) { return std::make_shared<TMA>(s, 200, closeElem); }, 1},
        {"RSI 30", [](app::Services& s) { return std::make_shared<RSI>(s, asGiven, 30u); }, 30},
        {"STOCH 14 4", [](app::Services& s) { return std::make_shared<STOCH>(s, asGiven, 14u, 4u); }, 18},
        {"WILLR 18", [](app::Services& s) { return std::make_shared<WILLR>(s, asGiven, 18u); }, 17},
        {"MACD", [](app::Services& s) { return std::make_shared<MACD>(s); }, 26},
        {"ADX 18", [](app::Services& s) { return std::make_shared<ADX>(s, 18); }, 1},
        {"ADX 6", [](app::Services& s) { return std::make_shared<ADX>(s, 6); }, 11},
        {"ADXR 6", [](app::Services& s) { return std::make_shared<ADXR>(s, asGiven, 6u); }, 16},
        {"SAR", [](app::Services& s) { return std::make_shared<SAR>(s, asGiven, 0.02, 0.2); }, 2},
    };
    for (const auto& c : cases) {
        TestEngine engine;
        loadCloses(engine.svc(), risingCloses(c.bars));
        // The indicator is a temporary; the vector read is the one held by the engine's cache.
        const auto& v = cachedResults(engine.svc(), *c.make(engine.svc()));
        EXPECT_EQ(v.size(), c.bars) << c.name;
        EXPECT_EQ(countNoValues(v), c.bars) << c.name;
    }
}

// A search may let cached vectors leave memory; an indicator built from its parameters computes
// its vector again when it is read, the same to the bit, inner averages and ADX included.
TEST(IndicatorFramework, ResultsComputedAgainAfterATrimAreTheSame) {
    struct Case { std::string name; std::function<IndicatorPtr(app::Services&)> make; };
    const Case cases[] = {
        {"SMA 20", [](app::Services& s) { return std::make_shared<SMA>(s, 20, closeElem); }},
        {"EMA 12", [](app::Services& s) { return std::make_shared<EMA>(s, closeElem, 12); }},
        {"WMA 30", [](app::Services& s) { return std::make_shared<WMA>(s, 30, closeElem); }},
        {"TMA 45", [](app::Services& s) { return std::make_shared<TMA>(s, 45, closeElem); }},
        {"RSI 14", [](app::Services& s) { return std::make_shared<RSI>(s, asGiven, 14u); }},
        {"STOCH 14 3", [](app::Services& s) { return std::make_shared<STOCH>(s, asGiven, 14u, 3u); }},
        {"WILLR 10", [](app::Services& s) { return std::make_shared<WILLR>(s, asGiven, 10u); }},
        {"MACD", [](app::Services& s) { return std::make_shared<MACD>(s); }},
        {"ADX 14", [](app::Services& s) { return std::make_shared<ADX>(s, 14); }},
        {"ADXR 10", [](app::Services& s) { return std::make_shared<ADXR>(s, asGiven, 10u); }},
        {"SAR", [](app::Services& s) { return std::make_shared<SAR>(s, asGiven, 0.02, 0.2); }},
        {"price", [](app::Services& s) { return std::make_shared<PVData>(s, closeElem); }},
        {"level", [](app::Services& s) { return std::make_shared<Number>(s, asGiven, 70); }},
    };
    // 160 irregular bars: a sine close plus small patterns repeating every 3, 4, 5 and 7 bars. The
    // high lies above the close and the low below it, with the open between the low and the close.
    std::vector<Ohlc> bars;
    for (int i = 0; i < 160; ++i) {
        const double close = 50.0 + 9.0 * std::sin(i * 0.37) + (i % 7) * 0.31;
        bars.push_back({close - 0.4 + (i % 3) * 0.2, close + 0.5 + (i % 5) * 0.15, close - 0.6 - (i % 4) * 0.1, close});
    }
    for (const auto& c : cases) {
        TestEngine engine;
        loadBars(engine.svc(), bars);
        auto& cache = engine.svc().indctrResults();
        const auto ind = c.make(engine.svc());
        // A copy, so it survives the trim that lets the cached vector leave memory.
        const std::vector<double> first = ind->results();
        const unsigned leadTime = cachedLeadTime(engine.svc(), *ind);
        const auto entries = cache.size();
        // trim(0) lets every resident vector go while the keys stay, so the next read must
        // recompute rather than find nothing.
        cache.trim(0);
        EXPECT_EQ(cache.residentBytes(), 0u) << c.name;
        ASSERT_TRUE(cache.hasResults(ind->getRepres())) << c.name << ": the key stays";
        EXPECT_FALSE(cache.isResident(ind->getRepres())) << c.name;
        // Reading results() again computes the vector anew. memcmp compares the bytes, so each
        // noValue marker and each last-digit rounding must match, including those of inner
        // averages and of ADX inside ADXR.
        const std::vector<double>& again = ind->results();
        ASSERT_EQ(again.size(), first.size()) << c.name;
        EXPECT_EQ(std::memcmp(again.data(), first.data(), first.size() * sizeof(double)), 0) << c.name;
        EXPECT_EQ(cachedLeadTime(engine.svc(), *ind), leadTime) << c.name;
        // Recomputing fills the existing entry rather than adding one, and the vector is resident
        // again afterwards.
        EXPECT_EQ(cache.size(), entries) << c.name << ": nothing added twice";
        EXPECT_GT(cache.residentBytes(), 0u) << c.name;
    }
}
