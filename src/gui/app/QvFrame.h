#pragma once
// The main window.
#include "WxEventSink.h"

#include <wx/frame.h>
#include <wx/stattext.h>

#include <memory>

namespace app {
class Services;
}

namespace qvgui {

class QvFrame : public wxFrame {
public:
    QvFrame(app::Services& services, const wxString& title);
    ~QvFrame() override;

    wxString statusText() const { return statusLine_->GetLabel(); }

private:
    void onRefresh(wxCommandEvent& event);
    void onError(wxCommandEvent& event);
    void showStatus();

    app::Services& services_;
    WxEventSink sink_;
    wxStaticText* statusLine_ = nullptr;
};

} // namespace qvgui
