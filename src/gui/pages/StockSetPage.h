#pragma once
// The "Stock/Security" page of the configuration dialog: a tree of directories and the list of
// the daily securities found in the chosen one; the chosen security and its range of dates with
// the four date buttons; the messages of the data loading; the load gauge. Choosing a security
// loads its prices on a thread of its own while the page stays responsive.
#include "pages/QvPage.h"

#include "app/WxEventSink.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/thread/thread.hpp>

#include <optional>
#include <string>
#include <utility>

class wxButton;
class wxGauge;
class wxGenericDirCtrl;
class wxSplitterWindow;
class wxStaticText;
class wxTextCtrl;

namespace app {
class ErrorReporter;
class ProgressPulse;
class Services;
struct SearchControl;
} // namespace app
namespace qvdata {
class DataContainer;
class DataStatus;
class StockData;
} // namespace qvdata
namespace qvgui {
class HelpSystem;
}

namespace qvpages {

class FileNames;

class StockSetPage : public QvPage {
public:
    static constexpr int changeStartId = 6116;
    static constexpr int useEarliestId = 6117;
    static constexpr int changeEndId = 6118;
    static constexpr int useLatestId = 6119;

    // Scans the remembered directory and loads the remembered security if it is listed there.
    StockSetPage(wxWindow* parent, app::Services& services, qvgui::HelpSystem& help);
    // Waits for a load that is still running.
    ~StockSetPage() override;

    // Fills the list for the directory chosen in the tree and selects the remembered security.
    void loadFilePanel();
    // Shows the state after a load or a change of dates.
    void reviseStockDsply(wxCommandEvent& event);
    // Moves or hides the load gauge.
    void stepFileGauge(wxCommandEvent& event);

    bool loading() const { return loading_; }
    // Waits until a running load has ended, and shows its result.
    void waitForLoad();
    // The configuration dialog remembers the security and its range when it opens, and brings
    // them back when it is cancelled (after the settings have been read back).
    void rememberSelection();
    void restoreSelection();

    // Chooses a directory, or a row of the list, as a click does.
    void chooseDirectory(const wxString& path);
    void chooseRow(std::size_t row);
    // Divides the splitter between tree and list when the dialog first shows.
    void placeSash();
    // Scrolls the tree to the chosen directory.
    void revealDirectory();

    // The page's parts, for the tests and the screenshot tour.
    wxGenericDirCtrl& directories() { return *directories_; }
    FileNames& files() { return *files_; }
    wxSplitterWindow& splitter() { return *splitter_; }
    wxString selectedText() const;
    wxString startText() const;
    wxString endText() const;
    wxString messagesText() const;
    wxButton& dateButton(int id);
    wxGauge& gauge() { return *gauge_; }
    // How many times the page has shown the state of the data (after loads and date changes).
    int refreshes() const { return refreshes_; }

private:
    using Range = std::pair<boost::gregorian::date, boost::gregorian::date>;

    void buildControls();
    wxWindow* buildSplitter();
    void onDirectoryChanged();
    void onSecuritySelected();
    void onDataLoaded(wxCommandEvent& event);
    void onDateButton(int id);
    void selectRememberedRow();
    void startLoad();
    void onLoadEnded(int load);
    void finishLoad();
    void showDirectory(const std::string& path);
    void setRange(const Range& range);
    std::optional<Range> rangeInUse() const;

    app::Services& svc_;
    qvdata::StockData& stock_;
    qvdata::DataStatus& status_;
    app::ProgressPulse& pulse_;
    app::ErrorReporter& errors_;
    qvdata::DataContainer& data_;
    app::SearchControl& control_;
    qvgui::HelpSystem& help_;
    qvgui::WxEventSink sink_;

    wxSplitterWindow* splitter_ = nullptr;
    wxStaticText* folderLabel_ = nullptr;
    wxGenericDirCtrl* directories_ = nullptr;
    FileNames* files_ = nullptr;
    wxStaticText* selected_ = nullptr;
    wxStaticText* startDate_ = nullptr;
    wxStaticText* endDate_ = nullptr;
    wxButton* dateButtons_[4] = {};
    wxTextCtrl* messages_ = nullptr;
    wxGauge* gauge_ = nullptr;

    boost::thread loader_;
    bool loading_ = false;
    int load_ = 0; // number of the latest load
    bool listHadFocus_ = false;
    bool quietTree_ = false; // the page moves the tree itself
    bool sashPlaced_ = false;
    int gaugeSteps_ = 0;
    int refreshes_ = 0;

    // What the dialog opened with, and what has changed since.
    struct Opened {
        std::optional<Range> range;
        bool securityChanged = false;
        bool rangeChanged = false;
    } opened_;
    std::optional<Range> rangeAfterLoad_;
};

} // namespace qvpages
