#pragma once
// One layer of a plot window: draws itself on the window's frame (its size, margins, view and the
// places of its axes). A layer that holds data gives the box its data covers.
#include "results/ChartAxes.h"

#include <optional>

class wxGraphicsContext;

namespace qvpages {

class PlotLayer {
public:
    virtual ~PlotLayer() = default;

    virtual void plot(wxGraphicsContext& gc, const results::ChartLayout& frame) = 0;
    // The box of all the layer's data; none for an axis, or a data layer without data.
    virtual std::optional<results::ChartView> boundingBox() const { return std::nullopt; }
    // The values of the data between two x positions, fitted as the bounding box is.
    virtual std::optional<results::ValueRange> valueRange(double, double) const { return std::nullopt; }
    // Whether the last plot drew more than the bare axis (ticks, labels or a line).
    bool drawn() const { return drawn_; }

protected:
    void setDrawn(bool drawn) { drawn_ = drawn; }

private:
    bool drawn_ = false;
};

} // namespace qvpages
