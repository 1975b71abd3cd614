#include "QvFrame.h"

#include "app/Events.h"
#include "app/Services.h"

#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace qvgui {

QvFrame::QvFrame(app::Services& services, const wxString& title)
    : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(800, 600)), services_(services), sink_(this) {
    auto* panel = new wxPanel(this);
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, panel, "Status");
    statusLine_ = new wxStaticText(box->GetStaticBox(), wxID_ANY, "Not Initialized", wxDefaultPosition,
                                   wxSize(500, -1));
    statusLine_->SetBackgroundColour(*wxWHITE);
    box->Add(statusLine_, 1, wxEXPAND | wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(box, 0, wxEXPAND | wxALL, 5);
    panel->SetSizer(top);

    services_.errors().setSink(&sink_);
    services_.status().setSink(&sink_);
    Bind(QV_EVT_REFRESH, &QvFrame::onRefresh, this);
    Bind(QV_EVT_ERROR, &QvFrame::onError, this);
}

QvFrame::~QvFrame() {
    services_.errors().setSink(nullptr);
    services_.status().setSink(nullptr);
}

void QvFrame::onRefresh(wxCommandEvent& event) {
    if (event.GetId() == app::events::idStatusChanged) showStatus();
}

void QvFrame::showStatus() {
    const auto [text, rgb] = services_.status().snapshot();
    statusLine_->SetLabel(wxString::FromUTF8(text));
    statusLine_->SetBackgroundColour(wxColour(rgb.red, rgb.green, rgb.blue));
    statusLine_->Refresh();
}

void QvFrame::onError(wxCommandEvent&) {
    services_.control().stopRequested = true;
    wxMessageDialog dialog(this,
                           "A fatal error has occurred. It is not your fault.\n"
                           "Please send a copy of the quorvex.log file to support@pellandine.example.",
                           "Fatal Error in Quorvex", wxOK | wxICON_ERROR);
    dialog.ShowModal();
    Destroy();
}

} // namespace qvgui
