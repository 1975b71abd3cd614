/*
 * Checks that splitRangeInUse cuts the bars in use, dataStartIndex to dataEndIndex, into an
 * in-sample head and a held-out tail of floor(length x percent / 100) bars. The cases expect no
 * held-out window when that count is zero, as for 9.99% of 10 bars or 50% of one bar, or when the
 * percent is negative.
 */
#include "data/BarWindow.h"

#include "core/invest/SimTestSupport.h"

#include <gtest/gtest.h>

TEST(DataBarWindow, SplitOfTheRangeInUse) {
    struct Case {
        std::size_t bars, start, end; // bars loaded, then the range in use
        double percent;
        bool hasHeldOut;
        qvdata::BarWindow inSample, heldOut;
    };
    const Case cases[] = {
        {10, 0, 9, 0, false, {0, 9}, {}},
        {10, 0, 9, 50, true, {0, 4}, {5, 9}},
        {10, 0, 9, 25, true, {0, 7}, {8, 9}},     // floor(2.5) = 2 held out
        {10, 0, 9, 9.99, false, {0, 9}, {}},      // floor(0.999) = 0: nothing to hold out
        {10, 2, 7, 50, true, {2, 4}, {5, 7}},     // the range in use, not the whole series
        {1, 0, 0, 50, false, {0, 0}, {}},
        {2, 0, 1, 50, true, {0, 0}, {1, 1}},
        {10, 0, 9, -5, false, {0, 9}, {}},
    };
    for (const auto& c : cases) {
        invest_test::SimEngine sim;
        sim.setFlatBars("2009-01-01", c.bars, 10.0);
        sim.data().dataStartIndex = c.start;
        sim.data().dataEndIndex = c.end;
        const qvdata::SampleSplit split = qvdata::splitRangeInUse(sim.data(), c.percent);
        EXPECT_EQ(split.hasHeldOut, c.hasHeldOut) << c.bars << " " << c.percent;
        EXPECT_EQ(split.inSample, c.inSample) << c.bars << " " << c.percent;
        // heldOut is left default-built in the cases without one, so it is compared only when a
        // held-out window is expected.
        if (c.hasHeldOut) {
            EXPECT_EQ(split.heldOut, c.heldOut) << c.bars << " " << c.percent;
        }
    }
}
