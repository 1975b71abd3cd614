#pragma once
// Base of the small modal dialogs that ask the user to choose: a text above a row of buttons,
// with the application icon. Sizes come from the contents.
#include <wx/button.h>
#include <wx/dialog.h>

#include <initializer_list>

namespace qvgui {

class ChoiceDialog : public wxDialog {
protected:
    ChoiceDialog(wxWindow* parent, const wxString& title, long style);

    // Lays out the text above the buttons (in the given order); the default button also has
    // the focus, so Enter presses it.
    void layOut(const wxString& text, std::initializer_list<wxButton*> buttons, wxButton* defaultButton);
};

} // namespace qvgui
