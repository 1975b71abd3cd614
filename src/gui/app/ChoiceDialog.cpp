/*
 * Gives each choice dialog the application icon and a fitted layout: the text over a centred row
 * of buttons, centred on the parent.
 */
#include "ChoiceDialog.h"

#include "AppIcon.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace qvgui {

ChoiceDialog::ChoiceDialog(wxWindow* parent, const wxString& title, long style)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style) {
    SetIcons(appIcons());
}

void ChoiceDialog::layOut(const wxString& text, std::initializer_list<wxButton*> buttons, wxButton* defaultButton) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY, text), wxSizerFlags().Expand().DoubleBorder(wxALL));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* button : buttons) row->Add(button, wxSizerFlags().Border(wxLEFT | wxRIGHT));
    column->Add(row, wxSizerFlags().Center().DoubleBorder(wxLEFT | wxRIGHT | wxBOTTOM));
    SetSizerAndFit(column);
    // defaultButton is dereferenced, so it must not be null.
    defaultButton->SetDefault();
    defaultButton->SetFocus();
    CentreOnParent();
}

} // namespace qvgui
