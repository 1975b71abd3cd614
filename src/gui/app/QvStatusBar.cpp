/*
 * Shows search activity in the status bar. The progress pulse posts events to the bar's own sink;
 * each step pulses the gauge in field 1, and the run-finished event hides and resets it, then
 * passes on to the frame. The sink is detached in the destructor, so the pulse posts nothing to
 * the bar once it is gone.
 */
#include "QvStatusBar.h"

#include "app/ErrorReporter.h"
#include "app/Events.h"
#include "app/ProgressPulse.h"

namespace qvgui {

QvStatusBar::QvStatusBar(wxWindow* parent, app::ProgressPulse& pulse, app::ErrorReporter& errors)
    : wxStatusBar(parent, wxID_ANY, wxSTB_DEFAULT_STYLE | wxFULL_REPAINT_ON_RESIZE, "statusBar"), pulse_(pulse),
      errors_(errors), sink_(this) {
    // Two fields of equal share: menu help on the left, the gauge on the right.
    const int widths[] = {-1, -1};
    SetFieldsCount(2, widths);
    pulse_.setStatusBarSink(&sink_);
    Bind(QV_EVT_PROGRESS, &QvStatusBar::stepSearchGauge, this);
    // Only Pulse drives the gauge, so it shows activity rather than a fraction done; it stays
    // hidden until the first step.
    gauge_ = new wxGauge(this, wxID_ANY, 1, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL, wxDefaultValidator,
                         "Search Gauge");
    gauge_->SetToolTip("Displays activity of the search process");
    gauge_->Hide();
    Bind(wxEVT_SIZE, &QvStatusBar::onSize, this);
}

QvStatusBar::~QvStatusBar() { pulse_.setStatusBarSink(nullptr); }

void QvStatusBar::stepSearchGauge(wxCommandEvent& event) {
    switch (event.GetId()) {
    case app::events::idProgressStep:
        if (!gauge_->IsShown()) gauge_->Show();
        gauge_->Pulse();
        break;
    case app::events::idRunFinished:
        gauge_->SetRange(0);
        gauge_->SetValue(0);
        gauge_->Hide();
        // The frame refreshes its generation counter at the end of a search too.
        event.Skip();
        break;
    default: app::reportError(errors_, "QvStatusBar::stepSearchGauge", "Wrong command value.");
    }
}

void QvStatusBar::onSize(wxSizeEvent& event) {
    wxRect field;
    // The gauge is kept one pixel inside field 1 on each side; Skip lets the status bar do its own
    // resize handling.
    if (GetFieldRect(1, field)) gauge_->SetSize(field.Deflate(1));
    event.Skip();
}

} // namespace qvgui
