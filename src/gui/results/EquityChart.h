#pragma once
// The equity chart: a small plot window that draws a list of layers (the date axis, the value
// axis, the equity line) on a white panel with margins around the plot, fitted to the data's
// bounding box. The wheel zooms the dates around the pointer, dragging moves them, a double
// click fits the whole curve again; with the focus, + and - zoom, the arrows move, Home fits.
// The value axis always fits the part of the curve in view.
#include "results/ChartAxes.h"
#include "results/PlotLayer.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <wx/colour.h>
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

class ChartLegend;
class HeldOutBand;

class EquityChart : public wxWindow {
public:
    // One line: values from x = firstX on, its pen, and its name in the key.
    struct Line {
        std::shared_ptr<const std::vector<double>> values;
        double firstX = 0.0;
        wxColour colour{0, 0, 255};
        double width = 2.0;
        wxString name;
    };

    explicit EquityChart(wxWindow* parent, const wxString& tooltip = "Displays the equity during the trading period.");
    ~EquityChart() override;

    // Shows a trade log's equity over the dates of its bars (one per value of the curve), fitted;
    // a null log shows the bare axes.
    void show(std::shared_ptr<const invest::TradeLog> log, std::vector<boost::gregorian::date> dates);
    // Shows lines over the dates (one per x; empty: no date labels), fitted: the first on the
    // chart's own data layer (layer 2, drawn over the others), the others after it, drawn in
    // their order; with more than one line, or with
    // heldOutFrom (the x of the first held-out bar) not negative, a key names them. The bars
    // from heldOutFrom on are shaded.
    void showLines(std::vector<Line> lines, std::vector<boost::gregorian::date> dates, double heldOutFrom = -1.0);

    void addLayer(std::unique_ptr<PlotLayer> layer);
    PlotLayer& layer(std::size_t i) const { return *order_.at(i); }
    std::size_t layerCount() const { return order_.size(); }
    const ChartLegend& legend() const { return *legend_; }
    const HeldOutBand& heldOutBand() const { return *band_; }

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

    void arrangeLayers();

    // Every layer the chart owns, and those drawn now in drawing order: the band, the axes, the
    // first line, the other lines, the key (those without anything to show left out).
    std::vector<std::unique_ptr<PlotLayer>> layers_;
    std::vector<PlotLayer*> order_;
    std::vector<PlotLayer*> drawOrder_;
    std::vector<PlotLayer*> own_; // added with addLayer, drawn after the axes
    PlotLayer* scaleX_ = nullptr;
    PlotLayer* scaleY_ = nullptr;
    invest::EquityDataset* dataset_ = nullptr;
    std::vector<invest::EquityDataset*> moreLines_; // as many as the widest showLines needed
    std::size_t moreShown_ = 0;
    HeldOutBand* band_ = nullptr;
    ChartLegend* legend_ = nullptr;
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
