/*
 * Draws the date axis that the frame laid out, and counts as drawn only when it had ticks.
 */
#include "results/EquityScaleX.h"

#include "results/AxisDrawing.h"

namespace invest {

void EquityScaleX::plot(wxGraphicsContext& gc, const results::ChartLayout& frame) {
    qvpages::drawAxis(gc, frame.dates, font_);
    setDrawn(!frame.dates.ticks.empty());
}

} // namespace invest
