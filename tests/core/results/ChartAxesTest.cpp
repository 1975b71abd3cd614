/*
 * Tests the chart layout. layoutChart turns a window size, a view of bars and values, the bar
 * dates and a text measure into margins, axis lines, ticks and labels, while fitView and
 * equityRange choose the value range. The helpers build weekday dates and an arch-shaped curve.
 * Two checkers assert the readability rules for the date axis and the value axis, so most tests
 * only set a size and view and call them. The proportional measure gives labels different widths,
 * so the layout has to measure each label.
 */
#include "results/ChartAxes.h"

#include "data/DataContainer.h"
#include "data/StockData.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

using results::AxisLabel;
using results::ChartLayout;
using results::ChartView;
using results::TextExtent;
namespace bg = boost::gregorian;

namespace {

// A proportional font: capitals and "m", "w" wider than the rest, so "May 99" is wider than the
// "Jan 00" a fixed measure would assume.
TextExtent proportional(const std::string& text) {
    // Widths are fixed per character class; for example "May 00" is 11 + 6 + 6 + 3 + 6.5 + 6.5 =
    // 39, the widest label used in the 250-bar test.
    double width = 0.0;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            width += 6.5;
        else if (c == ' ')
            width += 3.0;
        else if (c == 'M' || c == 'W')
            width += 11.0;
        else if (std::isupper(static_cast<unsigned char>(c)))
            width += 8.0;
        else if (c == 'm' || c == 'w')
            width += 9.5;
        else
            width += 6.0;
    }
    // Every text is 12 pixels high whatever it contains.
    return {width, 12.0};
}

// Weekdays from a start date.
std::vector<bg::date> tradingDays(bg::date first, std::size_t count) {
    std::vector<bg::date> days;
    // Only Saturdays and Sundays are skipped; holidays are still included.
    for (bg::date d = first; days.size() < count; d += bg::days(1))
        if (d.day_of_week() != bg::Saturday && d.day_of_week() != bg::Sunday) days.push_back(d);
    return days;
}

// A curve that rises from low to high and falls back.
std::vector<double> curveBetween(double low, double high, std::size_t count) {
    std::vector<double> curve(count);
    for (std::size_t i = 0; i < count; ++i)
        curve[i] = low + (high - low) * std::sin(3.14159265358979 * i / double(count - 1));
    curve[count / 2] = high;
    return curve;
}

// The x position a label is centred on, which must equal a tick's x.
double centre(const AxisLabel& label) { return label.left + label.width / 2; }

// Evenly spaced ticks from the left edge of the plot, labels that fit between the margins, never
// overlap, are not on the first tick, sit centred under their ticks and name the bar drawn there.
void expectReadableDates(const ChartLayout& layout, const std::vector<bg::date>& dates) {
    const auto& axis = layout.dates;
    ASSERT_GE(axis.ticks.size(), 1u);
    // The first tick sits on the plot's left edge, and the gap between the first two ticks is
    // required of every pair.
    EXPECT_EQ(axis.ticks.front().x1, layout.plotLeft());
    for (std::size_t i = 1; i < axis.ticks.size(); ++i) {
        EXPECT_EQ(axis.ticks[i].x1 - axis.ticks[i - 1].x1, axis.ticks[1].x1 - axis.ticks[0].x1) << "tick " << i;
        EXPECT_LT(axis.ticks[i].x1, layout.plotRight());
    }
    // Labels on every tick but the first (and the last, when it has no room).
    EXPECT_GE(axis.labels.size() + 2, axis.ticks.size());
    for (std::size_t i = 0; i < axis.labels.size(); ++i) {
        const AxisLabel& label = axis.labels[i];
        SCOPED_TRACE(label.text);
        EXPECT_GT(centre(label), layout.plotLeft()) << "the left-margin tick has no label";
        EXPECT_GE(label.left, layout.plotLeft());
        EXPECT_LE(label.left + label.width, layout.plotRight());
        EXPECT_LE(label.top + label.height, layout.height) << "inside the window";
        EXPECT_TRUE(std::any_of(axis.ticks.begin(), axis.ticks.end(), [&](auto& t) { return t.x1 == centre(label); }));
        if (i > 0) {
            EXPECT_GE(label.left, axis.labels[i - 1].left + axis.labels[i - 1].width + 4) << "no overlap";
        }
        // xData maps the label's centre back to a bar position, and its floor is the bar whose
        // month and year the label must show.
        const auto bar = static_cast<std::size_t>(std::floor(layout.xData(centre(label))));
        ASSERT_LT(bar, dates.size());
        EXPECT_EQ(label.text, results::monthYearText(dates[bar]));
    }
}

// Round values exactly at their ticks, inside the view, far enough apart, whole and inside the
// window; multiples of 100 when asked.
void expectReadableValues(const ChartLayout& layout, bool hundreds) {
    const auto& axis = layout.values;
    // Every value tick has a label, and at least two labels are needed for the spacing checks.
    ASSERT_EQ(axis.ticks.size(), axis.labels.size());
    EXPECT_GE(axis.labels.size(), 2u);
    for (std::size_t i = 0; i < axis.labels.size(); ++i) {
        const AxisLabel& label = axis.labels[i];
        SCOPED_TRACE(label.text);
        const double value = std::stod(label.text);
        if (hundreds) {
            EXPECT_EQ(std::fmod(value, 100.0), 0.0);
        }
        EXPECT_GE(value, layout.view.yLow);
        EXPECT_LE(value, layout.view.yHigh);
        // A label's value maps through yPixel to its tick's height, and the label's vertical
        // centre sits on that tick.
        EXPECT_NEAR(axis.ticks[i].y1, layout.yPixel(value), 1e-9);
        EXPECT_NEAR(label.top + label.height / 2, axis.ticks[i].y1, 1e-9);
        EXPECT_GE(label.left, 0.0) << "not cut off at the left";
        // Value labels sit left of the plot, at least four pixels clear of its edge.
        EXPECT_LE(label.left + label.width, layout.plotLeft() - 4);
        EXPECT_GE(label.top, 0.0);
        EXPECT_LE(label.top + label.height, layout.height);
        if (i > 0) {
            EXPECT_GT(value, std::stod(axis.labels[i - 1].text));
            // Pixel y grows downward, so a higher value has a smaller y, and neighbouring ticks
            // must be at least the label height plus ten apart.
            EXPECT_GE(axis.ticks[i - 1].y1 - axis.ticks[i].y1, label.height + 10) << "apart";
        }
    }
}

// Loads the bundled GE sample with its messages sent to a recorder and returns the dates of the
// range in use.
std::vector<bg::date> sampleGeDates() {
    testing_support::TestEngine engine;
    testing_support::RecordingSink sink;
    engine.svc().pulse().setDataLoadSink(&sink);
    engine.svc().status().setSink(&sink);
    engine.svc().stockData().setPageSink(&sink);
    auto& s = engine.svc().config().settings();
    s.pathToStock = QV_SOURCE_DIR "/data/Sample Data/";
    s.stockSym = "GE";
    s.timeFrame = "D";
    (void)engine.svc().stockData().loadDirectory();
    engine.svc().stockData().loadData();
    return engine.svc().data().datesInUse();
}

} // namespace

TEST(ChartAxes, TwoHundredFiftyBarsOnA400PixelPlotGiveEvenNonOverlappingDateLabels) {
    const auto dates = tradingDays(bg::date(2000, 1, 3), 250);
    const auto curve = curveBetween(9000, 12000, dates.size());
    const ChartLayout layout = results::layoutChart(450, 300, results::fitView(curve), dates, proportional);
    // A width of 450 less margins of 45 and 5 leaves a 400-pixel plot.
    ASSERT_EQ(layout.plotRight() - layout.plotLeft(), 400.0);
    expectReadableDates(layout, dates);
    // "May 00", the widest label, is 39 pixels: ticks at least 59 apart, here 450 / 7 = 64; the
    // last tick (429) has no room for a label before the right margin (445).
    EXPECT_EQ(layout.dates.ticks.size(), 7u);
    EXPECT_EQ(layout.dates.ticks.back().x1, 429);
    ASSERT_EQ(layout.dates.labels.size(), 5u);
    EXPECT_EQ(layout.dates.labels.front().text, "Feb 00");
    EXPECT_EQ(layout.dates.labels.back().text, "Oct 00");
}

TEST(ChartAxes, ACurveBetween9000And12000HasValueLabelsInHundredsAtEveryHeight) {
    const auto curve = curveBetween(9000, 12000, 250);
    const ChartView view = results::fitView(curve);
    // fitView pads the 9000..12000 curve 0.1 percent below and 1 percent above, the same padding
    // equityRange gives.
    EXPECT_DOUBLE_EQ(view.yLow, 9000 - 9);
    EXPECT_DOUBLE_EQ(view.yHigh, 12000 * 1.01);
    // Down to 90 pixels high there must still be at least two labels in hundreds, so the value
    // step has to adapt to the space.
    for (int height : {90, 120, 200, 300, 480, 800, 1400}) {
        SCOPED_TRACE(height);
        const ChartLayout layout = results::layoutChart(450, height, view, {}, proportional);
        expectReadableValues(layout, true);
    }
}

TEST(ChartAxes, NothingToShowDrawsOnlyTheTwoAxisLines) {
    // An empty view still gets the default margins and both axis lines, at 450 - 5 = 445 on the
    // right and 300 - 20 = 280 at the bottom.
    const ChartLayout layout = results::layoutChart(450, 300, ChartView{}, {}, proportional);
    EXPECT_TRUE(layout.dates.ticks.empty());
    EXPECT_TRUE(layout.dates.labels.empty());
    EXPECT_TRUE(layout.values.ticks.empty());
    EXPECT_TRUE(layout.values.labels.empty());
    EXPECT_EQ(layout.margins.left, 45);
    EXPECT_EQ(layout.margins.right, 5);
    EXPECT_EQ(layout.margins.bottom, 20);
    EXPECT_EQ(layout.dates.line.x1, 45);
    EXPECT_EQ(layout.dates.line.x2, 445);
    EXPECT_EQ(layout.dates.line.y1, 280);
    EXPECT_EQ(layout.dates.line.y2, 280);
    EXPECT_EQ(layout.values.line.x1, 45);
    EXPECT_EQ(layout.values.line.x2, 45);
    EXPECT_EQ(layout.values.line.y1, layout.margins.top);
    EXPECT_EQ(layout.values.line.y2, 280);
    // A window smaller than its margins has nothing but the lines either.
    const auto dates = tradingDays(bg::date(2000, 1, 3), 20);
    // A 40 by 20 window is smaller than its margins, so no date label or value tick is drawn.
    const ChartLayout tiny = results::layoutChart(40, 20, results::fitView(curveBetween(1, 2, 20)), dates, proportional);
    EXPECT_TRUE(tiny.dates.labels.empty());
    EXPECT_TRUE(tiny.values.ticks.empty());
}

TEST(ChartAxes, TheWholeSampleSecurityIsReadableAtEveryWidthAndWhenZoomed) {
    const auto dates = sampleGeDates();
    // The sample's bar count is asserted first, so the later checks run on known data.
    ASSERT_EQ(dates.size(), 15413u);
    struct Case {
        const char* what;
        double low, high; // the curve
        double first, last; // the bars shown (negative: all)
        bool hundreds;
    };
    const Case cases[] = {
        {"a usual account", 6000, 48000, -1, -1, true},
        {"an account grown to millions: wider value labels", 10000, 38'000'000, -1, -1, true},
        {"a losing account", 2500, 10000, -1, -1, true},
        {"250 bars of it", 9000, 12000, 7000, 7250, true},
        {"three weeks of it, nearly flat: finer value labels", 10020, 10060, 15000, 15014, false},
    };
    for (const Case& c : cases) {
        const auto curve = curveBetween(c.low, c.high, dates.size());
        ChartView view = results::fitView(curve);
        if (c.first >= 0) {
            // Zoomed cases take their values from the bars shown only; the three-week case spans
            // 40, too narrow for steps of 100.
            const auto range = results::equityRange(curve, c.first, c.last);
            view = {c.first, c.last, range.low, range.high};
        }
        for (int width : {160, 240, 320, 450, 640, 800, 1024, 1280, 1920, 3840}) {
            SCOPED_TRACE(std::string(c.what) + ", width " + std::to_string(width));
            const ChartLayout layout = results::layoutChart(width, 360, view, dates, proportional);
            expectReadableDates(layout, dates);
            expectReadableValues(layout, c.hundreds);
            if (width >= 450) {
                // Windows 450 or wider need at least one date label per 100 pixels.
                EXPECT_GE(layout.dates.labels.size(), std::size_t(width / 100)) << "labels not sparse";
            }
        }
    }
}

TEST(ChartAxes, EquityRangeLeavesRoomAroundEveryCurve) {
    struct Case {
        double lowest, highest, low, high;
    };
    const Case cases[] = {
        {9000, 12000, 8991, 12120},       // 0.1 % below, 1 % above
        {10000, 10000, 9990, 10100},      // flat
        {-500, -100, -500.5, -99},        // a negative curve stays inside
        {0, 0, -1, 1},                    // never empty
    };
    for (const Case& c : cases) {
        const auto range = results::equityRange(c.lowest, c.highest);
        EXPECT_DOUBLE_EQ(range.low, c.low) << c.lowest << ".." << c.highest;
        EXPECT_DOUBLE_EQ(range.high, c.high) << c.lowest << ".." << c.highest;
    }
    // Of part of a curve: the bars the view touches, clamped to the curve.
    const std::vector<double> curve{5000, 1000, 9000, 3000, 7000};
    // Bars 1.2..2.5 touch indices 1 and 2, whose 1000 and 9000 pad to 999 and 9090; view ends
    // beyond the curve are clamped to its first or last index.
    EXPECT_DOUBLE_EQ(results::equityRange(curve, 1.2, 2.5).low, 999);
    EXPECT_DOUBLE_EQ(results::equityRange(curve, 1.2, 2.5).high, 9090);
    EXPECT_DOUBLE_EQ(results::equityRange(curve, 3.5, 99).high, 7070);
    EXPECT_DOUBLE_EQ(results::equityRange(curve, -5, 0.2).high, 5050);

    // A single value still gives a view whose first bar lies before its last.
    const ChartView one = results::fitView({10000});
    EXPECT_LT(one.xFirst, one.xLast);
    EXPECT_TRUE(one.hasValues());
    EXPECT_FALSE(results::fitView({}).hasValues());
}

TEST(ChartAxes, MonthYearLabels) {
    EXPECT_EQ(results::monthYearText(bg::date(2000, 1, 31)), "Jan 00");
    EXPECT_EQ(results::monthYearText(bg::date(1962, 1, 2)), "Jan 62");
    EXPECT_EQ(results::monthYearText(bg::date(2009, 12, 31)), "Dec 09");
    // A date that is not a date gives an empty label.
    EXPECT_EQ(results::monthYearText(bg::date(boost::date_time::not_a_date_time)), "");
}
