/*
 * Lays out a chart of a value curve over dates. layoutChart measures text through the caller's
 * MeasureText to size the margins. It then picks value ticks at round steps and date ticks at even
 * pixel steps, and records axis lines, ticks and label boxes in a ChartLayout. xPixel, yPixel and
 * xData convert between the view's data coordinates and the plot, falling back to an edge when a
 * span is zero. equityRange and fitView choose a padded vertical range around the curve.
 */
#include "results/ChartAxes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace results {

namespace {

const char* const monthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

constexpr double tickLength = 4.0;
// Between a label and the tick it names, and between a label and the window's edge.
constexpr double labelGap = 4.0;
constexpr double edgeRoom = 2.0;
// Room beyond the widest date label between two date ticks, and beyond a text height between
// two value ticks.
constexpr double dateTickRoom = 20.0;
constexpr double valueTickRoom = 10.0;
// Value labels are rounded to hundreds whenever the view holds two multiples of this.
constexpr double preferredValueStep = 100.0;

// The smallest of 1, 2, 5 times a power of ten (and 2.5 times one from 1000 on, still a multiple
// of 100) that is not below minimum; at least 1, since the labels are whole numbers.
double roundStepAtLeast(double minimum) {
    // The negated test also sends NaN to a step of 1.
    if (!(minimum > 1.0)) return 1.0;
    // For 340, log10 is 2.53, so power is 100; 1 and 2 times 100 fall short, 2.5 is skipped below
    // 1000, and the step is 500.
    const double power = std::pow(10.0, std::floor(std::log10(minimum)));
    for (double multiple : {1.0, 2.0, 2.5, 5.0})
        if (multiple * power >= minimum && (multiple != 2.5 || power >= 1000.0)) return multiple * power;
    // Reached when even 5 × power is too small: 700 gives 1000.
    return 10.0 * power;
}

// Multiples of step in [low, high], at most limit of them.
std::vector<double> multiplesIn(double low, double high, double step, std::size_t limit) {
    std::vector<double> values;
    // Starts at the first multiple at or above low: low 130 with step 100 gives 200, 300, and so
    // on up to high.
    for (double k = std::ceil(low / step); k * step <= high && values.size() < limit; k += 1.0)
        values.push_back(k * step);
    return values;
}

std::vector<double> valueTickValues(const ChartView& view, double plotHeight, double minSeparation) {
    const double range = view.yHigh - view.yLow;
    if (!(plotHeight > 0.0) || !std::isfinite(range) || !std::isfinite(view.yLow)) return {};
    // Upper bound on the tick count: the plot height over the separation, plus two.
    const auto limit = static_cast<std::size_t>(plotHeight / minSeparation) + 2;
    // Smallest round step that keeps ticks minSeparation pixels apart: a range of 1000 over 200
    // pixels with a 20-pixel separation needs 100.
    const double spaced = roundStepAtLeast(minSeparation * range / plotHeight);
    const std::vector<double> hundreds = multiplesIn(view.yLow, view.yHigh,
                                                     roundStepAtLeast(std::max(spaced, preferredValueStep)), limit);
    // With a view from 950 to 1040 only 1000 is a multiple of 100, so the finer spaced step is
    // used instead.
    if (hundreds.size() >= 2) return hundreds;
    return multiplesIn(view.yLow, view.yHigh, spaced, limit);
}

std::string wholeNumberText(double value) {
    char text[32];
    // Rounds to the nearest whole number, with halves going away from zero.
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(std::llround(value)));
    return text;
}

double widestMonthLabel(const MeasureText& measure) {
    double widest = 0.0;
    // Each month is measured with "00" as its year.
    for (const char* month : monthAbbreviations) widest = std::max(widest, measure(std::string(month) + " 00").width);
    return widest;
}

void placeValueAxis(ChartLayout& layout, const std::vector<double>& values, const MeasureText& measure) {
    ChartAxis& axis = layout.values;
    axis.line = {layout.plotLeft(), layout.plotTop(), layout.plotLeft(), layout.plotBottom()};
    for (double value : values) {
        const double y = layout.yPixel(value);
        // The tick reaches tickLength left of the plot; the label ends labelGap further left and
        // is centred vertically on the tick.
        axis.ticks.push_back({layout.plotLeft() - tickLength, y, layout.plotLeft(), y});
        const std::string text = wholeNumberText(value);
        const TextExtent size = measure(text);
        axis.labels.push_back(
            {text, layout.plotLeft() - labelGap - size.width, y - size.height / 2, size.width, size.height});
    }
}

void placeDateAxis(ChartLayout& layout, const std::vector<boost::gregorian::date>& dates, const MeasureText& measure) {
    ChartAxis& axis = layout.dates;
    const double axisY = layout.plotBottom();
    axis.line = {layout.plotLeft(), axisY, layout.plotRight(), axisY};
    const int plotWidth = layout.width - layout.margins.right - layout.margins.left;
    if (dates.empty() || plotWidth < 1) return;

    const double minSeparation = widestMonthLabel(measure) + dateTickRoom;
    // Ticks that fit at minSeparation apart, plus one: a 600-pixel plot with a separation of 70
    // gives 8 + 1 = 9.
    const int count = static_cast<int>(std::floor(plotWidth / minSeparation)) + 1;
    // The whole window width over count, but never below minSeparation: width 700 with count 9
    // gives a step of 77.
    const int step = std::max(layout.width / count, static_cast<int>(std::ceil(minSeparation)));
    const auto lastIndex = static_cast<double>(dates.size() - 1);
    // Right edge of the last placed label; it starts far left so that nothing blocks the first
    // label.
    double previousRight = -1e300;
    for (int x = layout.margins.left; x < layout.width - layout.margins.right; x += step) {
        axis.ticks.push_back({double(x), axisY, double(x), axisY + tickLength});
        // The tick's pixel mapped back to a data index, floored and clamped into dates (which is
        // not empty here).
        const auto index = static_cast<std::size_t>(std::clamp(std::floor(layout.xData(x)), 0.0, lastIndex));
        const std::string text = monthYearText(dates[index]);
        const TextExtent size = measure(text);
        const double left = x - size.width / 2;
        // Half the label's width of room on each side within the plot, and clear of the last one.
        if (left < layout.plotLeft() || left + size.width > layout.plotRight() || left < previousRight + labelGap)
            continue;
        axis.labels.push_back({text, left, axisY + tickLength, size.width, size.height});
        previousRight = left + size.width;
    }
}

} // namespace

double ChartLayout::xPixel(double x) const {
    const double span = view.xLast - view.xFirst;
    // A linear map of x onto the plot width; a span of zero or less puts every x on the left edge.
    return span > 0.0 ? plotLeft() + (x - view.xFirst) / span * (plotRight() - plotLeft()) : plotLeft();
}

double ChartLayout::yPixel(double y) const {
    const double span = view.yHigh - view.yLow;
    // Screen y grows downward, so higher values land nearer plotTop.
    return span > 0.0 ? plotBottom() - (y - view.yLow) / span * (plotBottom() - plotTop()) : plotBottom();
}

double ChartLayout::xData(double pixel) const {
    const double width = plotRight() - plotLeft();
    // The inverse of xPixel.
    return width > 0.0 ? view.xFirst + (pixel - plotLeft()) / width * (view.xLast - view.xFirst) : view.xFirst;
}

ChartLayout layoutChart(int width, int height, const ChartView& view,
                        const std::vector<boost::gregorian::date>& dates, const MeasureText& measure,
                        const ChartMargins& minimum) {
    ChartLayout layout;
    layout.width = width;
    layout.height = height;
    layout.view = view;
    layout.margins = minimum;

    // Room above and below the plot for half a value label and for the date labels.
    const double textHeight = measure("1234567890").height;
    // Room for half a value label above the top tick: a text height of 14 gives 8.
    layout.margins.top = std::max(minimum.top, static_cast<int>(std::ceil(textHeight / 2 + 1)));
    const double dateHeight = measure(monthYearText(boost::gregorian::date(2000, 1, 1))).height;
    layout.margins.bottom =
        std::max(minimum.bottom, static_cast<int>(std::ceil(tickLength + dateHeight + edgeRoom)));

    // The value labels depend only on the plot's height; the left margin holds the widest.
    std::vector<double> values;
    if (view.hasValues())
        values = valueTickValues(view, layout.plotBottom() - layout.plotTop(), textHeight + valueTickRoom);
    double widest = 0.0;
    for (double value : values) widest = std::max(widest, measure(wholeNumberText(value)).width);
    layout.margins.left =
        std::max(minimum.left, static_cast<int>(std::ceil(widest + labelGap + tickLength + edgeRoom)));

    placeValueAxis(layout, values, measure);
    placeDateAxis(layout, dates, measure);
    return layout;
}

ValueRange equityRange(double lowest, double highest) {
    // Pads 0.1 % below the lowest value and 1 % above the highest: 1000 to 2000 gives 999 to 2020.
    ValueRange range{lowest - 0.001 * std::fabs(lowest), highest + 0.01 * std::fabs(highest)};
    // A flat or NaN range gets at least 1 on each side: a flat 0 gives −1 to 1.
    if (!(range.high > range.low)) {
        const double pad = std::max(1.0, 0.01 * std::fabs(range.high));
        range.low -= pad;
        range.high += pad;
    }
    return range;
}

ValueRange equityRange(const std::vector<double>& curve, double first, double last) {
    const double lastIndex = static_cast<double>(curve.size() - 1);
    // first is floored and last is ceiled to whole indices, and both are clamped into the curve.
    const auto from = static_cast<std::size_t>(std::clamp(std::floor(first), 0.0, lastIndex));
    const auto to = static_cast<std::size_t>(std::clamp(std::ceil(last), 0.0, lastIndex));
    // max(from, to) keeps at least one element in the range when last lies before first.
    const auto [low, high] = std::minmax_element(curve.begin() + from, curve.begin() + std::max(from, to) + 1);
    return equityRange(*low, *high);
}

ChartView fitView(const std::vector<double>& curve) {
    if (curve.empty()) return {};
    const ValueRange range = equityRange(curve, 0.0, static_cast<double>(curve.size() - 1));
    // xLast is at least 1, so a one-point curve still has a positive x span.
    return {0.0, std::max(1.0, static_cast<double>(curve.size() - 1)), range.low, range.high};
}

std::string monthYearText(const boost::gregorian::date& date) {
    // Special dates such as not-a-date give an empty label.
    if (date.is_special()) return {};
    char text[16];
    // The year modulo 100, zero-padded, so a year ending in 05 prints as "05".
    std::snprintf(text, sizeof text, "%s %02d", monthAbbreviations[date.month() - 1], static_cast<int>(date.year() % 100));
    return text;
}

} // namespace results
