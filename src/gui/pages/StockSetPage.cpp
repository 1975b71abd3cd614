/*
 * Builds and runs the security page, where the user picks a data directory in a tree and a daily
 * security in a list, and that security's prices load on a boost thread. Choosing a directory
 * leads to onDirectoryChanged and then loadFilePanel, which scans the directory, fills the list
 * and selects the remembered row. chooseRow sends a selection event, so onSecuritySelected writes
 * the row into the settings and startLoad runs the loader. When the thread ends, a CallAfter
 * brings onLoadEnded back to the GUI thread, and finishLoad then reviseStockDsply show the result.
 * loading_ and load_ drop stale endings; a new load must wait until the previous thread has been
 * joined. opened_ records what changed since rememberSelection, so that restoreSelection can undo
 * it.
 */
#include "pages/StockSetPage.h"

#include "pages/FileNames.h"
#include "pages/StockSelThread.h"

#include "app/Accessible.h"
#include "app/EndDateDialog.h"
#include "app/StartDateDialog.h"

#include "app/ErrorReporter.h"
#include "app/Events.h"
#include "app/ProgressPulse.h"
#include "app/QvConfigMgr.h"
#include "app/SearchControl.h"
#include "app/Services.h"
#include "data/DataContainer.h"
#include "data/DataStatus.h"
#include "data/DirectoryFiles.h"
#include "data/StockData.h"

#include <wx/button.h>
#include <wx/dirctrl.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <filesystem>

namespace qvpages {

namespace {

// Appended to the security label on any load problem; reviseStockDsply checks EndsWith so it is
// never appended twice.
const char* const dataFileProblem = " Data File Problem - See Below";

// Names the non-daily time-frame codes of master records for the status message; "D" is handled
// before this is called, and any other code gives "Unknown".
std::string timeFrameName(const std::string& code) {
    if (code == "I") return "Intraday";
    if (code == "W") return "Week";
    if (code == "M") return "Month";
    if (code == "Q") return "Quarter";
    if (code == "Y") return "Year";
    return "Unknown";
}

// All strings from the data layer are UTF-8 and pass through these two conversions in each
// direction.
wxString text(const std::string& s) { return wxString::FromUTF8(s); }
std::string narrow(const wxString& s) { return s.utf8_string(); }

// A settings path ("/data/ms/", "/data/x/../ms") as the tree names folders ("/data/ms").
wxString treePath(const std::string& path) {
    // The error_code overload keeps weakly_canonical from throwing; on an error the raw path is
    // used instead.
    std::error_code ec;
    // Example: "/data/x/../ms/" resolves to "/data/ms" once any trailing '/' is removed; a lone
    // "/" is kept, and an empty path stays empty.
    std::string p = path.empty() ? path : std::filesystem::weakly_canonical(path, ec).string();
    if (ec) p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return text(p);
}

} // namespace

// The sink is handed to the stock loader and to the pulse, and both handlers are bound, before
// loadFilePanel runs the first directory scan; buildControls must come first because loadFilePanel
// reads the tree and the list.
StockSetPage::StockSetPage(wxWindow* parent, app::Services& services, qvgui::HelpSystem& help)
    : QvPage(parent, services.config(), services.util()), svc_(services), stock_(services.stockData()),
      status_(services.dataStatus()), pulse_(services.pulse()), errors_(services.errors()), data_(services.data()),
      control_(services.control()), help_(help), sink_(this) {
    stock_.setPageSink(&sink_);
    pulse_.setDataLoadSink(&sink_);
    Bind(qvgui::QV_EVT_REFRESH, &StockSetPage::onDataLoaded, this);
    Bind(qvgui::QV_EVT_PROGRESS, &StockSetPage::stepFileGauge, this);
    buildControls();
    loadFilePanel();
}

// Joins first so the loader is no longer running, then detaches the sinks so the shared services
// stop referring to this page.
StockSetPage::~StockSetPage() {
    if (loader_.joinable()) loader_.join();
    stock_.setPageSink(nullptr);
    pulse_.setDataLoadSink(nullptr);
}

wxWindow* StockSetPage::buildSplitter() {
    // Sash gravity 0.4 gives the tree 40% of any change in width; neither pane gets narrower than
    // 120 DIP.
    splitter_ = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE,
                                     "StockSettingSplitter");
    splitter_->SetMinimumPaneSize(FromDIP(120));
    splitter_->SetSashGravity(0.4);

    auto* left = new wxPanel(splitter_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "DirectoryPanel");
    auto* leftColumn = new wxBoxSizer(wxVERTICAL);
    const wxString folderLabel = "Select the location of the stock/security data file.";
    folderLabel_ = new wxStaticText(left, wxID_ANY, folderLabel);
    leftColumn->Add(folderLabel_, wxSizerFlags().Border(wxALL, 5));
    // The starting folder is the remembered path in the tree's own form, so a trailing separator
    // or ".." does not stop the match.
    directories_ = new wxGenericDirCtrl(left, wxID_ANY, treePath(config().settings().pathToStock), wxDefaultPosition,
                                        wxDefaultSize, wxDIRCTRL_DIR_ONLY | wxDIRCTRL_3D_INTERNAL, wxEmptyString, 0,
                                        "StockSetterDirectoryControl");
    directories_->SetToolTip("Displays the directories containing the data files.");
    // The tooltip is set on the inner tree as well, because that tree fills the control and is the
    // window under the pointer.
    directories_->GetTreeCtrl()->SetToolTip("Displays the directories containing the data files.");
    qvgui::setAccessibleName(*directories_->GetTreeCtrl(), "Data folders");
    leftColumn->Add(directories_, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 5));
    left->SetSizer(leftColumn);

    auto* right = new wxPanel(splitter_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "FilePanel");
    auto* rightColumn = new wxBoxSizer(wxVERTICAL);
    rightColumn->Add(new wxStaticText(right, wxID_ANY, "Select the stock/security data file."),
                     wxSizerFlags().Border(wxALL, 5));
    files_ = new FileNames(right);
    files_->SetToolTip("Displays a listing of the data files.");
    qvgui::setAccessibleName(*files_, "Stocks and securities in the folder");
    rightColumn->Add(files_, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 5));
    right->SetSizer(rightColumn);

    splitter_->SplitVertically(left, right);
    splitter_->SetMinSize(FromDIP(wxSize(700, 260)));

    // quietTree_ is set while showDirectory moves the tree itself, so moving the tree from code
    // does not clear the remembered file name.
    directories_->Bind(wxEVT_DIRCTRL_SELECTIONCHANGED, [this](wxTreeEvent&) {
        if (!quietTree_) onDirectoryChanged();
    });
    // Selecting a row with the mouse and chooseRow both reach onSecuritySelected through this
    // handler.
    files_->Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, [this](wxDataViewEvent&) { onSecuritySelected(); });
    return splitter_;
}

void StockSetPage::buildControls() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(buildSplitter(), wxSizerFlags(10).Expand().Border(wxALL, 5));

    // Two columns: the label, then the selected security, which takes the spare width.
    auto* securityRow = new wxFlexGridSizer(2, 0, 10);
    securityRow->AddGrowableCol(1);
    auto* securityLabel = new wxStaticText(this, wxID_ANY, "Stock/Security Selected");
    securityLabel->SetMinSize(wxSize(std::max(FromDIP(125), securityLabel->GetBestSize().x), -1));
    securityRow->Add(securityLabel, wxSizerFlags().CentreVertical());
    // With no autoresize and an end ellipsis, a long security name is cut instead of widening the
    // dialog.
    selected_ = new wxStaticText(this, wxID_ANY, "*-*-*-*", wxDefaultPosition, wxDefaultSize,
                                 wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    securityRow->Add(selected_, wxSizerFlags(1).Expand().CentreVertical());
    column->Add(securityRow, wxSizerFlags().Expand().Border(wxALL, 5));

    // Four columns per date row: label, date value, then the change button and the reset button.
    auto* dateRows = new wxFlexGridSizer(4, 10, 10);
    dateRows->AddGrowableCol(1);
    const struct {
        const char* label;
        wxStaticText** value;
        int ids[2];
        const char* buttons[2];
    } rows[] = {
        {"Start Date", &startDate_, {changeStartId, useEarliestId}, {"Change Start Date", "Use Earliest Date"}},
        {"End Date", &endDate_, {changeEndId, useLatestId}, {"Change End Date", "Use Latest Date"}},
    };
    for (const auto& row : rows) {
        dateRows->Add(new wxStaticText(this, wxID_ANY, row.label), wxSizerFlags().CentreVertical());
        *row.value = new wxStaticText(this, wxID_ANY, "*-*");
        (*row.value)->SetMinSize(wxSize(FromDIP(200), -1));
        dateRows->Add(*row.value, wxSizerFlags(1).Expand().CentreVertical());
        // ids 6116 to 6119 are consecutive, so id - changeStartId gives change start 0, earliest
        // 1, change end 2, latest 3; reviseStockDsply enables the buttons in this same order from
        // the range flags.
        for (int b = 0; b < 2; ++b) {
            const int id = row.ids[b];
            auto* button = new wxButton(this, id, row.buttons[b], wxDefaultPosition, wxDefaultSize, 0,
                                        wxDefaultValidator, id == useEarliestId ? "Use Earliest Date Button" : "button");
            button->SetMinSize(wxSize(std::max(FromDIP(140), button->GetBestSize().x), -1));
            // Each button stays disabled until reviseStockDsply enables it from the data's range
            // flags.
            button->Disable();
            // The id is captured by value, because each button's handler needs its own id after
            // the loop has moved on.
            button->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { onDateButton(id); });
            dateButtons_[id - changeStartId] = button;
            dateRows->Add(button, wxSizerFlags().Expand());
        }
    }
    column->Add(dateRows, wxSizerFlags().Expand().Border(wxALL, 5));

    messages_ = new wxTextCtrl(this, wxID_ANY, "Messages", wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE | wxTE_READONLY);
    messages_->SetToolTip("Displays messages about data loading and date setting");
    messages_->SetMinSize(wxSize(-1, FromDIP(70)));
    qvgui::setAccessibleName(*messages_, "Messages");
    column->Add(messages_, wxSizerFlags(4).Expand().Border(wxALL, 5));

    // The gauge has a range of 1 and stays hidden until the first data-check step shows it.
    gauge_ = new wxGauge(this, wxID_ANY, 1, wxDefaultPosition, wxSize(-1, FromDIP(10)), wxGA_HORIZONTAL,
                         wxDefaultValidator, "File Load Gauge");
    gauge_->SetToolTip("Displays activity of the data load process");
    gauge_->Hide();
    column->Add(gauge_, wxSizerFlags().Expand().Border(wxALL, 5));
    SetSizer(column);
}

wxString StockSetPage::selectedText() const { return selected_->GetLabel(); }
wxString StockSetPage::startText() const { return startDate_->GetLabel(); }
wxString StockSetPage::endText() const { return endDate_->GetLabel(); }
wxString StockSetPage::messagesText() const { return messages_->GetValue(); }
// id must be one of the four date-button ids; any other value indexes outside the array.
wxButton& StockSetPage::dateButton(int id) { return *dateButtons_[id - changeStartId]; }

// The tree is moved quietly and onDirectoryChanged is then called directly, so the effect matches
// a click and happens once.
void StockSetPage::chooseDirectory(const wxString& path) {
    showDirectory(narrow(path));
    onDirectoryChanged();
}

void StockSetPage::placeSash() {
    // The list gets the larger part: it has three columns to show. Only the first time: later
    // the sash stays where the user put it.
    if (sashPlaced_) return;
    sashPlaced_ = true;
    const int labelWidth = folderLabel_->GetBestSize().x + FromDIP(24);
    // Example: client width 1000 and label width 250 + 24 = 274 give max(274, 400) = 400 for the
    // tree.
    splitter_->SetSashPosition(std::max(labelWidth, splitter_->GetClientSize().x * 2 / 5));
}

void StockSetPage::revealDirectory() {
    wxTreeCtrl* tree = directories_->GetTreeCtrl();
    const wxTreeItemId item = tree->GetSelection();
    // With no selected item, the tree is left where it is.
    if (item.IsOk()) tree->EnsureVisible(item);
}

void StockSetPage::chooseRow(std::size_t row) {
    // selectRow raises no event, so an event is built from the current selection and processed at
    // once, and onSecuritySelected runs before this returns.
    files_->selectRow(row);
    wxDataViewEvent event(wxEVT_DATAVIEW_SELECTION_CHANGED, files_, files_->GetSelection());
    files_->ProcessWindowEvent(event);
}

void StockSetPage::onDirectoryChanged() {
    // With the name cleared, selectRememberedRow finds no row and also clears the symbol and the
    // time frame; securityChanged tells restoreSelection to reload.
    config().settings().dataFileName.clear();
    opened_.securityChanged = true;
    loadFilePanel();
}

void StockSetPage::loadFilePanel() {
    app::UserSettings& settings = config().settings();
    const wxString path = directories_->GetPath();
    // With no folder selected in the tree, the remembered path is kept.
    if (!path.empty()) settings.pathToStock = qvdata::withSeparator(narrow(path));
    // The list and the data container are emptied before the scan, so a failed scan shows nothing
    // of the previous security.
    files_->clear();
    data_.clear();

    std::vector<FileNames::Row> rows;
    // Each case posts its messages to status_; reviseStockDsply later moves them into the message
    // box.
    switch (stock_.loadDirectory()) {
    case qvdata::FileNotFound: status_.post("No data files in this directory."); break;
    case qvdata::DirectoryLoaded:
        for (const auto& record : stock_.masterList()) {
            // Only daily records become rows; each other record posts two lines, so three weekly
            // files post six lines.
            if (record->timeFrame == "D") {
                // The hidden character column carries "D", which onSecuritySelected stores as the
                // time frame.
                rows.push_back({text(record->longName), text(record->symbol), "Day", text(record->timeFrame)});
            } else {
                status_.post("Some " + timeFrameName(record->timeFrame) + " data files were found in this directory.");
                status_.post("This program does not read files in that format.");
            }
        }
        break;
    case qvdata::ParseFailed: status_.post("A master file was found but the parse operation failed."); break;
    // An unexpected result is reported and the list stays empty.
    default: app::reportError(errors_, "StockSetPage::loadFilePanel", "Wrong FileOperationResult."); return;
    }
    // Filling comes before fitting, because the width depends on the longest name; selection comes
    // last, so its load runs against the new rows.
    files_->fill(std::move(rows));
    files_->fitNameColumn();
    selectRememberedRow();
    files_->Refresh();
}

void StockSetPage::selectRememberedRow() {
    app::UserSettings& settings = config().settings();
    // The row of the remembered name; of several rows of that name, the one of the symbol too.
    int row = -1;
    if (!settings.dataFileName.empty()) {
        const wxString name = text(settings.dataFileName);
        for (std::size_t i = 0; i < files_->rowCount(); ++i) {
            if (files_->row(i).name != name) continue;
            if (row < 0) row = static_cast<int>(i);
            if (files_->row(i).symbol == text(settings.stockSym)) {
                row = static_cast<int>(i);
                break;
            }
        }
    }
    // Without a matching row, all three settings are cleared, so the label shows that no security
    // is selected.
    if (row < 0) {
        settings.dataFileName.clear();
        settings.stockSym.clear();
        settings.timeFrame.clear();
        return;
    }
    chooseRow(static_cast<std::size_t>(row));
}

void StockSetPage::onSecuritySelected() {
    const int row = files_->selectedRow();
    // A deselection, or a selection made while a load runs, is ignored.
    if (row < 0 || loading_) return;
    wxBusyCursor busy;
    // Disabling the splitter takes focus from the list, so whether it had focus is recorded here
    // for reviseStockDsply to restore.
    listHadFocus_ = wxWindow::FindFocus() == files_ || files_->IsDescendant(wxWindow::FindFocus());
    splitter_->Disable();
    // The date buttons would read the data while it loads.
    for (wxButton* button : dateButtons_) button->Disable();
    messages_->ChangeValue("Reading Data File");
    selected_->SetLabel("Reading Data File");
    startDate_->SetLabel(" -");
    endDate_->SetLabel(" -");

    app::UserSettings& settings = config().settings();
    const auto index = static_cast<std::size_t>(row);
    // The label that reviseStockDsply builds later is made from these three settings.
    settings.dataFileName = narrow(files_->text(index, FileNames::nameColumn));
    settings.stockSym = narrow(files_->text(index, FileNames::symbolColumn));
    settings.timeFrame = narrow(files_->text(index, FileNames::timeFrameCharColumn));
    opened_.securityChanged = true;
    startLoad();
    files_->EnsureVisible(files_->GetSelection());
}

void StockSetPage::startLoad() {
    // The handle must be free before a new thread is assigned to it.
    if (loader_.joinable()) loader_.join(); // an earlier load has ended (or is ending) already
    // Start is not offered while the data changes under it.
    control_.canStart = false;
    loading_ = true;
    // Each load has a number; the callback runs on the loader thread and uses CallAfter to pass
    // that number to the GUI thread. Example: waitForLoad ends load 3 and load 4 starts; the
    // queued call for 3 sees load_ = 4 and does nothing.
    const int load = ++load_;
    loader_ = boost::thread(StockSelThread(stock_, [this, load] { CallAfter([this, load] { onLoadEnded(load); }); }));
}

void StockSetPage::onLoadEnded(int load) {
    if (load != load_ || !loading_) return; // already shown by waitForLoad
    finishLoad();
}

void StockSetPage::waitForLoad() {
    // Joining here makes the end synchronous; the CallAfter that is queued later finds loading_
    // false and is ignored.
    if (loader_.joinable()) loader_.join();
    if (loading_) finishLoad();
}

void StockSetPage::finishLoad() {
    // The callback is queued from inside the thread, so the thread may still be ending; this join
    // waits for it.
    if (loader_.joinable()) loader_.join();
    loading_ = false;
    // The pending range is applied only to a security that loaded with data, and is dropped in
    // every case so that it serves one load.
    if (rangeAfterLoad_ && control_.securityLoaded && !data_.empty()) setRange(*rangeAfterLoad_);
    rangeAfterLoad_.reset();
    wxCommandEvent done(qvgui::QV_EVT_REFRESH, app::events::idDataLoaded);
    reviseStockDsply(done);
}

// Refresh notices are ignored while a load runs; its own end is shown through finishLoad.
void StockSetPage::onDataLoaded(wxCommandEvent& event) {
    // A load's own end shows its result (finishLoad); a notice that comes while a load runs is
    // older news (the directory scan before it).
    if (!loading_) reviseStockDsply(event);
}

void StockSetPage::reviseStockDsply(wxCommandEvent&) {
    const app::UserSettings& settings = config().settings();
    wxString security;
    bool showDates = false;
    // With no file name, the label says nothing is selected and the dates stay blank.
    if (!settings.dataFileName.empty()) {
        security = text(settings.dataFileName) + " (" + text(settings.stockSym) + ")";
        // BadData still shows its dates with the problem mark; the other failures hide the dates
        // and post a message.
        switch (stock_.dataResult()) {
        case qvdata::DataLoaded: showDates = true; break;
        case qvdata::BadData:
            security += dataFileProblem;
            showDates = true;
            break;
        case qvdata::FileNotFound:
            security += dataFileProblem;
            status_.post("Data file will not load. Is the file empty or in use by another program?");
            break;
        case qvdata::ParseFailed:
            security += dataFileProblem;
            status_.post("The data file parse failed.");
            break;
        case qvdata::Loading:
            security += dataFileProblem;
            status_.post("The data vector will not load.");
            break;
        default: app::reportError(errors_, "StockSetPage::reviseStockDsply", "Wrong FileOperationResult."); return;
        }
        // The loader read nothing for this security (it left the data container empty).
        if (showDates && data_.empty()) {
            // The EndsWith check keeps BadData from getting the mark twice.
            if (!security.EndsWith(dataFileProblem)) security += dataFileProblem;
            showDates = false;
        }
    } else {
        security = "Stock/Security Not Selected";
    }
    startDate_->SetLabel(showDates ? text(data_.startDateTextInUse()) : wxString());
    endDate_->SetLabel(showDates ? text(data_.endDateTextInUse()) : wxString());
    selected_->SetLabel(security);
    selected_->SetToolTip(security);

    const auto flags = data_.getRangeFlags();
    // The flags enable the buttons by index in the order of dateButtons_.
    for (std::size_t i = 0; i < flags.size(); ++i) dateButtons_[i]->Enable(flags[i]);

    gauge_->SetValue(0);
    // take() moves the posted messages into the box; ChangeValue sends no text event.
    messages_->ChangeValue(text(status_.take()));
    splitter_->Enable();
    // Focus goes back to the list only if it was there when the load began.
    if (listHadFocus_) files_->SetFocus();
    listHadFocus_ = false;
    Layout();
    files_->Refresh();
    // Counts every display update, including date changes; the tests read it.
    ++refreshes_;
}

void StockSetPage::stepFileGauge(wxCommandEvent& event) {
    switch (event.GetId()) {
    case app::events::idDataCheckStep:
        if (!gauge_->IsShown()) {
            gauge_->Show();
            Layout();
        }
        // gaugeSteps_ is never reset, so the pulse comes every 50th step counted across loads,
        // such as steps 50 and 100.
        if (++gaugeSteps_ % 50 == 0) gauge_->Pulse();
        break;
    case app::events::idDataLoadDone:
        // The finished load leaves the gauge at zero and hidden; Layout gives the space back to
        // the other controls.
        gauge_->SetRange(0);
        gauge_->SetValue(0);
        gauge_->Hide();
        Layout();
        break;
    default: app::reportError(errors_, "StockSetPage::stepFileGauge", "Wrong command value.");
    }
}

void StockSetPage::onDateButton(int id) {
    // Nothing happens while a load runs or when no data is loaded; the dialogs and the reset calls
    // change data_ directly.
    if (loading_ || data_.empty()) return;
    switch (id) {
    case changeStartId: {
        qvgui::StartDateDialog dialog(this, data_, help_);
        dialog.ShowModal();
        break;
    }
    case useEarliestId: data_.resetStart(); break;
    case changeEndId: {
        qvgui::EndDateDialog dialog(this, data_, help_);
        dialog.ShowModal();
        break;
    }
    case useLatestId: data_.resetEnd(); break;
    default: return;
    }
    // Marks the change so that restoreSelection can put back the range the dialog opened with.
    opened_.rangeChanged = true;
    wxCommandEvent none;
    reviseStockDsply(none);
}

std::optional<StockSetPage::Range> StockSetPage::rangeInUse() const {
    // No range exists while a load runs or when the container holds no data.
    if (loading_ || data_.empty()) return std::nullopt;
    return Range{data_.getStartDateInUse(), data_.getEndDateInUse()};
}

void StockSetPage::setRange(const Range& range) {
    // Both ends are reset first, so findDate searches the whole data; the start is set before the
    // end.
    data_.resetStart();
    data_.resetEnd();
    data_.findDate(static_cast<unsigned long>(range.first.julian_day()), qvdata::ChangeType::start);
    data_.findDate(static_cast<unsigned long>(range.second.julian_day()), qvdata::ChangeType::end);
}

// Takes a snapshot of the current range and clears both change flags.
void StockSetPage::rememberSelection() { opened_ = Opened{rangeInUse(), false, false}; }

void StockSetPage::restoreSelection() {
    // Any running load is waited for; the tree is moved to the path from the settings and the list
    // is reloaded, which starts a load of the remembered security, and finishLoad applies the
    // saved range once that load ends.
    if (opened_.securityChanged) {
        // Back to the security of the settings (just read back), with the dates it had.
        waitForLoad();
        rangeAfterLoad_ = opened_.range;
        showDirectory(config().settings().pathToStock);
        loadFilePanel();
    } else if (opened_.rangeChanged && opened_.range && rangeInUse() != opened_.range) {
        setRange(*opened_.range);
        wxCommandEvent none;
        reviseStockDsply(none);
    }
    opened_ = Opened{rangeInUse(), false, false};
}

void StockSetPage::showDirectory(const std::string& path) {
    const wxString wanted = treePath(path);
    quietTree_ = true;
    directories_->SetPath(wanted);
    // The tree lists a folder's subfolders when it first opens it: a folder made since then is
    // found only after the tree has been read again.
    if (treePath(narrow(directories_->GetPath())) != wanted) {
        directories_->ReCreateTree();
        directories_->SetPath(wanted);
    }
    // The flag is cleared before revealDirectory, so later clicks in the tree are handled again.
    quietTree_ = false;
    revealDirectory();
}

} // namespace qvpages
