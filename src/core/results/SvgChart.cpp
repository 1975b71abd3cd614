/*
 * Builds inline SVG charts as text. An SvgChart appends one element string to body_ for each band,
 * line, marker, axis and legend call, turning data coordinates into view-box pixels through the
 * ChartLayout it holds by reference, so the layout must outlive the chart. text() then wraps the
 * body in an svg element with a title and a white background. Label sizes come from
 * svgTextExtent's per-byte estimate, with no font to measure, and every coordinate passes through
 * svgNumber.
 */
#include "results/SvgChart.h"

#include "results/HtmlText.h"

#include <cmath>
#include <cstdlib>

namespace results {

namespace {

// Advances in ems, no narrower than those of the common sans-serif faces (DejaVu Sans, the
// widest of them, sets digits at 0.64 and most letters below 0.7).
double advance(unsigned char c) {
    if (c == 'M' || c == 'W' || c == 'm' || c == 'w' || c == '%') return 1.0;
    // A multibyte UTF-8 character therefore counts once, as 1 em from its lead byte: a two-byte
    // "é" adds 1.0.
    if (c >= 0x80 && c < 0xc0) return 0.0; // a continuation byte of the character before
    if (c >= 0x80) return 1.0;
    return 0.7;
}

// Where a text's baseline lies below the top of its box.
constexpr double baselineDrop = 0.95 * svgFontSize;
// 19.2 view-box units at the 16-unit font size.
constexpr double textHeight = 1.2 * svgFontSize;

const char* const textColour = "#000000";
const char* const axisColour = "#404040";

std::string point(double x, double y) { return svgNumber(x) + "," + svgNumber(y); }

} // namespace

// "12%" measures 0.7 + 0.7 + 1.0 = 2.4 em, which is 38.4 units wide and 19.2 high.
TextExtent svgTextExtent(const std::string& text) {
    double ems = 0.0;
    for (unsigned char c : text) ems += advance(c);
    return {ems * svgFontSize, textHeight};
}

// Non-finite values become 0, keeping the markup valid.
std::string svgNumber(double value) {
    if (!std::isfinite(value)) value = 0.0;
    // The sign is handled apart from the digits: -0.25 rounds to -3 tenths and gives "-0.3". 3.04
    // gives "3", and -0.04 rounds to 0 tenths and gives "0", not "-0".
    const long long tenths = std::llround(value * 10.0);
    const long long whole = std::llabs(tenths) / 10;
    const long long tenth = std::llabs(tenths) % 10;
    std::string text = (tenths < 0 ? "-" : "") + std::to_string(whole);
    if (tenth != 0) text += "." + std::to_string(tenth);
    return text;
}

SvgChart::SvgChart(const ChartLayout& layout, const std::string& title) : layout_(layout), title_(title) {}

void SvgChart::band(double fromX, const char* colour, const std::string& text) {
    // The band is clipped at the plot's left edge. The test below also rejects a band starting at
    // or past the right edge, and a NaN position.
    const double left = std::max(layout_.plotLeft(), layout_.xPixel(fromX));
    const double right = layout_.plotRight();
    if (!(left < right)) return;
    body_ += "<rect x=\"" + svgNumber(left) + "\" y=\"" + svgNumber(layout_.plotTop()) + "\" width=\"" +
             svgNumber(right - left) + "\" height=\"" + svgNumber(layout_.plotBottom() - layout_.plotTop()) +
             "\" fill=\"" + colour + "\"/>";
    const TextExtent size = svgTextExtent(text);
    // The label is drawn only when the band is at least 8 units wider than the text, and it sits 4
    // units inside the right edge.
    if (right - left > size.width + 8)
        label(right - 4 - size.width, layout_.plotTop() + 2, text, "end", size.width, "#785000", true);
}

void SvgChart::line(const std::vector<double>& values, double firstX, const char* colour, double width,
                    const char* cssClass) {
    // A single value gives a one-point polyline.
    if (values.empty()) return;
    body_ += "<polyline class=\"" + std::string(cssClass) + "\" fill=\"none\" stroke=\"" + colour +
             "\" stroke-width=\"" + svgNumber(width) + "\" stroke-linejoin=\"round\" points=\"";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) body_ += ' ';
        // The i-th value is drawn at data x = firstX + i.
        body_ += point(layout_.xPixel(firstX + static_cast<double>(i)), layout_.yPixel(values[i]));
    }
    body_ += "\"/>";
}

void SvgChart::marker(double x, const char* colour, const std::string& text) {
    const double pixel = layout_.xPixel(x);
    body_ += "<line x1=\"" + svgNumber(pixel) + "\" y1=\"" + svgNumber(layout_.plotTop()) + "\" x2=\"" +
             svgNumber(pixel) + "\" y2=\"" + svgNumber(layout_.plotBottom()) + "\" stroke=\"" + colour +
             "\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"/>";
    // Beside the line, on the side with room for the label.
    const TextExtent size = svgTextExtent(text);
    // The label goes right of the line unless it would pass the plot's right edge. Otherwise it
    // goes left, but never past the plot's left edge.
    const bool rightOfLine = pixel + 4 + size.width <= layout_.plotRight();
    const double left = rightOfLine ? pixel + 4 : std::max(layout_.plotLeft(), pixel - 4 - size.width);
    label(left, layout_.plotTop() + 2, text, "start", size.width, colour, true);
}

void SvgChart::axis(const ChartAxis& axis, bool valueAxis) {
    // The segments carry no stroke of their own; they take the colour and width of the enclosing
    // group.
    const auto segment = [this](const Segment& s) {
        body_ += "<line x1=\"" + svgNumber(s.x1) + "\" y1=\"" + svgNumber(s.y1) + "\" x2=\"" + svgNumber(s.x2) +
                 "\" y2=\"" + svgNumber(s.y2) + "\"/>";
    };
    body_ += std::string("<g stroke=\"") + axisColour + "\" stroke-width=\"1\">";
    segment(axis.line);
    for (const Segment& tick : axis.ticks) segment(tick);
    body_ += "</g>";
    for (const AxisLabel& l : axis.labels) label(l.left, l.top, l.text, valueAxis ? "end" : "middle", l.width);
}

void SvgChart::legend(const std::vector<LegendEntry>& entries) {
    constexpr double swatch = 28, gap = 6, spacing = 28;
    double left = layout_.plotLeft();
    // The row sits one text height plus 8 units above the plot, clamped at the view box's top.
    const double top = std::max(0.0, layout_.plotTop() - textHeight - 8);
    for (const LegendEntry& e : entries) {
        const double middle = top + textHeight / 2;
        if (e.band)
            body_ += "<rect x=\"" + svgNumber(left) + "\" y=\"" + svgNumber(top + 2) + "\" width=\"" +
                     svgNumber(swatch) + "\" height=\"" + svgNumber(textHeight - 4) + "\" fill=\"" + e.colour +
                     "\" stroke=\"#b0b0b0\" stroke-width=\"0.5\"/>";
        else
            body_ += "<line x1=\"" + svgNumber(left) + "\" y1=\"" + svgNumber(middle) + "\" x2=\"" +
                     svgNumber(left + swatch) + "\" y2=\"" + svgNumber(middle) + "\" stroke=\"" + e.colour +
                     "\" stroke-width=\"2.5\"" + (e.dashed ? " stroke-dasharray=\"6 4\"" : "") + "/>";
        const TextExtent size = svgTextExtent(e.name);
        label(left + swatch + gap, top, e.name, "start", size.width);
        // A name 2 em (32 units) wide moves the next entry 28 + 6 + 32 + 28 = 94 units right.
        left += swatch + gap + size.width + spacing;
    }
}

void SvgChart::label(double left, double top, const std::string& text, const char* anchor, double width,
                     const char* colour, bool halo) {
    const std::string a(anchor);
    // The anchor point is the box's right edge for "end" and its centre for "middle".
    const double x = a == "end" ? left + width : a == "middle" ? left + width / 2 : left;
    body_ += "<text x=\"" + svgNumber(x) + "\" y=\"" + svgNumber(top + baselineDrop) + "\"";
    // "start" is SVG's default, so it is left out.
    if (a != "start") body_ += " text-anchor=\"" + a + "\"";
    if (colour) body_ += std::string(" fill=\"") + colour + "\"";
    // A white edge keeps a label over the lines readable.
    if (halo) body_ += " stroke=\"#ffffff\" stroke-width=\"3\" paint-order=\"stroke\"";
    body_ += ">" + htmlEscape(text) + "</text>";
}

// width 100% scales the fixed view box to the page's width.
std::string SvgChart::text() const {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(layout_.width) + " " +
           std::to_string(layout_.height) + "\" width=\"100%\" role=\"img\" font-family=\"sans-serif\" font-size=\"" +
           svgNumber(svgFontSize) + "\" fill=\"" + textColour + "\"><title>" + htmlEscape(title_) + "</title>" +
           "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>" + body_ + "</svg>";
}

} // namespace results
