#pragma once
// The fatal-error message: shown before the program closes after an error report.
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>

namespace qvgui {

class ErrorDialog : public wxGenericMessageDialog {
public:
    // logFile: where the log the user is asked to send is (shown below the message).
    ErrorDialog(wxWindow* parent, const wxString& logFile);
};

} // namespace qvgui
