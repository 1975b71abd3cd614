/*
 * Checks that genprg::stepCount takes the given percent of a population size and rounds half up,
 * so 0.5 % of 700 (3.5) gives 4 while 0.05 % of 700 gives 0.
 */
#include "genprog/StepCount.h"

#include <gtest/gtest.h>

TEST(StepCount, RoundsPercentOfThePopulation) {
    struct Case { double percent, size; int count; };
    const Case cases[] = {
        {5.0, 700, 35}, {90.0, 700, 630}, {6.0, 700, 42}, {0.05, 700, 0}, {0.0, 700, 0},
        {0.5, 700, 4},  // 3.5 + 0.5 -> 4
        {5.0, 50, 3},   // 2.5 + 0.5 -> 3
        {6.0, 40, 2},   // 2.4 + 0.5 -> 2
        {90.0, 1, 1},   // 0.9 + 0.5 -> 1
    };
    for (const auto& c : cases)
        EXPECT_EQ(genprg::stepCount(c.percent, c.size), c.count) << c.percent << "% of " << c.size;
}
