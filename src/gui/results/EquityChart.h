#pragma once
// The equity chart: a small plot window that draws a list of layers (the date axis, the value
// axis, the equity line) on a white panel with margins around the plot, fitted to the data's
// bounding box. The wheel zooms the dates around the pointer, dragging moves them, a double
// click fits the whole curve again; with the focus, + and - zoom, the arrows move, Home fits.
// The value axis always fits the part of the curve in view.
#include "results/ChartAxes.h"
#include "results/PlotLayer.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <wx/font.h>
#include <wx/window.h>

#include <memory>
#include <vector>

class wxGraphicsContext;

namespace invest {
class EquityDataset;
class TradeLog;
} // namespace invest

namespace qvpages {

class EquityChart : public wxWindow {
public:
    explicit EquityChart(wxWindow* parent);
    ~EquityChart() override;

    // Shows a trade log's equity over the dates of its bars (one per value of the curve), fitted;
    // a null log shows the bare axes.
    void show(std::shared_ptr<const invest::TradeLog> log, std::vector<boost::gregorian::date> dates);

    void addLayer(std::unique_ptr<PlotLayer> layer);
    PlotLayer& layer(std::size_t i) const { return *layers_.at(i); }
    std::size_t layerCount() const { return layers_.size(); }

    // The view: everything, or part of the dates.
    void fit();
    void zoom(double factor, double atPixel);
    void pan(double pixels);
    const results::ChartView& view() const { return view_; }
    const results::ChartView& boundingBox() const { return box_; }

    // The chart as it shows now, drawn on a bitmap of the given size; the frame it was drawn on.
    wxBitmap render(const wxSize& size);
    const results::ChartLayout& lastFrame() const { return frame_; }

private:
    void draw(wxGraphicsContext& gc, const wxSize& size);
    void showDates(double first, double last);
    void onPaint(wxPaintEvent& event);
    void onWheel(wxMouseEvent& event);
    void onLeftDown(wxMouseEvent& event);
    void onMotion(wxMouseEvent& event);
    void onLeftUp(wxMouseEvent& event);
    void onKey(wxKeyEvent& event);

    std::vector<std::unique_ptr<PlotLayer>> layers_;
    invest::EquityDataset* dataset_ = nullptr;
    std::vector<boost::gregorian::date> dates_;
    const results::ChartMargins margins_{5, 5, 20, 45};
    results::ChartView box_;
    results::ChartView view_;
    results::ChartLayout frame_;
    wxFont font_;
    int dragFrom_ = -1;
    results::ChartView dragView_;
};

} // namespace qvpages
