#pragma once
// The main window: the menus and their commands, the status display, the results notebook, and
// the receiver of the program events that the search thread and error reports queue.
#include "HelpSystem.h"
#include "ReportDialog.h"
#include "SearchThread.h"
#include "WxEventSink.h"

#include "results/HTMLReport.h"

#include <wx/frame.h>

#include <string>

namespace app {
class Services;
}
namespace qvpages {
class ResultsNotebook;
}

namespace qvgui {

class ConfigDialog;
class PrgmStatusSzr;
class QvStatusBar;

class QvFrame : public wxFrame {
public:
    // Builds and shows the frame, then the configuration dialog, which loads the remembered
    // security.
    QvFrame(app::Services& services, const wxString& title);
    ~QvFrame() override;

    PrgmStatusSzr& statusPanel() { return *statusPanel_; }
    QvStatusBar& searchStatusBar() { return *statusBar_; }
    qvpages::ResultsNotebook& results() { return *results_; }
    ConfigDialog& configDialog() { return *configDialog_; }
    HelpSystem& help() { return help_; }
    bool searchThreadJoinable() const { return searchThread_.joinable(); }
    // Opens reports and the web site; tests put a recorder in place of the browser.
    void setBrowser(ReportDialog::Opener open) { browser_ = std::move(open); }
    // Save Results is offered: results exist, no search runs, and a best trade log is held.
    bool canSaveResults() const;

private:
    void buildMenuBar();
    void buildPanel();
    void sizeAndShow();
    void bindCommands();

    void reviseStatusOrCounter(wxCommandEvent& event);
    void onRunFinished(wxCommandEvent& event);
    void onErrorReport(wxCommandEvent& event);
    void onSearchDone(wxCommandEvent& event);

    void onSaveResults(wxCommandEvent& event);
    void onConfigure(wxCommandEvent& event);
    void onStart(wxCommandEvent& event);
    void onStop(wxCommandEvent& event);
    void onClose(wxCloseEvent& event);
    void onAbout(wxCommandEvent& event);

    // The exit procedure. Returns false when the user chose to go on with the search.
    bool exitProcedure(bool afterErrorReport, bool mayContinue);
    // Ends a running search and destroys the frame (after an error report, or a close that
    // could not wait for an open dialog).
    void closeWithoutAsking();
    void sendReportToFile(const std::string& text);
    // Shows a modal dialog and remembers it, so an error report can close it first.
    int showModal(wxDialog& dialog);

    app::Services& svc_;
    WxEventSink sink_;
    HelpSystem help_;
    results::HTMLReport report_;
    SearchThread searchThread_;
    ReportDialog::Opener browser_;
    wxWindow* panel_ = nullptr;
    PrgmStatusSzr* statusPanel_ = nullptr;
    QvStatusBar* statusBar_ = nullptr;
    qvpages::ResultsNotebook* results_ = nullptr;
    ConfigDialog* configDialog_ = nullptr;
    wxDialog* modal_ = nullptr;
    bool closingAfterError_ = false;
    bool closeWhenModalEnds_ = false;
};

} // namespace qvgui
