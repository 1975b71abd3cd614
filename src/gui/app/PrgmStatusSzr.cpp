/*
 * Lays out a two-cell row: a stretching "Status" box whose line takes its text and background
 * colour from SearchStatus, and a fixed "Generation" box whose counter reads the search control
 * and the generation cache. The frame calls refreshStatus and refreshCounter when the matching
 * events arrive. The cache, status and control are held by reference and are read on every
 * refresh.
 */
#include "PrgmStatusSzr.h"

#include "app/SearchControl.h"
#include "app/SearchStatus.h"
#include "genprog/GenDataCache.h"

#include <wx/statbox.h>

namespace qvgui {

namespace {
wxColour toColour(const app::Rgb& rgb) { return wxColour(rgb.red, rgb.green, rgb.blue); }
} // namespace

PrgmStatusSzr::PrgmStatusSzr(wxWindow* parent, genprg::GenDataCache& cache, app::SearchStatus& status,
                             app::SearchControl& control)
    : wxFlexGridSizer(1, 2, 0, 0), cache_(cache), status_(status), control_(control) {
    // Only the status column stretches, so the generation box keeps its own width as the frame
    // grows.
    AddGrowableCol(0, 1);

    auto* statusBox = new wxStaticBoxSizer(wxHORIZONTAL, parent, "Status");
    statusLine_ = new wxStaticText(statusBox->GetStaticBox(), wxID_ANY, "Not Initialized", wxDefaultPosition,
                                   wxDefaultSize, wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    // With wxST_NO_AUTORESIZE the label never resizes itself; 500 pixels is its least width, and
    // longer text ends in an ellipsis.
    statusLine_->SetMinSize(wxSize(500, -1));
    statusLine_->SetBackgroundColour(toColour(status_.colour()));
    statusBox->Add(statusLine_, wxSizerFlags(1).Expand().Border(wxALL));
    Add(statusBox, wxSizerFlags(1).Expand().Border(wxALL));

    auto* counterBox = new wxStaticBoxSizer(wxHORIZONTAL, parent, "Generation");
    counter_ = new wxStaticText(counterBox->GetStaticBox(), wxID_ANY, "Not Running");
    counter_->SetMinSize(wxSize(80, -1));
    counterBox->Add(counter_, wxSizerFlags().Border(wxALL));
    Add(counterBox, wxSizerFlags().Border(wxALL));
}

void PrgmStatusSzr::refreshStatus() {
    // Text and colour come from one snapshot call; the UTF-8 text is converted once and used for
    // both label and tool tip.
    const auto [text, rgb] = status_.snapshot();
    const wxString label = wxString::FromUTF8(text);
    statusLine_->SetBackgroundColour(toColour(rgb));
    statusLine_->SetLabel(label);
    statusLine_->SetToolTip(label); // the whole text, should the window be too narrow for it
    statusLine_->Refresh();
}

void PrgmStatusSzr::refreshCounter() {
    counter_->SetLabel(control_.canStart ? wxString("Ready") : wxString::Format("%d", cache_.getGeneration()));
}

} // namespace qvgui
