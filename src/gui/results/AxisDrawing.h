#pragma once
// Drawing an axis the frame has placed: its line, ticks and labels, lines on whole pixels.
#include "results/ChartAxes.h"

class wxFont;
class wxGraphicsContext;

namespace qvpages {

void drawAxis(wxGraphicsContext& gc, const results::ChartAxis& axis, const wxFont& font);
// A one-pixel line along a segment that runs across or down the window, sharp on the pixel grid.
void strokeCrisp(wxGraphicsContext& gc, const results::Segment& line);

} // namespace qvpages
