// The price series container and the data status.
#include "support/TestSupport.h"

#include "data/DataContainer.h"
#include "data/DataStatus.h"
#include "data/StockPriceData.h"
#include "genprog/Random.h"

#include <gtest/gtest.h>

#include <set>

using boost::gregorian::date;

namespace {

// Mon 2010-01-04 .. Fri 2010-01-08, then Mon 2010-01-11.
const date days[] = {date(2010, 1, 4), date(2010, 1, 5), date(2010, 1, 6), date(2010, 1, 7), date(2010, 1, 8),
                     date(2010, 1, 11)};

// Each bar's close is its day of the month, so a close names its bar: bar 2 is 2010-01-06 with
// close 6. After the full range is set, take() empties the status, so each test sees only the
// lines its own calls raise.
class DataContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& d : days) {
            auto bar = std::make_shared<qvdata::StockPriceData>(&engine.svc().logger());
            bar->date = d;
            bar->close = d.day();
            data().addBar(bar);
        }
        data().setFullRange();
        status().take();
    }
    qvdata::DataContainer& data() { return engine.svc().data(); }
    qvdata::DataStatus& status() { return engine.svc().dataStatus(); }
    // findDate takes a Julian day number, not a date, so every case date passes through here.
    static unsigned long jdn(const date& d) { return static_cast<unsigned long>(d.julian_day()); }

    testing_support::TestEngine engine{"LogLevel 500\n"};
};

} // namespace

TEST_F(DataContainerTest, FindDateSnapsToATradingDay) {
    struct Case { date day; int type; std::size_t start, end; };
    // Type 1 moves the start and type 2 moves the end. A day with no bar snaps to the next trading
    // day: Saturday the 9th becomes index 5, the 11th. A day outside the series clamps to bar 0 or
    // to bar 5.
    const Case cases[] = {
        {date(2010, 1, 9), 1, 5, 5},   // Saturday: the next trading day
        {date(2010, 1, 2), 1, 0, 5},   // before the first bar: bar 0
        {date(2010, 1, 6), 2, 0, 2},
        {date(2011, 1, 1), 2, 0, 5},   // after the last bar: the last bar
        {date(2010, 1, 7), 1, 3, 5},
    };
    // Both ends are reset first, so each case starts from the full range 0..5 and moves only one
    // end.
    for (const auto& c : cases) {
        data().resetStart();
        data().resetEnd();
        data().findDate(jdn(c.day), c.type);
        EXPECT_EQ(data().dataStartIndex, c.start) << c.day;
        EXPECT_EQ(data().dataEndIndex, c.end) << c.day;
        // datesInUse holds the dates of the range in use, end - start + 1 of them, beginning with
        // the start bar's date.
        EXPECT_EQ(data().datesInUse().size(), c.end - c.start + 1) << c.day;
        EXPECT_EQ(data().datesInUse().front(), days[c.start]) << c.day;
    }
}

TEST_F(DataContainerTest, RangeLinesAndFlags) {
    data().findDate(jdn(date(2010, 1, 6)), qvdata::ChangeType::start);
    data().findDate(jdn(date(2010, 1, 6)), qvdata::ChangeType::end);
    // Start and end on the same bar, index 2, count as a limited set of one bar.
    EXPECT_EQ(status().take(), "Limited data set in use: 1 bars of data.\n");
    EXPECT_EQ(data().getRangeFlags(), (std::array<bool, 4>{true, true, true, true}));
    // The range length counts calendar days from the start date to the end date. One bar gives 0,
    // and the full range, Jan 4 to Jan 11, gives 11 - 4 = 7.
    EXPECT_EQ(data().getRangeLength(), 0);
    data().resetStart();
    data().resetEnd();
    EXPECT_EQ(status().take(), "Full data set in use: 6 bars of data.\n");
    EXPECT_EQ(data().getRangeFlags(), (std::array<bool, 4>{true, false, true, false}));
    EXPECT_EQ(data().getRangeLength(), 7);
    EXPECT_EQ(data().startDateTextInUse(), "Monday, January 04, 2010");
    // endDayInUse gives the end bar's Julian day as a double.
    EXPECT_EQ(data().endDayInUse(), static_cast<double>(date(2010, 1, 11).julian_day()));
}

// A refused move must leave both indexes, datesInUse and rangeVersion as they were. The message
// names the day after snapping: Dec 1, 2009 clamps to Monday, January 04, and May 2011 to Monday,
// January 11, before the comparison with the other end.
TEST_F(DataContainerTest, AStartAfterTheEndOrAnEndBeforeTheStartIsRefused) {
    struct Case { date start, end; date day; int type; bool accepted; const char* message; };
    const Case cases[] = {
        {days[0], days[2], date(2010, 1, 7), 1, false,
         "The start date Thursday, January 07, 2010 is after the end date in use, Wednesday, January 06, 2010: the "
         "range in use is unchanged.\n"},
        {days[2], days[5], date(2010, 1, 5), 2, false,
         "The end date Tuesday, January 05, 2010 is before the start date in use, Wednesday, January 06, 2010: the "
         "range in use is unchanged.\n"},
        {days[2], days[5], date(2009, 12, 1), 2, false,
         "The end date Monday, January 04, 2010 is before the start date in use, Wednesday, January 06, 2010: the "
         "range in use is unchanged.\n"},
        {days[0], days[2], date(2011, 5, 1), 1, false,
         "The start date Monday, January 11, 2010 is after the end date in use, Wednesday, January 06, 2010: the "
         "range in use is unchanged.\n"},
        // The same bar at both ends is one bar in use; a weekend start snaps onto the end's Monday.
        {days[0], days[2], date(2010, 1, 6), 1, true, "Limited data set in use: 1 bars of data.\n"},
        {days[0], days[5], date(2010, 1, 9), 1, true, "Limited data set in use: 1 bars of data.\n"},
        {days[3], days[5], date(2010, 1, 7), 2, true, "Limited data set in use: 1 bars of data.\n"},
    };
    for (const auto& c : cases) {
        data().resetStart();
        data().resetEnd();
        // From the full range, the end is set before the start, so neither setup call can be
        // refused and both are asserted.
        ASSERT_TRUE(data().findDate(jdn(c.end), qvdata::ChangeType::end));
        ASSERT_TRUE(data().findDate(jdn(c.start), qvdata::ChangeType::start));
        const std::size_t start = data().dataStartIndex, end = data().dataEndIndex;
        const auto dates = data().datesInUse();
        const auto version = data().rangeVersion();
        // This clears the setup calls' status lines, so the next take() holds only the line of the
        // call under test.
        status().take();
        EXPECT_EQ(data().findDate(jdn(c.day), c.type), c.accepted) << c.day;
        EXPECT_EQ(status().take(), c.message) << c.day;
        if (c.accepted) continue;
        EXPECT_EQ(data().dataStartIndex, start) << c.day;
        EXPECT_EQ(data().dataEndIndex, end) << c.day;
        EXPECT_EQ(data().datesInUse(), dates) << c.day;
        EXPECT_EQ(data().rangeVersion(), version) << c.day;
    }
    // Refusals are reported through the status alone; none is counted as an error.
    EXPECT_EQ(engine.svc().errors().count(), 0);
}

// Change type 3 is neither start nor end. It is counted once as an error and logged, and the range
// stays 0..5.
TEST_F(DataContainerTest, AWrongChangeTypeIsReportedAndChangesNothing) {
    data().findDate(jdn(date(2010, 1, 6)), 3);
    EXPECT_EQ(engine.svc().errors().count(), 1);
    EXPECT_EQ(data().dataStartIndex, 0u);
    EXPECT_EQ(data().dataEndIndex, 5u);
    EXPECT_NE(engine.logText().find("Wrong change type."), std::string::npos);
}

TEST_F(DataContainerTest, ElementsByCode) {
    // Bar 2's close is 6. The open was never set and reads as -1, and so does the unknown code X,
    // which is also logged.
    EXPECT_EQ(data().getDataElem(2, 'C'), 6.0);
    EXPECT_EQ(data().getDataElem(2, 'O'), -1.0);
    EXPECT_EQ(data().getDataElem(2, 'X'), -1.0);
    EXPECT_NE(engine.logText().find("StockPriceData::getDataElem, wrong element type: X"), std::string::npos);
    auto bar = data().getBar(0);
    bar->setDataElem('Z', 2.5);
    EXPECT_NE(engine.logText().find("StockPriceData::setDataElem, wrong element type: Z of value: 2.5"), std::string::npos);
    // findBar needs an exact date and does not snap, so the Saturday gives nullptr.
    EXPECT_EQ(data().findBar(date(2010, 1, 9)), nullptr);
    EXPECT_EQ(data().findBar(date(2010, 1, 8)), data().getBar(4));
}

// With no bars, the day getters give 0, the date texts are empty and all four range flags are
// false.
TEST_F(DataContainerTest, EmptyContainerGivesZeroAndEmptyText) {
    data().clear();
    EXPECT_EQ(data().startDayInUse(), 0);
    EXPECT_EQ(data().lastDay(), 0);
    EXPECT_EQ(data().startDateTextInUse(), "");
    EXPECT_EQ(data().endDateTextInUse(), "");
    EXPECT_EQ(data().getRangeFlags(), (std::array<bool, 4>{false, false, false, false}));
}

// rangeVersion moves both when an end of the range moves and when the container is cleared.
TEST_F(DataContainerTest, EveryChangeMovesTheRangeVersion) {
    auto v = data().rangeVersion();
    data().findDate(jdn(date(2010, 1, 6)), 1);
    EXPECT_NE(data().rangeVersion(), v);
    v = data().rangeVersion();
    data().clear();
    EXPECT_NE(data().rangeVersion(), v);
}

// append leaves pending() false, yet take() still returns the appended line and then empties the
// status. An empty status gives "" until control.canStart is set, and then it gives the success
// line. prepend goes before posted lines, and setLine replaces them.
TEST(DataStatusTest, TakeAddsTheSuccessLineOnlyWhenNothingIsPending) {
    app::SearchControl control;
    qvdata::DataStatus status(control);
    status.append("The file contains 3 bars of data.");
    EXPECT_FALSE(status.pending());
    EXPECT_EQ(status.take(), "The file contains 3 bars of data.\n");
    EXPECT_EQ(status.take(), "");
    control.canStart = true;
    EXPECT_EQ(status.take(), "Data File Load Successful\n");
    status.post("b");
    status.prepend("a");
    EXPECT_EQ(status.take(), "a\nb\n");
    status.post("x");
    status.setLine("y");
    EXPECT_EQ(status.take(), "y\n");
}

// The table holds seven codes in a fixed order, but randomPriceElem draws only among the four
// prices. Over 400 draws, volume, traded amount and open interest must never appear, and every
// draw must use at least one number from the generator.
TEST(ElemTypesTest, TableAndRandomPriceElement) {
    const auto& t = qvdata::elemTypes();
    const std::pair<char, const char*> expected[] = {{'O', "open"},   {'H', "high"},          {'L', "low"},
                                                     {'C', "close"},  {'V', "volume"},        {'T', "traded amount"},
                                                     {'I', "open interest"}};
    ASSERT_EQ(t.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(boost::tuples::get<0>(t[i]), expected[i].first);
        EXPECT_EQ(boost::tuples::get<1>(t[i]), expected[i].second);
    }
    // Seed 7 fixes the generator, so the 400 draws, and with them the set seen, repeat on every
    // run.
    testing_support::TestEngine engine("", false, {{"Seed", "7"}});
    auto& random = engine.svc().random();
    std::set<char> seen;
    const auto before = random.drawCount();
    for (int i = 0; i < 400; ++i) seen.insert(boost::tuples::get<0>(qvdata::randomPriceElem(random)));
    EXPECT_EQ(seen, (std::set<char>{'O', 'H', 'L', 'C'}));
    EXPECT_GE(random.drawCount() - before, 400u);
}
