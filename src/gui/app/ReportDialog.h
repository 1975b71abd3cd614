#pragma once
// Shown after Save Results: Yes opens the saved report in the default browser (result OK);
// No, Escape and the close box continue without it (result Cancel).
#include "ChoiceDialog.h"

#include <functional>

namespace qvgui {

class ReportDialog : public ChoiceDialog {
public:
    // Opens a file in the user's web browser; returns false when it could not.
    using Opener = std::function<bool(const wxString& path)>;

    ReportDialog(wxWindow* parent, const wxString& path, Opener open);

    static bool openInBrowser(const wxString& path);

private:
    wxString path_;
    Opener open_;
};

} // namespace qvgui
