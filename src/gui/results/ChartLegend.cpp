/*
 * Draws the legend box in the top-left corner of the plot: a line swatch or a band swatch for each
 * entry, then its name.
 */
#include "results/ChartLegend.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <algorithm>

namespace qvpages {

void ChartLegend::plot(wxGraphicsContext& gc, const results::ChartLayout& frame) {
    // drawn stays false whenever the legend is skipped: no entries, no values, or not enough room.
    setDrawn(false);
    if (entries_.empty() || !frame.view.hasValues()) return;
    gc.SetFont(font_, *wxBLACK);
    constexpr double swatch = 18, gap = 4, pad = 4;
    double textWidth = 0, lineHeight = 0;
    for (const Entry& e : entries_) {
        wxDouble w = 0, h = 0;
        gc.GetTextExtent(e.name, &w, &h);
        textWidth = std::max(textWidth, w);
        lineHeight = std::max(lineHeight, h);
    }
    // The box is as wide as the widest name plus the swatch and padding, and one text line taller
    // per entry.
    const double boxWidth = pad + swatch + gap + textWidth + pad;
    const double boxHeight = pad + lineHeight * entries_.size() + pad;
    const double left = frame.plotLeft() + 8, top = frame.plotTop() + 4;
    // Example: with three entries of height 15, the box is 4 + 45 + 4 = 53 high; a plot shorter
    // than that below top draws no legend.
    if (left + boxWidth > frame.plotRight() || top + boxHeight > frame.plotBottom()) return;

    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(wxColour(160, 160, 160), 1)));
    // The alpha of 230 lets the plot show faintly through the white box.
    gc.SetBrush(gc.CreateBrush(wxBrush(wxColour(255, 255, 255, 230))));
    gc.DrawRectangle(left, top, boxWidth, boxHeight);
    double y = top + pad;
    for (const Entry& e : entries_) {
        const double middle = y + lineHeight / 2;
        // Bands get a filled rectangle 4 pixels shorter than the line; lines get a 2-pixel stroke
        // across the line's middle.
        if (e.band) {
            gc.SetPen(*wxTRANSPARENT_PEN);
            gc.SetBrush(gc.CreateBrush(wxBrush(e.colour)));
            gc.DrawRectangle(left + pad, y + 2, swatch, lineHeight - 4);
        } else {
            gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(e.colour, 2)));
            gc.StrokeLine(left + pad, middle, left + pad + swatch, middle);
        }
        gc.DrawText(e.name, left + pad + swatch + gap, y);
        y += lineHeight;
    }
    setDrawn(true);
}

} // namespace qvpages
