/*
 * Draws a placed axis as its line, ticks and labels, with every line snapped to pixel centres.
 */
#include "results/AxisDrawing.h"

#include <wx/graphics.h>

#include <cmath>

namespace qvpages {

namespace {
// The middle of the pixel a coordinate falls in.
double onPixel(double v) { return std::floor(v) + 0.5; }
} // namespace

void strokeCrisp(wxGraphicsContext& gc, const results::Segment& line) {
    // Example: a line at x = 10.0 or 10.7 is drawn at 10.5, so a one-pixel pen fills one column
    // instead of blurring over two.
    gc.StrokeLine(onPixel(line.x1), onPixel(line.y1), onPixel(line.x2), onPixel(line.y2));
}

void drawAxis(wxGraphicsContext& gc, const results::ChartAxis& axis, const wxFont& font) {
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(*wxBLACK, 1)));
    strokeCrisp(gc, axis.line);
    for (const results::Segment& tick : axis.ticks) strokeCrisp(gc, tick);
    gc.SetFont(font, *wxBLACK);
    for (const results::AxisLabel& label : axis.labels)
        gc.DrawText(wxString::FromUTF8(label.text), std::round(label.left), std::round(label.top));
}

} // namespace qvpages
