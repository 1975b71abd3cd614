#pragma once
// The frame's status bar: menu help in field 0, the search's activity gauge in field 1, pulsed
// by the progress events of ProgressPulse and hidden when the search ends.
#include "WxEventSink.h"

#include <wx/gauge.h>
#include <wx/statusbr.h>

namespace app {
class ErrorReporter;
class ProgressPulse;
} // namespace app

namespace qvgui {

class QvStatusBar : public wxStatusBar {
public:
    QvStatusBar(wxWindow* parent, app::ProgressPulse& pulse, app::ErrorReporter& errors);
    ~QvStatusBar() override;

    void stepSearchGauge(wxCommandEvent& event);
    wxGauge& gauge() { return *gauge_; }

private:
    void onSize(wxSizeEvent& event);

    app::ProgressPulse& pulse_;
    app::ErrorReporter& errors_;
    WxEventSink sink_;
    wxGauge* gauge_;
};

} // namespace qvgui
