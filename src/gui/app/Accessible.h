#pragma once
// The name and description a screen reader reads for a window. The toolkit names buttons, check
// boxes and radio buttons after their labels; spin controls, lists, trees, text boxes and charts
// get theirs here. The toolkit leaves them to the platform's accessibility layer (ATK under GTK),
// which it does not wrap; without that layer (another platform, or no GTK loaded) these do
// nothing and read back empty.
#include <wx/string.h>

class wxWindow;

namespace qvgui {

void setAccessibleName(wxWindow& window, const wxString& name, const wxString& description = {});
// What a screen reader announces for the window; "" when it has no name.
wxString accessibleName(wxWindow& window);
wxString accessibleDescription(wxWindow& window);

} // namespace qvgui
