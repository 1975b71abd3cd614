/*
 * Fills the held-out part of the plot and names it at the top right when the band is wide enough
 * for the label.
 */
#include "results/HeldOutBand.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <algorithm>

namespace qvpages {

void HeldOutBand::plot(wxGraphicsContext& gc, const results::ChartLayout& frame) {
    setDrawn(false);
    if (from_ < 0 || !frame.view.hasValues()) return;
    // The band starts halfway between the last searched bar and the first held-out one.
    const double left = std::max(frame.plotLeft(), frame.xPixel(from_ - 0.5));
    const double right = frame.plotRight();
    // A band that starts at or past the plot's right edge is not drawn and leaves drawn false.
    if (left >= right) return;
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(gc.CreateBrush(wxBrush(fill())));
    gc.DrawRectangle(left, frame.plotTop(), right - left, frame.plotBottom() - frame.plotTop());
    gc.SetFont(font_, wxColour(120, 80, 0));
    const wxString label = "Held out";
    wxDouble width = 0, height = 0;
    gc.GetTextExtent(label, &width, &height);
    // The label needs 6 pixels more than its width and sits 4 pixels from the right edge.
    if (right - left > width + 6) gc.DrawText(label, right - width - 4, frame.plotTop() + 2);
    setDrawn(true);
}

} // namespace qvpages
