// Two searches in one process on different ranges in use: the indicator results and node
// signals cached by the first never reach the second, which gives what a fresh process gives.
#include "SearchHarness.h"

#include "data/DataContainer.h"

#include <gtest/gtest.h>

using testing_support::Overrides;
using testing_support::SearchHarness;

namespace {
const Overrides small{{"PopulationSize", "16"}, {"MaxTreeDepth", "2"}, {"MaxCrossoverDepth", "4"},
                      {"NumberOfGenerations", "4"}, {"GenCountStop", "10"}};
} // namespace

TEST(RangeChange, ASecondSearchOnAnotherRangeEqualsAFreshProcesss) {
    struct Case { std::size_t first, last; };
    // Narrower, shifted, then the full range again after a narrow one.
    for (const Case c : {Case{100, 250}, Case{40, 299}, Case{0, 299}}) {
        SearchHarness h(7, small);
        if (c.first == 0) h.setRange(150, 299);
        h.run();
        h.setRange(c.first, c.last);
        ASSERT_EQ(h.svc().data().barsInUse(), c.last - c.first + 1);
        const auto expected = h.freshProcessOutcome(small);
        const auto second = h.run();
        EXPECT_EQ(second, expected) << c.first << ".." << c.last;
        EXPECT_EQ(second.figures.size(), 4u * 5);
    }
}
