#pragma once
// A chart drawn as inline SVG for the HTML report: plain elements only (no script, no external
// file or font), coordinates in a fixed view box rounded to tenths so long curves stay small.
// The axes come laid out by layoutChart and its kin; this only writes what it is given.
#include "results/ChartAxes.h"

#include <string>
#include <vector>

namespace results {

// The size of every text in the report's charts, in view-box units.
constexpr double svgFontSize = 16.0;

// The box of a text in the charts' font: sans-serif at svgFontSize, measured at 0.7 em a
// character (1 em for the widest letters), at least the advances of the common sans-serif faces,
// so a label never takes more room than it was given.
TextExtent svgTextExtent(const std::string& text);

// A number as SVG writes it: rounded to tenths, without a trailing ".0", never in the locale's
// form.
std::string svgNumber(double value);

class SvgChart {
public:
    // A chart of the layout's size; title names it for screen readers.
    SvgChart(const ChartLayout& layout, const std::string& title);

    // A shaded band over the plot from x (data) to the plot's right edge, named at its top right.
    void band(double fromX, const char* colour, const std::string& label);
    // A line through values, the first at x = firstX, one point each.
    void line(const std::vector<double>& values, double firstX, const char* colour, double width,
              const char* cssClass);
    // A dashed upright line at x (data) with a label beside its top.
    void marker(double x, const char* colour, const std::string& label);
    // An axis as laid out; the labels of the value axis end at their boxes' right edges, the
    // others are centred on their boxes.
    void axis(const ChartAxis& axis, bool valueAxis);

    struct LegendEntry {
        std::string name;
        const char* colour;
        bool band;          // a swatch of fill rather than a stroke
        bool dashed = false; // the stroke dashed as a marker's
    };
    // The key in a row above the plot (the layout's top margin must hold a text height).
    void legend(const std::vector<LegendEntry>& entries);

    // The whole <svg> element.
    std::string text() const;

private:
    void label(double left, double top, const std::string& text, const char* anchor, double width,
               const char* colour = nullptr, bool halo = false);

    const ChartLayout& layout_;
    std::string title_;
    std::string body_;
};

} // namespace results
