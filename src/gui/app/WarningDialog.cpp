/*
 * Puts the given text between a fixed opening line and a pointer to the Help file, in an
 * exclamation box with an OK button and the program's icons.
 */
#include "WarningDialog.h"

#include "AppIcon.h"

namespace qvgui {

WarningDialog::WarningDialog(wxWindow* parent, const wxString& text)
    : wxGenericMessageDialog(parent,
                             "An error has occurred.\n" + text + "\nPlease check the Help file for more information.",
                             "Error in Quorvex", wxOK | wxICON_EXCLAMATION) {
    SetIcons(appIcons());
}

} // namespace qvgui
