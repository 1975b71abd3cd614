/*
 * Defines the four wx event types and maps the engine's event codes onto them. Codes other than
 * refresh, progress and error become QV_EVT_ATTENTION. post queues a command event carrying the id
 * to the handler, which handles it on the GUI thread.
 */
#include "WxEventSink.h"

#include "app/Events.h"

namespace qvgui {

wxDEFINE_EVENT(QV_EVT_REFRESH, wxCommandEvent);
wxDEFINE_EVENT(QV_EVT_PROGRESS, wxCommandEvent);
wxDEFINE_EVENT(QV_EVT_ERROR, wxCommandEvent);
wxDEFINE_EVENT(QV_EVT_ATTENTION, wxCommandEvent);

wxEventType WxEventSink::eventType(int type) {
    switch (type) {
    case app::events::typeRefresh: return QV_EVT_REFRESH;
    case app::events::typeProgress: return QV_EVT_PROGRESS;
    case app::events::typeError: return QV_EVT_ERROR;
    default: return QV_EVT_ATTENTION;
    }
}

void WxEventSink::post(int type, int id) { wxQueueEvent(handler_, new wxCommandEvent(eventType(type), id)); }

} // namespace qvgui
