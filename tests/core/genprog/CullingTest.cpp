/*
 * Tests Culling<FakeProgram>, which removes members from a population map keyed by fitness and
 * held best first. The fixture seeds a TestEngine and applies config overrides. Each culling call
 * wraps the population with that engine's config, random source, logger and error service.
 * trimNearestFrom and trimNearest drop a near duplicate or the worst member, eraseDensest drops
 * from the densest fitness range, and trimMMap removes according to TrimMode. The helpers
 * countInRange, guardedRatio and densityWeight are tested alone.
 */
#include "genprog/Culling.h"

#include "FakeProgram.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using genprg::Culling;
using genprg::Random;
using testing_support::FakeMap;
using testing_support::FakeProgram;
using testing_support::idsOf;
using testing_support::keysOf;
using testing_support::makeFakePopulation;
using testing_support::TestEngine;

namespace {

struct CullingFixture {
    using Overrides = std::vector<std::pair<std::string, std::string>>;
    // Seed 5 and LogLevel 500 are appended to every override list, so the draws repeat from run to
    // run.
    explicit CullingFixture(std::initializer_list<std::pair<std::string, std::string>> overrides = {}) : engine({}, false, seeded(Overrides(overrides))) {}
    static std::vector<std::pair<std::string, std::string>> seeded(std::vector<std::pair<std::string, std::string>> o) {
        o.emplace_back("Seed", "5");
        o.emplace_back("LogLevel", "500");
        return o;
    }
    Random& rng() { return engine.svc().random(); }
    Culling<FakeProgram> culling(FakeMap& pop) {
        return Culling<FakeProgram>(pop, engine.svc().config(), rng(), engine.svc().logger(), engine.svc().errors());
    }
    TestEngine engine;
};

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

// From the start index, each member is compared with the next worse one, and the worse member of
// the first pair closer than the width is removed; with no such pair, the worst goes. From index 2
// with width 0.5, 40 and 39.9 are 0.1 apart, so 39.9 goes.
TEST(Culling, TrimNearestWalkRemovesTheFirstNearDuplicateOrTheWorst) {
    struct Case { std::size_t start; double width; std::vector<double> left; };
    const Case cases[] = {
        {2, 0.5, {50, 45, 40, 10}},      // 40 - 39.9 < 0.5
        {2, 0.05, {50, 45, 40, 39.9}},   // no gap below 0.05: the worst goes
        {4, 100.0, {50, 45, 40, 39.9}},  // starting at the worst: nothing to walk
        {0, 6.0, {50, 40, 39.9, 10}},    // 50 - 45 < 6
        {3, 0.0, {50, 45, 40, 39.9}},    // zero width: never a neighbour
    };
    for (const auto& c : cases) {
        CullingFixture f;
        FakeMap pop = makeFakePopulation({50, 45, 40, 39.9, 10});
        f.culling(pop).trimNearestFrom(c.start, c.width);
        EXPECT_EQ(keysOf(pop), c.left) << "start " << c.start << " width " << c.width;
    }
}

TEST(Culling, TrimNearestDrawsItsStartInTheWorseHalf) {
    // span 40, NeighRangeMult 0.2, n 5: clstrFactor = 8 / sqrt(5) = 3.5777...
    CullingFixture f;
    FakeMap pop = makeFakePopulation({50, 45, 40, 39.9, 10});
    // A twin with the same seed makes the same single draw, which predicts the start. With start
    // 2, the 0.1 gap below 40 is within clstrFactor 3.58, so 39.9 goes; from a later start no gap
    // is that small, so the worst, 10, goes.
    Random twin(f.rng().seed(), f.engine.svc().logger());
    const int start = twin.getRandomInt(2, 4);
    auto culling = f.culling(pop);
    culling.trimNearest();
    EXPECT_EQ(f.rng().drawCount(), 1u);
    EXPECT_NEAR(culling.clstrFactor(), 8.0 / std::sqrt(5.0), 1e-12);
    EXPECT_EQ(culling.fitnessSpan(), 40.0);
    const std::vector<double> expected = start == 2 ? std::vector<double>{50, 45, 40, 10} : std::vector<double>{50, 45, 40, 39.9};
    EXPECT_EQ(keysOf(pop), expected) << "start " << start;
}

// All four tie at 5, so the span is 0: the highest id is removed, one draw is still made and no
// error is reported.
TEST(Culling, TrimNearestWithZeroSpanRemovesTheNewestOfTheWorst) {
    CullingFixture f;
    FakeMap pop = makeFakePopulation({5, 5, 5, 5});
    f.culling(pop).trimNearest();
    EXPECT_EQ(idsOf(pop), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(f.rng().drawCount(), 1u);
    EXPECT_EQ(f.engine.svc().errors().count(), 0);
}

// Both bounds count as inside and may come in either order; a NaN on either side counts all six.
TEST(Culling, CountInRangeCountsInclusiveBounds) {
    struct Case { double low, high; long count; };
    const Case cases[] = {
        {4, 6, 2}, {2, 10, 4}, {6, 4, 2}, {notANumber, 1, 6}, {1, notANumber, 6}, {0.5, 0.5, 1}, {100, 200, 0}, {-10, 100, 6},
    };
    CullingFixture f;
    FakeMap pop = makeFakePopulation({10, 5, 5, 2, 0.5, -3});
    const auto culling = f.culling(pop);
    for (const auto& c : cases)
        EXPECT_EQ(culling.countInRange(c.low, c.high), c.count) << c.low << " .. " << c.high;
}

// A zero span or an overflowing quotient gives the largest double, and the underflow guard returns
// 0: 1e-310 / 2 gives 0, while -4 / 0.5 keeps its -8.
TEST(Culling, GuardedRatioAndDensityWeight) {
    using C = Culling<FakeProgram>;
    constexpr double maxDouble = std::numeric_limits<double>::max();
    struct RatioCase { double f, span, expected; };
    const RatioCase ratios[] = {{6, 3, 2}, {5, 0, maxDouble}, {0, 3, 0}, {1e-310, 2, 0}, {-4, 0.5, -8}, {1e300, 1e-10, maxDouble},
                                 {-4, 2, 0}}; // with span > 1 any negative f falls under the underflow guard
    for (const auto& c : ratios) EXPECT_EQ(C::guardedRatio(c.f, c.span), c.expected) << c.f << " / " << c.span;
    // (10 - e^-2 - 9 e^-2a) / (5.5 + 3.5 e^-2)
    const double e2 = std::exp(-2.0);
    for (double a : {0.0, 1.0, 0.25, 30.0, -0.05}) {
        const double closed = (10.0 - e2 - 9.0 * std::exp(-2.0 * a)) / (5.5 + 3.5 * e2);
        EXPECT_NEAR(C::densityWeight(a), closed, 1e-12) << a;
    }
    // The pinned values show the weight rising from about 0.145 at 0 towards about 1.651, and it
    // turns negative just below 0.
    EXPECT_NEAR(C::densityWeight(0.0), 0.14475, 1e-5);
    EXPECT_NEAR(C::densityWeight(1.0), 1.44745, 1e-5);
    EXPECT_NEAR(C::densityWeight(50.0), 1.65136, 1e-5);
    EXPECT_LT(C::densityWeight(-0.05), 0.0);
}

TEST(Culling, EraseDensestNeverRemovesTheBest) {
    // span 99, clstrFactor 0.2 * 99 / 2 = 9.9. Each 100: range 100 -/+ 9.9 ln 100 holds 3, weight
    // at a = 100/99 is 1.4515, figure floor(4.35 + 0.5) = 4. The 1: range [1, 1], figure 0.
    // keyOfMax is 100, the best: the next member goes.
    CullingFixture f({{"HistCompile", "1"}});
    FakeMap pop = makeFakePopulation({100, 100, 100, 1});
    f.culling(pop).eraseDensest();
    // Id 2 goes: the top figure belongs to the best member, so the next member is removed, and no
    // random draw is used.
    EXPECT_EQ(idsOf(pop), (std::vector<int>{1, 3, 4}));
    std::vector<int> densities;
    for (const auto& entry : pop) densities.push_back(entry.second->density);
    // The density field of each survivor holds the figure computed for it.
    EXPECT_EQ(densities, (std::vector<int>{4, 4, 0}));
    EXPECT_EQ(f.rng().drawCount(), 0u);
}

TEST(Culling, EraseDensestThinsTheCrowdedMiddle) {
    // span 1000 - 10 = 990, n 4: clstrFactor 0.2 * 990 / 2 = 99.
    // 1000: a 1.0101, g 683.9, range [316, 1684] holds 1, figure floor(1.4515 + .5) = 1.
    // 300, 299: a 0.3030/0.3020, g 564.7/564.3, ranges hold 300, 299, 10: 3, weights 0.8295/0.8278,
    //   figure floor(2.49 + .5) = 2 for both; the later (299) wins the tie.
    // 10: a 0.0101, g 228.0, range [-218, 238] holds 1, weight 0.1749, figure 0.
    CullingFixture f({{"HistCompile", "1"}});
    FakeMap pop = makeFakePopulation({1000, 300, 299, 10});
    f.culling(pop).eraseDensest();
    EXPECT_EQ(keysOf(pop), (std::vector<double>{1000, 300, 10}));
    std::vector<int> densities;
    for (const auto& entry : pop) densities.push_back(entry.second->density);
    EXPECT_EQ(densities, (std::vector<int>{1, 2, 0}));
}

TEST(Culling, EraseDensestReportsAZeroSpanAndRemovesNothing) {
    CullingFixture f;
    FakeMap pop = makeFakePopulation({3, 3, 3});
    f.culling(pop).eraseDensest();
    EXPECT_EQ(pop.size(), 3u);
    // One error is reported under Population::eraseDensest, and the population stays whole.
    EXPECT_EQ(f.engine.svc().errors().count(), 1);
    EXPECT_NE(f.engine.logText().find("---> In Function: Population::eraseDensest\n---> Error Message: Fitness span is zero.\n"),
              std::string::npos);
}

TEST(Culling, EraseDensestWithOnlyNegativeFiguresRemovesNothingAndLogs) {
    // Fitness below 0: ln is not a number, every count is the whole population (2); with
    // a = -1 / 1 the weight is negative, so no figure reaches 0 and keyOfMax stays 0.0, no key.
    CullingFixture f;
    FakeMap pop = makeFakePopulation({-1, -2});
    f.culling(pop).eraseDensest();
    EXPECT_EQ(pop.size(), 2u);
    EXPECT_NE(f.engine.logText().find("In Population::eraseDensest, keyOfMax set to end iterator.\n"), std::string::npos);
}

TEST(Culling, TrimMMapFollowsTrimModeAndReportsUnknownModes) {
    struct Case { const char* mode; std::size_t left; int reports; };
    const Case cases[] = {{"0", 3, 0}, {"1", 3, 0}, {"5", 5, 2}, {"-1", 5, 2}};
    for (const auto& c : cases) {
        CullingFixture f({{"TrimMode", c.mode}});
        FakeMap pop = makeFakePopulation({9, 7, 5, 3, 1});
        // trimMMap(2) asks for two removals. Modes 0 and 1 leave 3 of 5, while the unknown modes
        // remove nothing and raise two reports each.
        f.culling(pop).trimMMap(2);
        EXPECT_EQ(pop.size(), c.left) << "TrimMode " << c.mode;
        EXPECT_EQ(f.engine.svc().errors().count(), c.reports) << "TrimMode " << c.mode;
        EXPECT_EQ(pop.begin()->first, 9.0) << "the best stays, TrimMode " << c.mode;
    }
}
