/*
 * Checks how Random turns its raw draws into results: the fixed sequence from seed 1, clock
 * seeding, percentChance, stepped and unstepped getRandomInt, getExpRandomIndex and nearestInt.
 * Several tests build two generators with the same seed and read raw() from one to predict the
 * other's next draw.
 */
#include "genprog/Random.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>

using genprg::Random;
using testing_support::TestEngine;

// From state 1 the formula stated further down gives 41, 18467 and 6334; each raw() call adds one
// to drawCount.
TEST(Random, SeedOneGivesTheLcgSequence) {
    TestEngine engine({}, false, {{"Seed", "1"}});
    Random& rng = engine.svc().random();
    EXPECT_EQ(rng.raw(), 41);
    EXPECT_EQ(rng.raw(), 18467);
    EXPECT_EQ(rng.raw(), 6334);
    EXPECT_EQ(rng.drawCount(), 3u);
    EXPECT_NE(engine.logText().find("Random number initializer t: 1\n"), std::string::npos);
}

// The default engine leaves Seed at 0, so the seed comes from time(); the five-second margin
// allows for a slow start.
TEST(Random, ZeroSeedUsesTheClock) {
    TestEngine engine;
    const auto before = static_cast<std::uint32_t>(std::time(nullptr));
    Random& rng = engine.svc().random();
    EXPECT_GE(rng.seed(), before);
    EXPECT_LE(rng.seed(), before + 5);
}

// Drives a generator from a chosen raw value: state s gives raw ((s*214013+2531011)>>16)&0x7FFF.
// Searching the 2^32 states is too slow, so tests walk a seeded sequence and check every draw
// against the formula with the raw value it consumed.
TEST(Random, PercentChanceMatchesTheRawValue) {
    app::Logger logger;
    for (double percent : {0.0, 50.0, 100.0}) {
        Random a(12345u, logger), b(12345u, logger);
        for (int i = 0; i < 20000; ++i) {
            const int r = a.raw();
            // A draw succeeds when percent exceeds r scaled to 0 to 100. So 0 never succeeds, 100
            // fails only at r 32767, and 50 holds up to r 16383.
            const bool expected = percent > 100.0 * (r * (1.0 / 32767.0));
            ASSERT_EQ(b.percentChance(percent), expected) << percent << " r=" << r;
            if (percent == 0.0) { ASSERT_FALSE(expected); }
            if (percent == 100.0) { ASSERT_EQ(expected, r != 32767); }
            if (percent == 50.0) { ASSERT_EQ(expected, r <= 16383) << r; }
        }
    }
}

TEST(Random, SteppedDrawsStayOnTheirGrid) {
    struct StepCase { int low, high, step; std::set<int> allowed; };
    const StepCase cases[] = {
        {5, 50, 10, {10, 20, 30, 40, 50}},
        {3, 12, 5, {5, 10}},
        {0, 7, 5, {0, 5}},
        {0, 4, 10, {0, 1, 2, 3, 4}},
        {-5, -95, 5, {}}, // descending bounds: -95..-10 in steps of 5
    };
    app::Logger logger;
    Random rng(7u, logger);
    for (const auto& c : cases) {
        std::set<int> seen;
        // Draws snap to multiples of step inside the bounds: 5 to 50 in steps of 10 gives 10 to
        // 50. In the 0 to 4 case the step is wider than the range, so every integer appears.
        for (int i = 0; i < 4000; ++i) seen.insert(rng.getRandomInt(c.low, c.high, c.step));
        std::set<int> allowed = c.allowed;
        if (allowed.empty())
            for (int v = -95; v <= -10; v += 5) allowed.insert(v);
        EXPECT_EQ(seen, allowed) << c.low << ".." << c.high << " step " << c.step;
    }
}

TEST(Random, StepWiderThanRangeIsLoggedAndIgnored) {
    TestEngine engine({}, false, {{"Seed", "3"}, {"LogLevel", "1600"}});
    Random& rng = engine.svc().random();
    const int v = rng.getRandomInt(0, 4, 10);
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 4);
    EXPECT_NE(engine.logText().find("In Random::getRandomInt, step of 10 is greater than the range 4. "
                                    "Disregarding step.\n"),
              std::string::npos);
}

TEST(Random, UnstepedDrawFavoursInnerValues) {
    app::Logger logger;
    Random rng(99u, logger);
    int counts[4] = {};
    for (int i = 0; i < 60000; ++i) ++counts[rng.getRandomInt(0, 3)];
    // Each end collects half an interval of u: about 1/6 each, inner values about 1/3 each.
    EXPECT_NEAR(counts[0] / 60000.0, 1.0 / 6, 0.01);
    EXPECT_NEAR(counts[3] / 60000.0, 1.0 / 6, 0.01);
    EXPECT_NEAR(counts[1] / 60000.0, 1.0 / 3, 0.01);
}

TEST(Random, ExpRandomIndexEnds) {
    app::Logger logger;
    Random a(5u, logger), b(5u, logger);
    int small = 0;
    bool sawTop = false, sawBottom = false;
    for (int i = 0; i < 200000; ++i) {
        const int r = a.raw();
        // Raw 0 gives the top index 100 and raw 32767 gives 1; about half of all draws land at 13
        // or below.
        const int v = b.getExpRandomIndex(100);
        if (r == 0) { EXPECT_EQ(v, 100); sawTop = true; }
        if (r == 32767) { EXPECT_EQ(v, 1); sawBottom = true; }
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 100);
        if (v <= 13) ++small;
    }
    EXPECT_TRUE(sawTop);
    EXPECT_TRUE(sawBottom);
    EXPECT_NEAR(small / 200000.0, 0.5, 0.02);
}

TEST(Random, NearestIntRoundsHalvesUp) {
    EXPECT_EQ(Random::nearestInt(2.5), 3);
    // Halves round toward positive infinity, so -2.5 becomes -2, not -3.
    EXPECT_EQ(Random::nearestInt(-2.5), -2);
    EXPECT_EQ(Random::nearestInt(2.49), 2);
}
