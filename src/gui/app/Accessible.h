#pragma once
// The names screen readers announce for controls. The toolkit names buttons, check boxes and
// radio buttons after their labels; spin controls, lists, trees and text boxes get theirs here,
// from the label the user sees beside them.
#include <wx/string.h>

class wxWindow;

namespace qvgui {

void setAccessibleName(wxWindow& window, const wxString& name);
// What a screen reader announces for the window; "" when it has no name.
wxString accessibleName(wxWindow& window);

} // namespace qvgui
