/*
 * Shows the dialog offered once a report is saved, with the saved path in its message. Yes passes
 * the path to the given opener and closes with OK whatever the opener returns. No closes with
 * Cancel.
 */
#include "ReportDialog.h"

#include "CommandIds.h"

#include <wx/filename.h>
#include <wx/utils.h>

namespace qvgui {

ReportDialog::ReportDialog(wxWindow* parent, const wxString& path, Opener open)
    : ChoiceDialog(parent, "Quorvex Report Saved", wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX), path_(path),
      open_(std::move(open)) {
    auto* yes = new wxButton(this, ids::showReport, "&Yes - Show the report");
    auto* no = new wxButton(this, wxID_CANCEL, "&No - Continue with the program");
    layOut("The report has been saved to\n" + path + "\nWould you like to see it now?", {yes, no}, no);
    yes->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        open_(path_);
        EndModal(wxID_OK);
    });
}

bool ReportDialog::openInBrowser(const wxString& path) {
    // The path is turned into a file URL so the default browser opens the local file.
    return wxLaunchDefaultBrowser(wxFileName::FileNameToURL(wxFileName(path)));
}

} // namespace qvgui
