/*
 * Checks that the histogram counts each added fitness value, keeps its keys ascending and is empty
 * after clear. It also checks that distinctKeys counts the different keys of a multimap ordered
 * greatest first.
 */
#include "genprog/Histogram.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

TEST(Histogram, CountsFitnessValuesInAscendingOrder) {
    genprg::Histogram h;
    for (double f : {10.0, 10.0, 8.0, 5.0}) h.add(f);
    const std::map<double, int> expected{{5.0, 1}, {8.0, 1}, {10.0, 2}};
    EXPECT_EQ(h.entries(), expected);
    EXPECT_EQ(h.entries().begin()->first, 5.0);
    h.clear();
    EXPECT_TRUE(h.empty());
}

TEST(Histogram, DistinctKeysOfAPopulation) {
    struct Case { std::vector<double> keys; int distinct; };
    const Case cases[] = {
        {{10, 10, 8, 5}, 3},
        {{7}, 1},
        {{}, 0},
        {{3, 3, 3}, 1},
        {{-1, -2, -2, -3, -3}, 3},
    };
    for (const auto& c : cases) {
        std::multimap<double, int, std::greater<double>> members;
        // Every member carries the same value 0, so only the keys and their repeats count, and the
        // empty case must give 0.
        for (double k : c.keys) members.emplace(k, 0);
        EXPECT_EQ(genprg::Histogram::distinctKeys(members), c.distinct) << c.keys.size();
    }
}
