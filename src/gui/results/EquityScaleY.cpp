/*
 * Draws faint grid lines across the plot at each value tick, then the value axis on top, and
 * counts as drawn only when there were ticks.
 */
#include "results/EquityScaleY.h"

#include "results/AxisDrawing.h"

#include <wx/graphics.h>

namespace invest {

void EquityScaleY::plot(wxGraphicsContext& gc, const results::ChartLayout& frame) {
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(wxColour(228, 228, 228), 1)));
    for (const results::Segment& tick : frame.values.ticks)
        qvpages::strokeCrisp(gc, {frame.plotLeft() + 1, tick.y1, frame.plotRight(), tick.y2});
    qvpages::drawAxis(gc, frame.values, font_);
    setDrawn(!frame.values.ticks.empty());
}

} // namespace invest
