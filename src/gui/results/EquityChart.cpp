/*
 * Draws a stack of plot layers in the order they were added, on a buffered white panel or on a
 * bitmap, and turns the wheel, drags and keys into changes of the view. fit takes the box from the
 * layers, and every zoom or pan goes through showDates, which clamps the dates to that box and
 * refits the values from the layers. draw lays out the frame for the current view and keeps it in
 * frame_, so the pointer and key handlers turn pixels into dates with the frame of the last paint.
 * A drag restores the view saved at the press and pans by the whole distance moved, so steps never
 * pile up.
 */
#include "results/EquityChart.h"

#include "results/EquityDataset.h"
#include "results/EquityScaleX.h"
#include "results/EquityScaleY.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>

namespace qvpages {

namespace {
// Raised to the number of wheel steps: two steps in give 0.64, and one step out divides by 0.8, so
// the span grows by a quarter.
constexpr double wheelZoom = 0.8;   // one wheel step in shows 80 % of the dates
constexpr double keyPan = 0.1;      // an arrow key moves a tenth of the view
// The narrowest span showDates allows, unless the whole box is narrower than this.
constexpr double fewestBars = 10.0; // the closest zoom
} // namespace

EquityChart::EquityChart(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE, "EquityChart"),
      font_(wxFontInfo(8)) {
    // The paint handler uses wxAutoBufferedPaintDC and clears the background itself, which this
    // style needs.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxWHITE);
    SetMinSize(FromDIP(wxSize(320, 160)));
    SetToolTip("Displays the equity during the trading period.");

    addLayer(std::make_unique<invest::EquityScaleX>(font_));
    addLayer(std::make_unique<invest::EquityScaleY>(font_));
    // The raw pointer stays valid because layers_ owns the dataset for the chart's lifetime; show
    // passes the trade log through it.
    auto dataset = std::make_unique<invest::EquityDataset>();
    dataset_ = dataset.get();
    addLayer(std::move(dataset));

    Bind(wxEVT_PAINT, &EquityChart::onPaint, this);
    Bind(wxEVT_MOUSEWHEEL, &EquityChart::onWheel, this);
    Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { fit(); });
    Bind(wxEVT_LEFT_DOWN, &EquityChart::onLeftDown, this);
    Bind(wxEVT_MOTION, &EquityChart::onMotion, this);
    Bind(wxEVT_LEFT_UP, &EquityChart::onLeftUp, this);
    // Losing the capture ends the drag, so a later motion without a new press does not pan.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { dragFrom_ = -1; });
    Bind(wxEVT_KEY_DOWN, &EquityChart::onKey, this);
    // Both focus changes repaint so the dotted focus rectangle appears or goes; Skip lets the
    // default focus handling run.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) { Refresh(); e.Skip(); });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) { Refresh(); e.Skip(); });
}

EquityChart::~EquityChart() {
    // A window destroyed while holding the mouse capture has to release it first.
    if (HasCapture()) ReleaseMouse();
}

// Layers are drawn in this order, and a later layer's box or value range replaces an earlier
// one's.
void EquityChart::addLayer(std::unique_ptr<PlotLayer> layer) { layers_.push_back(std::move(layer)); }

void EquityChart::show(std::shared_ptr<const invest::TradeLog> log, std::vector<boost::gregorian::date> dates) {
    dataset_->setTradeLog(std::move(log));
    dates_ = std::move(dates);
    fit();
}

// Each layer that reports a box replaces the one before, so the last data layer decides it; with
// no data the box and the view stay empty.
void EquityChart::fit() {
    box_ = {};
    for (const auto& layer : layers_)
        if (const auto box = layer->boundingBox()) box_ = *box;
    view_ = box_;
    Refresh();
}

// With a box of 0..499, asking for 100..105 gives a span of 10 and so 100..110; asking for
// 480..560 keeps the span of 80 but moves it to 419..499.
void EquityChart::showDates(double first, double last) {
    const double all = box_.xLast - box_.xFirst;
    const double span = std::clamp(last - first, std::min(fewestBars, all), all);
    first = std::clamp(first, box_.xFirst, box_.xLast - span);
    view_.xFirst = first;
    view_.xLast = first + span;
    // Axis layers give no range, so the data layers set the values for the dates now in view.
    for (const auto& layer : layers_)
        if (const auto range = layer->valueRange(view_.xFirst, view_.xLast)) {
            view_.yLow = range->low;
            view_.yHigh = range->high;
        }
    Refresh();
}

void EquityChart::zoom(double factor, double atPixel) {
    if (!box_.hasValues()) return;
    // The date under the pointer stays put: with a view of 0..100 and factor 0.8 at date 50, the
    // new view is 10..90; a pointer over the margins zooms around the nearer edge.
    const double at = std::clamp(frame_.xData(atPixel), view_.xFirst, view_.xLast);
    showDates(at - (at - view_.xFirst) * factor, at + (view_.xLast - at) * factor);
}

void EquityChart::pan(double pixels) {
    const double width = frame_.plotRight() - frame_.plotLeft();
    if (!box_.hasValues() || width <= 0) return;
    // Pixels become dates by the plot's width: 50 pixels on a 500-pixel plot showing 200 dates
    // moves 20 dates, positive to later dates.
    const double shift = pixels / width * (view_.xLast - view_.xFirst);
    showDates(view_.xFirst + shift, view_.xLast + shift);
}

void EquityChart::draw(wxGraphicsContext& gc, const wxSize& size) {
    gc.SetAntialiasMode(wxANTIALIAS_DEFAULT);
    // The layers put one-pixel lines on the pixel grid themselves.
    gc.DisableOffset();
    gc.SetFont(font_, *wxBLACK);
    // The layout measures labels through this, with the font set just above.
    const results::MeasureText measure = [&gc](const std::string& text) {
        wxDouble width = 0, height = 0;
        gc.GetTextExtent(wxString::FromUTF8(text), &width, &height);
        return results::TextExtent{width, height};
    };
    static const std::vector<boost::gregorian::date> noDates;
    // An empty box gets no dates, so no date ticks are laid out over an empty view.
    frame_ = results::layoutChart(size.x, size.y, view_, box_.hasValues() ? dates_ : noDates, measure, margins_);
    for (const auto& layer : layers_) layer->plot(gc, frame_);
}

wxBitmap EquityChart::render(const wxSize& size) {
    // The inner scope destroys the memory DC, so the bitmap is deselected from it before it is
    // returned.
    wxBitmap bitmap(size, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        // Without a graphics context the bitmap stays plain white and frame_ keeps the previous
        // layout.
        if (gc) draw(*gc, size);
    }
    return bitmap;
}

void EquityChart::onPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (!gc) return;
    const wxSize size = GetClientSize();
    draw(*gc, size);
    if (HasFocus()) {
        gc->SetPen(gc->CreatePen(wxGraphicsPenInfo(wxColour(90, 90, 90), 1, wxPENSTYLE_DOT)));
        gc->SetBrush(*wxTRANSPARENT_BRUSH);
        // Offsetting by half a pixel puts the one-pixel rectangle on pixel centres, since draw
        // disabled the context's own offset.
        gc->DrawRectangle(0.5, 0.5, size.x - 1, size.y - 1);
    }
}

void EquityChart::onWheel(wxMouseEvent& event) {
    // Only whole wheel steps count; a partial rotation gives 0 steps and, like a horizontal wheel,
    // is skipped so other handlers can use it.
    const int steps = event.GetWheelDelta() ? event.GetWheelRotation() / event.GetWheelDelta() : 0;
    if (steps == 0 || event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) {
        event.Skip();
        return;
    }
    zoom(std::pow(wheelZoom, steps), event.GetX());
}

void EquityChart::onLeftDown(wxMouseEvent& event) {
    // The press takes the focus for the keys and saves where the drag starts; the capture keeps
    // the motions coming when the pointer leaves the window.
    SetFocus();
    dragFrom_ = event.GetX();
    dragView_ = view_;
    if (!HasCapture()) CaptureMouse();
}

void EquityChart::onMotion(wxMouseEvent& event) {
    // Motions without a press on the chart, or after the button was let go, do nothing.
    if (dragFrom_ < 0 || !event.LeftIsDown()) return;
    view_ = dragView_;
    // The distance is negated, so dragging right brings earlier dates into view.
    pan(dragFrom_ - event.GetX());
}

void EquityChart::onLeftUp(wxMouseEvent&) {
    dragFrom_ = -1;
    if (HasCapture()) ReleaseMouse();
}

void EquityChart::onKey(wxKeyEvent& event) {
    // Keys zoom around the plot's middle and pan a tenth of its width, both taken from the frame
    // of the last paint.
    const double centre = (frame_.plotLeft() + frame_.plotRight()) / 2;
    const double width = frame_.plotRight() - frame_.plotLeft();
    switch (event.GetKeyCode()) {
    case '+':
    case '=':
    case WXK_NUMPAD_ADD: zoom(wheelZoom, centre); break;
    case '-':
    case WXK_NUMPAD_SUBTRACT: zoom(1 / wheelZoom, centre); break;
    case WXK_LEFT: pan(-keyPan * width); break;
    case WXK_RIGHT: pan(keyPan * width); break;
    case WXK_HOME:
    case '0': fit(); break;
    // Keys the chart does not use are skipped so other handlers get them.
    default: event.Skip();
    }
}

} // namespace qvpages
