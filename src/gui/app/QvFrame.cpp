/*
 * Runs the main window. It builds the menus, the status panel, the results notebook and the status
 * bar, then handles the events that the error reporter, search status and search driver queue
 * through its sink. Menu commands are gated by the flags of the shared SearchControl, both in
 * update-UI handlers and again inside each command handler. Every modal dialog goes through
 * showModal, which records it in modal_, so an error report or a forced close can end it and defer
 * the frame's destruction until the command that opened it has returned. The destructor stops and
 * joins the search and waits for the stock page's load before detaching the sinks.
 */
#include "QvFrame.h"

#include "AppIcon.h"
#include "CommandIds.h"
#include "ErrorDialog.h"
#include "ExitDialog.h"
#include "Maker.h"
#include "PauseDialog.h"
#include "PrgmStatusSzr.h"
#include "QvStatusBar.h"
#include "WarningDialog.h"

#include "app/Events.h"
#include "app/LogLevel.h"
#include "app/Services.h"
#include "genprog/GenDataCache.h"
#include "genprog/Qvs.h"
#include "pages/ConfigDialog.h"
#include "pages/StockSetPage.h"
#include "results/ReportFile.h"
#include "results/ResultsNotebook.h"

#include <wx/aboutdlg.h>
#include <wx/imaggif.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <filesystem>

namespace qvgui {

static_assert(wxID_EXIT == 5006 && wxID_HELP == 5009 && wxID_ABOUT == 5014);

using app::SearchState;

// sink_ and help_ are built from this; the sink is registered with the three producers before the
// window's contents exist, so the frame must already be able to take their events.
QvFrame::QvFrame(app::Services& services, const wxString& title)
    : wxFrame(nullptr, wxID_ANY, title), svc_(services), sink_(this), help_(this, services.logger()),
      report_(services.config(), services.genDataCache(), services.errors(), services.data()),
      searchThread_(services.searchDriver()), browser_(&ReportDialog::openInBrowser) {
    svc_.errors().setSink(&sink_);
    svc_.status().setSink(&sink_);
    svc_.searchDriver().setAttentionSink(&sink_);
    Bind(QV_EVT_REFRESH, &QvFrame::reviseStatusOrCounter, this);
    Bind(QV_EVT_ATTENTION, &QvFrame::onSearchDone, this);
    Bind(QV_EVT_ERROR, &QvFrame::onErrorReport, this);
    // This event reaches the frame only because the status bar skips its run-finished event,
    // letting the command event travel up to its parent.
    Bind(QV_EVT_PROGRESS, &QvFrame::onRunFinished, this); // passed on by the status bar

    // Guarded so that a second frame does not add a second GIF handler.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF)) wxImage::AddHandler(new wxGIFHandler);
    SetIcons(appIcons());
    // Recursive validation lets sizeAndShow's Validate check every nested control; update-UI
    // processing drives the enable handlers bound in bindCommands.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_PROCESS_UI_UPDATES);

    buildMenuBar();
    bindCommands();
    buildPanel();
    sizeAndShow();

    configDialog_ = new ConfigDialog(this, svc_, help_);
    // Refreshed only after the dialog exists, so the line shows the status as it stands then
    // rather than the placeholder text.
    statusPanel_->refreshStatus();
}

// A search is running when neither Start nor Configure is available; only then is a stop asked for
// before the join. Both flags are then cleared to leave the control idle, and the stock page's
// load is awaited before the sinks are detached, so no producer posts to this frame once it is
// gone.
QvFrame::~QvFrame() {
    app::SearchControl& control = svc_.control();
    if (!control.canStart && !control.canConfigure) control.stopRequested = true;
    searchThread_.interruptAndJoin();
    control.stopRequested = false;
    control.pauseRequested = false;
    configDialog_->stockPage().waitForLoad();
    svc_.searchDriver().setAttentionSink(nullptr);
    svc_.errors().setSink(nullptr);
    svc_.status().setSink(nullptr);
}

void QvFrame::buildMenuBar() {
    auto* file = new wxMenu;
    file->Append(ids::saveResults, "&Save Results\tCtrl-S", "Save the search results to a file");
    file->AppendSeparator();
    file->Append(wxID_EXIT, "E&xit\tAlt-X", "Quit this program");
    auto* edit = new wxMenu;
    edit->Append(ids::configure, "&Configure\tAlt-C", "Configure the program variables");
    auto* run = new wxMenu;
    run->Append(ids::start, "&Start\tAlt-S", "Start the search process");
    run->Append(ids::stop, "S&top\tAlt-T", "Suspend or stop the search");
    auto* help = new wxMenu;
    help->Append(wxID_HELP, "&Help\tF1", "Show the help files");
    help->AppendSeparator();
    help->Append(ids::website, "&Visit the Quorvex Website\tAlt-W", "Visit the Quorvex Website");
    help->AppendSeparator();
    help->Append(wxID_ABOUT, "&About...\tAlt-A", "Show program information");

    auto* bar = new wxMenuBar;
    bar->Append(file, "&File");
    bar->Append(edit, "&Edit");
    bar->Append(run, "&Run");
    bar->Append(help, "&Help");
    SetMenuBar(bar);
}

// Each gated command is checked twice: the update-UI handlers grey its item from the control
// flags, and the command handler tests the same flag again, so a command that arrives while its
// item is stale still does nothing.
void QvFrame::bindCommands() {
    app::SearchControl& control = svc_.control();
    Bind(wxEVT_MENU, &QvFrame::onSaveResults, this, ids::saveResults);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_EXIT);
    Bind(wxEVT_MENU, &QvFrame::onConfigure, this, ids::configure);
    Bind(wxEVT_MENU, &QvFrame::onStart, this, ids::start);
    Bind(wxEVT_MENU, &QvFrame::onStop, this, ids::stop);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { help_.showContents(); }, wxID_HELP);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { browser_(maker::website); }, ids::website);
    Bind(wxEVT_MENU, &QvFrame::onAbout, this, wxID_ABOUT);
    Bind(wxEVT_CLOSE_WINDOW, &QvFrame::onClose, this);

    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(canSaveResults()); }, ids::saveResults);
    Bind(wxEVT_UPDATE_UI, [&control](wxUpdateUIEvent& e) { e.Enable(control.canConfigure); }, ids::configure);
    Bind(wxEVT_UPDATE_UI, [&control](wxUpdateUIEvent& e) { e.Enable(control.canStart); }, ids::start);
    Bind(wxEVT_UPDATE_UI, [&control](wxUpdateUIEvent& e) { e.Enable(control.canStop); }, ids::stop);
}

void QvFrame::buildPanel() {
    // panel_ is kept so sizeAndShow can validate the panel's controls.
    auto* panel = panel_ = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "QvFramePanel");
    auto* column = new wxBoxSizer(wxVERTICAL);
    statusPanel_ = new PrgmStatusSzr(panel, svc_.genDataCache(), svc_.status(), svc_.control());
    column->Add(statusPanel_, wxSizerFlags().Expand().Border(wxALL, 5));
    results_ = new qvpages::ResultsNotebook(panel, svc_);
    column->Add(results_, wxSizerFlags(1).Expand().Border(wxALL, 5));
    panel->SetSizer(column);

    statusBar_ = new QvStatusBar(this, svc_.pulse(), svc_.errors());
    SetStatusBar(statusBar_);

    const wxColour background(240, 240, 240);
    panel->SetBackgroundColour(background);
    SetBackgroundColour(background);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel, wxSizerFlags(1).Expand());
    SetSizer(frameSizer);
}

void QvFrame::sizeAndShow() {
    // Fit sizes the frame to its contents and that size becomes the minimum; the frame is then
    // grown to at least 900 by 560 DIPs, so a fitted 700 by 600 becomes 900 by 600.
    Fit();
    SetMinSize(GetBestSize());
    // Room for the longest status texts of a usual security name.
    const wxSize roomy = FromDIP(wxSize(900, 560));
    SetSize(wxSize(std::max(GetSize().x, roomy.x), std::max(GetSize().y, roomy.y)));
    Centre();
    // A failed validation is only asserted; the frame is shown either way.
    const bool validateOkay = panel_->Validate();
    wxASSERT_MSG(validateOkay, "validateOkay");
    (void)validateOkay;
    Show();
}

// One event type carries two notices told apart by id; any other id goes to the error reporter.
void QvFrame::reviseStatusOrCounter(wxCommandEvent& event) {
    switch (event.GetId()) {
    case app::events::idStatusChanged: statusPanel_->refreshStatus(); break;
    case app::events::idNewGeneration: statusPanel_->refreshCounter(); break;
    default: app::reportError(svc_.errors(), "QvFrame::ReviseStatusOrCounter", "Wrong command event type.");
    }
}

void QvFrame::onRunFinished(wxCommandEvent& event) {
    // The search has ended and Start is available again: the counter says "Ready".
    if (event.GetId() == app::events::idRunFinished) statusPanel_->refreshCounter();
}

void QvFrame::onErrorReport(wxCommandEvent&) {
    // One dialog is enough (every report is in the log), and none once the frame is going.
    if (closingAfterError_ || IsBeingDeleted()) return;
    // Set before the modal dialog, because reports queued while it is up re-enter this handler
    // through its event loop and must return at once.
    closingAfterError_ = true;
    // The search is told to stop now; its thread is joined later, in exitProcedure.
    svc_.control().stopRequested = true;
    ErrorDialog dialog(this, wxString::FromUTF8(svc_.config().logFilePath()));
    dialog.ShowModal();
    // A dialog that was open when the report came (pause, exit, report) closes first; the frame
    // goes once the command that showed it has returned.
    if (modal_) {
        // Ending the open dialog makes its showModal return, and that call queues
        // closeWithoutAsking once no outer dialog remains.
        closeWhenModalEnds_ = true;
        modal_->EndModal(wxID_CANCEL);
    } else {
        // CallAfter moves the destruction out of this event handler.
        CallAfter(&QvFrame::closeWithoutAsking);
    }
}

// The IsBeingDeleted check covers a close already under way when the queued call runs.
// afterErrorReport true and mayContinue false send exitProcedure down the stop path, which asks
// nothing.
void QvFrame::closeWithoutAsking() {
    if (IsBeingDeleted()) return;
    exitProcedure(true, false);
    Destroy();
}

// The bell always sounds; the attention request is made only when the user is looking elsewhere.
void QvFrame::onSearchDone(wxCommandEvent&) {
    wxBell();
    if (!IsActive() || IsIconized()) RequestUserAttention(wxUSER_ATTENTION_INFO);
}

// canStart true means no search runs; without a best trade log no report can be built.
bool QvFrame::canSaveResults() const {
    const app::SearchControl& control = svc_.control();
    return control.resultsReady && control.canStart && svc_.config().settingsLoaded() &&
           svc_.genDataCache().bestTradeLog() != nullptr;
}

void QvFrame::onSaveResults(wxCommandEvent&) {
    if (canSaveResults()) sendReportToFile(report_.documentText());
}

// is_directory confirms afterwards that the path is a folder. Each failure is logged, shown as a
// warning, and nothing is written.
void QvFrame::sendReportToFile(const std::string& text) {
    app::Log& log = svc_.logger().data();
    const std::string folder = svc_.config().programFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        if (app::LogRecord r{log, app::level::error}) r << "In QvFrame::sendReportToFile, cannot create directory.\n";
        WarningDialog dialog(this, "The report directory cannot be created.");
        showModal(dialog);
        return;
    }
    // The file name is derived from the current security's symbol.
    const std::string path = folder + "/" + results::reportFileName(svc_.config().settings().stockSym);
    std::string error;
    // On failure the reason in error goes to the log only; the user sees a general warning.
    if (!results::writeFileAtomically(path, text, error)) {
        if (app::LogRecord r{log, app::level::error})
            r << "In QvFrame::sendReportToFile, cannot write report file.\n" << error << "\n";
        WarningDialog dialog(this, "The report cannot be saved to disk.");
        showModal(dialog);
        return;
    }
    // On success the report dialog offers the saved path to the browser opener.
    ReportDialog dialog(this, wxString::FromUTF8(path), browser_);
    showModal(dialog);
}

void QvFrame::onConfigure(wxCommandEvent&) {
    if (svc_.control().canConfigure) showModal(*configDialog_);
}

void QvFrame::onStart(wxCommandEvent&) {
    app::SearchControl& control = svc_.control();
    if (!control.canStart) return;
    // Taken at once, so a second Start cannot come before the driver takes it.
    control.canStart = false;
    // If the thread cannot be started, Start is handed back so the user can try again; the
    // exception is logged as fatal and not rethrown.
    try {
        searchThread_.start();
    } catch (const std::exception& e) {
        control.canStart = true;
        if (app::LogRecord r{svc_.logger().data(), app::level::fatal})
            r << "A Standard Library exception was caught: " << e.what() << "\n";
    } catch (...) {
        control.canStart = true;
        if (app::LogRecord r{svc_.logger().data(), app::level::fatal}) r << " Some other exception was caught.\n";
    }
}

void QvFrame::onStop(wxCommandEvent&) {
    app::SearchControl& control = svc_.control();
    if (!control.canStop) return;
    // The search is asked to wait, and the status line is refreshed directly so it already reads
    // preparing to stop when the dialog appears.
    control.pauseRequested = true;
    svc_.status().updateStatus(SearchState::preparingToStop);
    statusPanel_->refreshStatus();
    PauseDialog dialog(this, control, svc_.searchDriver());
    // On Halt, PauseDialog has already set stopRequested and woken the driver, so the join waits
    // for the search to wind down. Continue, or a dialog ended by an error report with
    // wxID_CANCEL, gives a result other than halt, and the search goes on.
    if (showModal(dialog) == PauseDialog::halt) searchThread_.interruptAndJoin();
    // The search may have ended on its own while the dialog was up: its last status stands.
    if (control.canStart && svc_.status().code() == static_cast<int>(SearchState::preparingToStop)) {
        // The stop flag left by Halt is cleared so that the next Start does not begin with a stop
        // already requested.
        control.stopRequested = false;
        svc_.status().updateStatus(SearchState::finished);
    }
}

void QvFrame::onClose(wxCloseEvent& event) {
    if (modal_) {
        // A dialog waits for an answer (for example the pause dialog): it comes first. When the
        // close cannot wait, the dialog is closed and the frame goes once it has returned.
        if (event.CanVeto()) {
            event.Veto();
        } else {
            closeWhenModalEnds_ = true;
            modal_->EndModal(wxID_CANCEL);
        }
        return;
    }
    // mayContinue follows CanVeto: only a close that can be vetoed offers the user the chance to
    // keep searching.
    if (!exitProcedure(false, event.CanVeto())) {
        event.Veto();
        return;
    }
    Destroy();
}

// Three cases. When no search runs there is nothing to stop. When a search runs and the close is a
// plain, vetoable one, the search is paused and ExitDialog asks; choosing to continue returns
// false with the search still running. Otherwise, after an error report or a forced close, the
// search is told to stop without asking and its waiting threads are woken. Whenever true is
// returned, the search thread has been joined and the stock page's load awaited.
bool QvFrame::exitProcedure(bool afterErrorReport, bool mayContinue) {
    app::SearchControl& control = svc_.control();
    const bool searching = !control.canStart && !control.canConfigure;
    if (searching && !afterErrorReport && mayContinue) {
        control.pauseRequested = true;
        svc_.status().updateStatus(SearchState::preparingToStop);
        statusPanel_->refreshStatus();
        wxBell();
        ExitDialog dialog(this, control, svc_.searchDriver());
        if (showModal(dialog) == ids::continueSearch) return false;
    } else if (searching) {
        control.stopRequested = true;
        control.pauseRequested = false;
        svc_.searchDriver().notifyAll();
    }
    searchThread_.interruptAndJoin();
    configDialog_->stockPage().waitForLoad();
    return true;
}

void QvFrame::onAbout(wxCommandEvent&) {
    // The version and build strings come from the configuration as UTF-8.
    const wxString version = wxString::FromUTF8(svc_.config().version());
    wxAboutDialogInfo info;
    info.SetName(GetTitle());
    info.SetVersion(version, "Version " + version + " (build " + wxString::FromUTF8(svc_.config().build()) + ")");
    info.SetDescription(wxString("Finds mechanical stock-trading systems by genetic programming.\nMade by ") +
                        maker::name + ".");
    info.SetWebSite(maker::website);
    info.SetIcon(appIconBitmaps().GetIcon(FromDIP(wxSize(64, 64))));
    wxAboutBox(info, this);
}

// modal_ works as a stack kept in locals: the outer dialog is restored when the inner one returns,
// and the deferred close is queued only once the outermost has ended. For example, an error while
// the pause dialog is up ends it with wxID_CANCEL; this call then returns to onStop, which
// finishes before the queued close runs.
int QvFrame::showModal(wxDialog& dialog) {
    wxDialog* outer = modal_;
    modal_ = &dialog;
    const int result = dialog.ShowModal();
    modal_ = outer;
    if (closeWhenModalEnds_ && !modal_) {
        closeWhenModalEnds_ = false;
        CallAfter(&QvFrame::closeWithoutAsking);
    }
    return result;
}

} // namespace qvgui
