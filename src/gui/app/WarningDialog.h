#pragma once
// The message of an error the program survives (for example a report that cannot be saved).
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>

namespace qvgui {

class WarningDialog : public wxGenericMessageDialog {
public:
    WarningDialog(wxWindow* parent, const wxString& text);
};

} // namespace qvgui
