/*
 * Tests the indicator and logical node maps. Each map's key-to-name rows are fixed, and insert
 * refuses a key that is already present. drawEntry picks a row with exactly one raw value from the
 * services' shared random generator. Setting the seed through the engine makes every draw sequence
 * repeatable, so individual picks and their frequencies can be checked.
 */
#include "nodes/IndNodeMap.h"
#include "nodes/LogNodeMap.h"

#include "app/Services.h"
#include "genprog/Random.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using testing_support::TestEngine;

TEST(NodeMap, IndicatorRowsInKeyOrder) {
    TestEngine engine({}, false, {{"Seed", "1"}});
    // Keys 3 and 11 are absent, so the keys are not contiguous and a drawn index has to be mapped
    // through key order.
    const std::map<int, std::string> expected = {
        {1, "ADX"}, {2, "ADXR"}, {4, "Exponential Moving Average"}, {5, "MACD"},
        {6, "Relative Strength Index"}, {7, "Parabolic SAR"}, {8, "Simple Moving Average"},
        {9, "Stochastic Oscillator"}, {10, "Triangular Moving Average"}, {12, "Weighted Moving Average"},
        {13, "Williams %R"}};
    EXPECT_EQ(engine.svc().indNodeMap().rows(), expected);
    const std::map<int, std::string> logical = {{14, " AND "}, {15, " OR "}};
    EXPECT_EQ(engine.svc().logNodeMap().rows(), logical);
    EXPECT_EQ(engine.svc().errors().count(), 0);
}

TEST(NodeMap, InsertRefusesAPresentKey) {
    TestEngine engine({}, false, {{"Seed", "1"}});
    nodes::LogNodeMap& map = engine.svc().logNodeMap();
    EXPECT_FALSE(map.insert(14, " XOR "));
    EXPECT_EQ(map.rows().at(14), " AND ");
    EXPECT_TRUE(map.insert(16, " XOR "));
    EXPECT_EQ(map.size(), 3u);
}

// Each draw takes one raw value r and walks k = floor(r / 32767 * (n - 1) + 0.5) rows.
TEST(NodeMap, DrawEntryWalksTheNearestIndex) {
    TestEngine engine({}, false, {{"Seed", "77"}});
    genprg::Random& rng = engine.svc().random();
    nodes::IndNodeMap& map = engine.svc().indNodeMap();
    const int keys[] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 12, 13};
    for (int i = 0; i < 500; ++i) {
        // Copying the generator shows the next raw value without consuming it from the generator
        // drawEntry uses.
        genprg::Random probe = rng;
        const int r = probe.raw();
        // With eleven rows n - 1 is 10; for example r = 16384 gives floor(5.0002 + 0.5) = 5, the
        // sixth key, 7.
        const int k = static_cast<int>(std::floor(r * (1.0 / 32767.0) * 10 + 0.5));
        const auto before = rng.drawCount();
        const auto [key, name] = map.drawEntry();
        ASSERT_EQ(rng.drawCount(), before + 1);
        ASSERT_EQ(key, keys[k]) << "r=" << r;
        ASSERT_EQ(name, map.rows().at(key));
    }
}

TEST(NodeMap, DrawFrequencies) {
    TestEngine engine({}, false, {{"Seed", "12345"}});
    constexpr int draws = 40000;
    std::map<int, int> ind, log;
    for (int i = 0; i < draws; ++i) {
        ++ind[engine.svc().indNodeMap().drawEntry().first];
        ++log[engine.svc().logNodeMap().drawEntry().first];
    }
    struct Case { int key; double share; };
    // Rounding to the nearest index gives the first and last rows half a step each, so keys 1 and
    // 13 get about five percent and the nine inner keys about ten.
    const Case cases[] = {{1, 0.05}, {2, 0.10}, {4, 0.10}, {5, 0.10}, {6, 0.10}, {7, 0.10},
                          {8, 0.10}, {9, 0.10}, {10, 0.10}, {12, 0.10}, {13, 0.05}};
    for (const auto& c : cases) EXPECT_NEAR(ind[c.key] / double(draws), c.share, 0.006) << "key " << c.key;
    EXPECT_EQ(ind.count(3) + ind.count(11), 0u);
    EXPECT_EQ(ind.size(), 11u);
    // With two rows n - 1 is 1, so each operator covers half of the raw range.
    EXPECT_NEAR(log[14] / double(draws), 0.5, 0.01);
    EXPECT_NEAR(log[15] / double(draws), 0.5, 0.01);
    EXPECT_EQ(log.size(), 2u);
}
