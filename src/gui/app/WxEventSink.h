#pragma once
// Adapts a wx event handler to the engine's EventSink: events are queued thread-safely and
// handled on the GUI thread.
#include "app/EventSink.h"

#include <wx/event.h>

namespace qvgui {

class WxEventSink : public app::EventSink {
public:
    explicit WxEventSink(wxEvtHandler* handler) : handler_(handler) {}
    void post(int type, int id) override;

    // wx event types of the program's event types 1, 2, 3 and 6.
    static wxEventType eventType(int type);

private:
    wxEvtHandler* handler_;
};

wxDECLARE_EVENT(QV_EVT_REFRESH, wxCommandEvent);
wxDECLARE_EVENT(QV_EVT_PROGRESS, wxCommandEvent);
wxDECLARE_EVENT(QV_EVT_ERROR, wxCommandEvent);
wxDECLARE_EVENT(QV_EVT_ATTENTION, wxCommandEvent);

} // namespace qvgui
