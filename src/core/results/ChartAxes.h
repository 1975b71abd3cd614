#pragma once
// Where the equity chart puts its axes, ticks and labels for a given plot size, view and text
// measure. Plain arithmetic, so every picture of the chart (the window, a report's drawing)
// places them alike; the caller only draws what it gets.
#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <functional>
#include <string>
#include <vector>

namespace results {

struct TextExtent {
    double width = 0.0;
    double height = 0.0;
};
// Measures a text in the axis font.
using MeasureText = std::function<TextExtent(const std::string&)>;

// The least room around the plot, in pixels; labels that need more get it.
struct ChartMargins {
    int top = 5;
    int right = 5;
    int bottom = 20;
    int left = 45;
};

// The part of the data shown: bar indices from xFirst to xLast, values from yLow to yHigh.
// An empty value range (yHigh not above yLow) means there is no curve.
struct ChartView {
    double xFirst = 0.0;
    double xLast = 1.0;
    double yLow = 0.0;
    double yHigh = 0.0;
    bool hasValues() const { return yHigh > yLow; }
};

struct Segment {
    double x1, y1, x2, y2;
};

// A label's text and its box (left and top edges, in pixels).
struct AxisLabel {
    std::string text;
    double left, top, width, height;
};

struct ChartAxis {
    Segment line{};
    std::vector<Segment> ticks;
    std::vector<AxisLabel> labels;
};

struct ChartLayout {
    int width = 0;
    int height = 0;
    ChartMargins margins;
    ChartView view;
    ChartAxis dates;  // along the bottom
    ChartAxis values; // along the left

    double plotLeft() const { return margins.left; }
    double plotRight() const { return width - margins.right; }
    double plotTop() const { return margins.top; }
    double plotBottom() const { return height - margins.bottom; }
    // Data to pixels and back.
    double xPixel(double x) const;
    double yPixel(double y) const;
    double xData(double pixel) const;
};

// The axes of a plot of width x height pixels showing view. dates are those of the bars the
// curve has, one per bar (empty: no date labels). Date ticks are evenly spaced at least the
// widest "Mmm yy" label plus 20 pixels apart, labelled where a label fits between the margins;
// value ticks stand at round values (multiples of 100 whenever the view holds two of them) at
// least a text height plus 10 pixels apart. The margins grow to hold every label whole.
ChartLayout layoutChart(int width, int height, const ChartView& view,
                        const std::vector<boost::gregorian::date>& dates, const MeasureText& measure,
                        const ChartMargins& minimum = {});

// The value range a curve is fitted to: from 0.1 % below its lowest value to 1 % above its
// highest (by magnitude, so a negative curve stays inside too), never empty.
struct ValueRange {
    double low, high;
};
ValueRange equityRange(double lowest, double highest);
// The same for the bars first to last of a curve (clamped to the curve; the curve is not empty).
ValueRange equityRange(const std::vector<double>& curve, double first, double last);

// The view of a whole curve: every bar, and the equity range of all of them.
ChartView fitView(const std::vector<double>& curve);

// "%b %y" with English month names, e.g. "Jan 00".
std::string monthYearText(const boost::gregorian::date& date);

} // namespace results
