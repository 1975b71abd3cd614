/*
 * Supplies the equity line layer: the curve comes from the shared trade log, or from an empty
 * static vector when there is none. The box and the value range are computed from the curve by the
 * chart-axes helpers. plot draws only the bars in view plus one on each side, reduced to at most
 * four points per pixel column and clipped to the plot.
 */
#include "results/EquityDataset.h"

#include "invest/TradeLog.h"

#include <wx/graphics.h>

#include <algorithm>
#include <cmath>

namespace invest {

namespace {
// Lets curve() return a reference when there is no log.
const std::vector<double> noCurve;
} // namespace

// Holding the shared pointer keeps the curve alive while the chart paints it.
void EquityDataset::setTradeLog(std::shared_ptr<const TradeLog> log) { log_ = std::move(log); }

const std::vector<double>& EquityDataset::curve() const { return log_ ? log_->equityCurve() : noCurve; }

std::optional<results::ChartView> EquityDataset::boundingBox() const {
    if (curve().empty()) return std::nullopt;
    return results::fitView(curve());
}

std::optional<results::ValueRange> EquityDataset::valueRange(double xFirst, double xLast) const {
    if (curve().empty()) return std::nullopt;
    return results::equityRange(curve(), xFirst, xLast);
}

void EquityDataset::plot(wxGraphicsContext& gc, const results::ChartLayout& frame) {
    const std::vector<double>& values = curve();
    setDrawn(false);
    if (values.empty() || !frame.view.hasValues() || frame.plotRight() <= frame.plotLeft()) return;

    // The bars in view, and one beyond on each side so the line runs to the plot's edges.
    const double last = static_cast<double>(values.size() - 1);
    // A view of 10.4..20.6 on 100 bars draws bars 9 to 22; the clamps keep both ends within 0..99.
    const auto from = static_cast<std::size_t>(std::clamp(std::floor(frame.view.xFirst) - 1, 0.0, last));
    const auto to = static_cast<std::size_t>(std::clamp(std::ceil(frame.view.xLast) + 1, 0.0, last));

    // Where many bars share a pixel column, the column's first, lowest, highest and last points
    // draw the same line as all of them.
    wxGraphicsPath path = gc.CreatePath();
    bool started = false;
    const auto add = [&](double x, double y) {
        if (started) {
            path.AddLineToPoint(x, y);
        } else {
            path.MoveToPoint(x, y);
            started = true;
        }
    };
    // NaN means no column yet; it never equals a pixel, so the first point always starts a column.
    double column = std::nan("");
    double firstY = 0, lowY = 0, highY = 0, lastY = 0;
    const auto flush = [&] {
        if (std::isnan(column)) return;
        add(column, firstY);
        add(column, lowY);
        add(column, highY);
        add(column, lastY);
    };
    for (std::size_t i = from; i <= to; ++i) {
        const double x = frame.xPixel(static_cast<double>(i));
        const double y = frame.yPixel(values[i]);
        const double pixel = std::floor(x);
        // Points in one column keep only the first, lowest, highest and last pixel y, so 3000 bars
        // on 600 columns need at most 2400 points.
        if (pixel != column) {
            flush();
            column = pixel;
            firstY = lowY = highY = y;
        }
        lowY = std::min(lowY, y);
        highY = std::max(highY, y);
        lastY = y;
    }
    flush();
    if (from == to) add(frame.xPixel(static_cast<double>(from)) + 1, lastY); // a single bar: a dot

    gc.PushState();
    // The clip reaches a little past the plot at the top, right and bottom so the 2-pixel pen is
    // not cut at the extremes.
    gc.Clip(frame.plotLeft(), frame.plotTop() - 2, frame.plotRight() - frame.plotLeft() + 1,
            frame.plotBottom() - frame.plotTop() + 3);
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(wxColour(0, 0, 255), 2).Join(wxJOIN_ROUND)));
    gc.StrokePath(path);
    // Restoring the state keeps this clip and pen from affecting the layers drawn after it.
    gc.PopState();
    setDrawn(true);
}

} // namespace invest
