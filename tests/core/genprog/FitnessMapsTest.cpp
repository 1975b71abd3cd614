/*
 * Checks how the fitness multimap orders members: best key first, equal keys in insertion order,
 * and fitnessKey turning NaN of either sign into the lowest double so it sorts last.
 */
#include "genprog/FitnessMaps.h"

#include "FakeProgram.h"

#include <gtest/gtest.h>

#include <limits>

using testing_support::idsOf;
using testing_support::makeFakePopulation;

TEST(FitnessMaps, EqualFitnessKeepsTheOlderFirst) {
    // Ids follow insertion: 1 and 3 share the best key, 2 and 4 the worst.
    const auto pop = makeFakePopulation({5.0, 1.0, 5.0, 1.0, 3.0});
    // Keys in descending order: 5.0 gives ids 1 then 3, 3.0 gives id 5, and 1.0 gives ids 2 then
    // 4.
    EXPECT_EQ(idsOf(pop), (std::vector<int>{1, 3, 5, 2, 4}));
}

TEST(FitnessMaps, ANanFitnessRanksAsTheLowestDouble) {
    const double lowest = std::numeric_limits<double>::lowest();
    EXPECT_EQ(genprg::fitnessKey(std::numeric_limits<double>::quiet_NaN()), lowest);
    EXPECT_EQ(genprg::fitnessKey(-std::numeric_limits<double>::quiet_NaN()), lowest);
    // Ordinary negatives and negative infinity pass through unchanged.
    EXPECT_EQ(genprg::fitnessKey(-7.5), -7.5);
    EXPECT_EQ(genprg::fitnessKey(-std::numeric_limits<double>::infinity()), -std::numeric_limits<double>::infinity());
    const auto pop = makeFakePopulation({2.0, genprg::fitnessKey(std::numeric_limits<double>::quiet_NaN()), -1e308});
    // NaN's key, the lowest double, sorts below -1e308, so id 2 comes last.
    EXPECT_EQ(idsOf(pop), (std::vector<int>{1, 3, 2}));
}
