// The configuration dialog from the frame's Configure command: Cancel brings back what was in
// use, OK saves the settings and Start then searches the chosen security and range; the broker
// page's defaults, steps and refusals; keys, help, screen-reader names and a decimal-comma locale.
#include "ConfigTesting.h"

#include "../cli/CliRun.h"

#include "app/Accessible.h"
#include "app/CommandIds.h"
#include "app/Services.h"
#include "data/DataContainer.h"
#include "genprog/GenDataCache.h"
#include "invest/TradeLog.h"
#include "pages/BrokerSetPage.h"
#include "pages/DblSpinCtrl.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dirctrl.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/radiobox.h>
#include <wx/splitter.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <clocale>
#include <filesystem>
#include <set>

using namespace gui_testing;
using testing_support::readFile;
using testing_support::TempDir;
using Page = qvpages::StockSetPage;
using Answer = DialogAnswerer::Answer;

namespace {

// The sample folder under the source tree; the command-line searches read it too, so both sides
// search the same data.
const std::string sampleData = QV_SOURCE_DIR "/data/Sample Data";

// ASSERT inside a void helper only returns from the helper, so the calling test carries on after a
// timeout, with the failure recorded.
void waitForPage(FrameFixture& f) { ASSERT_TRUE(waitUntil([&] { return !f.stockPage().loading(); })); }

// Presses a button of a dialog from the event loop (for buttons that open another modal dialog).
void pressLater(wxDialog& dialog, const wxString& label) {
    // The press is queued rather than done now, so the caller first returns to the modal loop; the
    // dialog is captured by reference and must still exist when the queued press runs.
    dialog.CallAfter([&dialog, label] { pressButton(dialog, label); });
}

// The answer to a date dialog: double-clicks the date; then runs next on the configuration
// dialog from the event loop.
Answer doubleClick(const boost::gregorian::date& date, std::function<void()> next) {
    // next is queued on the application rather than called, so it runs from the event loop after
    // this answer has returned to the date dialog.
    return [date, next](wxDialog& d) {
        pickDate(dynamic_cast<qvgui::DateDialog&>(d), date, true);
        if (next) wxTheApp->CallAfter(next);
    };
}

// A search of the sample data by the command line with the overrides of smallSearch().
std::string cliSearch(const TempDir& home, const std::string& options) {
    // The data folder and the JSON path are wrapped in single quotes for the shell because the
    // sample folder's name contains a space; options are appended as given.
    const auto run = testing_support::runCli(home, "search --data '" + sampleData +
                                                       "' --set Seed=7 --set PopulationSize=30 --set "
                                                       "NumberOfGenerations=4 --quiet --json '" +
                                                       home.file("s.json") + "' " + options);
    // On failure the command's error output is shown with the status.
    EXPECT_EQ(run.status, 0) << run.err;
    return readFile(home.file("s.json"));
}

// One row of the broker-page check: a member-function pointer selects which spin control of the
// page to test, alongside its expected range, step, shown text and enabled state.
struct SpinCase {
    const char* what;
    qvpages::DblSpinCtrl& (qvpages::BrokerSetPage::*control)();
    double min, max, increment;
    const char* shown;
    bool enabled;
};

} // namespace

TEST(ConfigDialog, CancelBringsBackTheSecurityTheDatesAndTheSettings) {
    FrameFixture f;
    ASSERT_TRUE(f.waitForLoad());
    Page& page = f.stockPage();
    auto& data = f.svc().data();
    // The bar count of the security loaded at start; each Cancel must bring back exactly this many
    // bars.
    const std::size_t geBars = data.size();
    const auto& s = f.svc().config().settings();

    // Another security and broker settings, then Cancel.
    withConfigDialog(f, [&](qvgui::ConfigDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Tessavar Configuration");
        EXPECT_EQ(dialog.GetName(), "ConfigurationDialog");
        EXPECT_FALSE(dialog.GetIcons().IsEmpty());
        // The dialog is resizable and has a name and icons; it must open on the first of its two
        // pages.
        EXPECT_NE(dialog.GetWindowStyle() & wxRESIZE_BORDER, 0);
        wxBookCtrlBase* book = dialog.GetBookCtrl();
        ASSERT_EQ(book->GetPageCount(), 2u);
        EXPECT_EQ(book->GetPageText(0), "Stock/Security");
        EXPECT_EQ(book->GetPageText(1), "Broker");
        EXPECT_EQ(book->GetSelection(), 0);
        // Choosing a row loads that security at once, before OK or Cancel, so Cancel has loaded
        // data to undo.
        page.chooseRow(0);
        waitForPage(f);
        EXPECT_EQ(page.selectedText(), "Apple Inc. (AAPL)");
        // The broker values are changed on the controls only; after Cancel the stored settings
        // must still hold the startup values checked below.
        dialog.brokerPage().fee().setValue(12);
        dialog.brokerPage().commissionCheck().SetValue(true);
        pressButton(dialog, "Cancel");
    });
    EXPECT_EQ(s.dataFileName, "General Electric");
    EXPECT_EQ(s.stockSym, "GE");
    EXPECT_EQ(s.commFee, 10.95);
    EXPECT_FALSE(s.commPrcntEnabled);
    // The data in use is that security's again, not the one chosen before Cancel.
    waitForPage(f);
    EXPECT_EQ(page.selectedText(), "General Electric (GE)");
    // The startup security is row 1 of the list again.
    EXPECT_EQ(page.files().selectedRow(), 1);
    EXPECT_EQ(data.size(), geBars);
    // The status returns to the text shown after a load.
    EXPECT_TRUE(f.waitForStatusCode(2));
    EXPECT_EQ(f.statusText(), loadedStatus);

    // A narrower range, then Cancel: the full range again.
    const auto first = data.getDate(0);
    // The start-date button opens a modal date dialog, so it is pressed from the event loop. The
    // answer picks a date and then presses Cancel on the configuration dialog, which by then is
    // the modal dialog in front.
    withConfigDialog(
        f, [&](qvgui::ConfigDialog& dialog) { pressLater(dialog, "Change Start Date"); },
        {doubleClick(day(2000, 1, 3), [&] { pressButton(*modalDialog(), "Cancel"); })});
    // The first date and bar count in use show that the full range is back.
    EXPECT_EQ(data.getStartDateInUse(), first);
    EXPECT_EQ(data.barsInUse(), geBars);
    EXPECT_EQ(page.messagesText(), wxString::Format("Full data set in use: %zu bars of data.\n", geBars));
    // The use-earliest button stays disabled because the start already is the earliest date.
    EXPECT_FALSE(page.dateButton(Page::useEarliestId).IsEnabled());

    // Another folder, then Cancel: the remembered folder and security again.
    TempDir elsewhere;
    withConfigDialog(f, [&](qvgui::ConfigDialog& dialog) {
        page.chooseDirectory(wxString::FromUTF8(elsewhere.path()));
        // Choosing an empty folder empties the loaded data at once.
        EXPECT_TRUE(data.empty());
        pressButton(dialog, "Cancel");
    });
    waitForPage(f);
    EXPECT_EQ(page.selectedText(), "General Electric (GE)");
    // The sample folder's two securities are listed again.
    EXPECT_EQ(page.files().rowCount(), 2u);
    EXPECT_EQ(data.size(), geBars);
    // Start is allowed again, and the empty folder left no recorded error.
    EXPECT_TRUE(f.svc().control().canStart);
    EXPECT_EQ(f.svc().errors().count(), 0);
}

TEST(ConfigDialog, OkSavesTheSettingsAndStartSearchesTheChosenSecurityAndDates) {
    FrameFixture f(smallSearch());
    ASSERT_TRUE(f.waitForLoad());
    Page& page = f.stockPage();
    withConfigDialog(
        f,
        [&](qvgui::ConfigDialog& dialog) {
            // The answers chain: the first picks a start date and presses the end-date button, the
            // second picks an end date and presses OK.
            page.chooseRow(0);
            waitForPage(f);
            pressLater(dialog, "Change Start Date");
        },
        {doubleClick(day(2010, 1, 2), [&] { pressButton(*modalDialog(), "Change End Date"); }),
         doubleClick(day(2012, 6, 29), [&] { pressButton(*modalDialog(), "OK"); })});
    EXPECT_EQ(page.startText(), "Monday, January 04, 2010") << "a Saturday moves to the next trading day";
    // The end date is a Friday with a bar, so it is kept unchanged.
    EXPECT_EQ(page.endText(), "Friday, June 29, 2012");
    // Settings are saved as key=type:value lines, with sz for text; the folder is stored in
    // canonical form with a trailing slash.
    const std::string saved = readFile(f.svc().config().settingsFile());
    EXPECT_NE(saved.find("dataFileName=sz:Apple Inc.\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("stockSym=sz:AAPL\n"), std::string::npos);
    EXPECT_NE(saved.find("pathToStock=sz:" + std::filesystem::canonical(sampleData).string() + "/\n"),
              std::string::npos);
    EXPECT_FALSE(f.svc().config().settingsLoaded());
    EXPECT_EQ(f.svc().genDataCache().bestTradeLog(), nullptr) << "OK empties the generation data cache";

    // Start searches that security over those dates, as the command line does.
    command(*f.frame, qvgui::ids::start);
    // The GUI search runs with the smallSearch() settings, the same overrides cliSearch passes, so
    // the two results can be compared.
    ASSERT_TRUE(f.waitForStatusCode(9));
    EXPECT_EQ(f.statusText(), "Apple Inc. (AAPL) System Generator Finished - Results Ready");
    TempDir home;
    // The command line gets the raw Saturday start. Its JSON must show the same Monday as the GUI,
    // and its English formulas must equal the GUI's best formulas text for text, showing that both
    // searched the same data and range.
    const std::string json = cliSearch(home, "--symbol AAPL --start 2010-01-02 --end 2012-06-29");
    EXPECT_EQ(jsonText(json, "start"), "2010-01-04");
    EXPECT_EQ(jsonText(json, "end"), "2012-06-29");
    EXPECT_NE(json.find("\"english\": " + jsonArray(f.svc().genDataCache().getFormulas(0))), std::string::npos);

    // After a restart the saved security is selected and loaded again.
    FrameFixture again({}, [&](app::Services& s) {
        // The second frame's setup copies the saved settings file into its own settings location
        // and reads it, so the new frame starts from what the first one saved.
        std::filesystem::create_directories(std::filesystem::path(s.config().settingsFile()).parent_path());
        std::filesystem::copy_file(f.svc().config().settingsFile(), s.config().settingsFile(),
                                   std::filesystem::copy_options::overwrite_existing);
        s.config().readUserCfg();
    });
    ASSERT_TRUE(again.waitForLoad());
    // Row 0 is selected again and loads fully, reaching the same status code as any load.
    EXPECT_EQ(again.stockPage().files().selectedRow(), 0);
    EXPECT_EQ(again.stockPage().selectedText(), "Apple Inc. (AAPL)");
    EXPECT_TRUE(again.waitForStatusCode(2));
}

TEST(ConfigDialog, TheBrokerPageShowsTheDefaultsStepsRefusesAndStoresShortTradesOnly) {
    FrameFixture f(smallSearch());
    ASSERT_TRUE(f.waitForLoad());
    using qvpages::BrokerSetPage;
    // Only the commission spin starts disabled, matching its check box being off; the fee has the
    // finest step, 0.05.
    const SpinCase spins[] = {
        {"commission", &BrokerSetPage::commission, 0, 20, 0.5, "5.00", false},
        {"fee", &BrokerSetPage::fee, 0, 20, 0.05, "10.95", true},
        {"annual rate", &BrokerSetPage::annualRate, 0, 20, 0.5, "1.00", true},
        {"long margin", &BrokerSetPage::longMargin, 0, 100, 1, "100.00", true},
        {"short margin", &BrokerSetPage::shortMargin, 0, 100, 1, "100.00", true},
        {"minimum short", &BrokerSetPage::minimumShort, 0, 20, 1, "5.00", true},
        {"maintenance rate", &BrokerSetPage::maintenanceRate, 0, 100, 1, "30.00", true},
        {"maintenance price", &BrokerSetPage::maintenancePrice, 0, 20, 1, "5.00", true},
    };
    bool keysReached = false;
    withConfigDialog(f, [&](qvgui::ConfigDialog& dialog) {
        BrokerSetPage& broker = dialog.brokerPage();
        dialog.GetBookCtrl()->SetSelection(1);
        // Trade types start at index 0; index 2, the short-only entry, is chosen before OK.
        EXPECT_EQ(broker.tradeTypes().GetSelection(), 0);
        EXPECT_EQ(broker.tradeTypes().GetString(2), "Short trades only");
        // Ten opening-balance choices with the fourth selected, its text taken from the
        // configuration's labels.
        EXPECT_EQ(broker.balance().GetCount(), 10u);
        EXPECT_EQ(broker.balance().GetSelection(), 3);
        EXPECT_EQ(broker.balance().GetStringSelection(), wxString::FromUTF8(f.svc().config().openBalLabels()[3]));
        EXPECT_FALSE(broker.commissionCheck().GetValue());
        EXPECT_TRUE(broker.feeCheck().GetValue());
        for (const SpinCase& c : spins) {
            // Calls the member function through the pointer on this page to get the control under
            // test.
            qvpages::DblSpinCtrl& spin = (broker.*c.control)();
            EXPECT_EQ(spin.GetTextValue(), c.shown) << c.what;
            EXPECT_EQ(spin.IsEnabled(), c.enabled) << c.what;
            EXPECT_EQ(spin.GetMin(), c.min) << c.what;
            EXPECT_EQ(spin.GetMax(), c.max) << c.what;
            EXPECT_EQ(spin.GetIncrement(), c.increment) << c.what;
        }
        // The check box enables its control at once.
        broker.commissionCheck().SetValue(true);
        wxCommandEvent checked(wxEVT_CHECKBOX, BrokerSetPage::commissionCheckId);
        checked.SetInt(1);
        // SetValue on a check box sends no event, so the checkbox event is built with its int set
        // to 1, meaning checked, and processed by hand; the page's handler then enables the
        // commission spin.
        broker.commissionCheck().GetEventHandler()->ProcessEvent(checked);
        EXPECT_TRUE(broker.commission().IsEnabled());

        // From the keyboard: the arrow keys step the fee by 0.05; 25 typed is refused; a typed
        // value snaps to the increment.
        qvpages::DblSpinCtrl& fee = broker.fee();
        // Arrow keys and typed text need the real keyboard focus; if the dialog cannot get it, the
        // keys go elsewhere and the assertion after the dialog reports why.
        keysReached = focusTopLevel(dialog.GetTitle());
        fee.SetFocus();
        runFor(0.2);
        wxUIActionSimulator keys;
        // After each key, 0.2 seconds of event processing let the control handle it before the
        // next check.
        const auto type = [&](int key) {
            keys.Char(key);
            runFor(0.2);
        };
        type(WXK_UP);
        EXPECT_EQ(fee.value(), 11.0);
        type(WXK_DOWN);
        type(WXK_DOWN);
        // 10.95 up one step of 0.05 gives 11.00; two steps down give 10.90.
        EXPECT_EQ(fee.value(), 10.9);
        // Selecting all the text makes the typed characters replace the value; Tab leaves the
        // control, which commits the text.
        fee.SetSelection(-1, -1);
        keys.Text("25");
        type(WXK_TAB);
        EXPECT_EQ(fee.value(), 10.9) << "a value outside the range leaves the previous value";
        EXPECT_EQ(fee.GetTextValue(), "10.90");
        fee.SetFocus();
        runFor(0.2);
        fee.SetSelection(-1, -1);
        keys.Text("12.33");
        type(WXK_TAB);
        // 12.33 snaps to the nearest multiple of 0.05: 12.33 / 0.05 = 246.6, rounded to 247, times
        // 0.05 gives 12.35.
        EXPECT_EQ(fee.value(), 12.35);

        broker.tradeTypes().SetSelection(2);
        pressButton(dialog, "OK");
    });
    ASSERT_TRUE(keysReached) << "xdotool could not give the dialog the keyboard focus";
    const auto& s = f.svc().config().settings();
    // TradesAllowed holds the chosen index 2, and the fee typed from the keyboard is stored with
    // the commission check on.
    EXPECT_EQ(s.TradesAllowed, 2);
    EXPECT_TRUE(s.commPrcntEnabled);
    EXPECT_EQ(s.commFee, 12.35);
    const std::string saved = readFile(f.svc().config().settingsFile());
    // Integers and flags are saved as dword, the fee as text.
    EXPECT_NE(saved.find("TradesAllowed=dword:2\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("commPrcntEnabled=dword:1\n"), std::string::npos);
    EXPECT_NE(saved.find("commFee=sz:12.35\n"), std::string::npos);

    // The next search trades short only, as the command line's does with those settings.
    command(*f.frame, qvgui::ids::start);
    ASSERT_TRUE(f.waitForStatusCode(9));
    const auto log = f.svc().genDataCache().bestTradeLog();
    ASSERT_NE(log, nullptr);
    // The best trade log holds no long trades, as short-only allows.
    EXPECT_EQ(log->longTrades(), 0);
    TempDir home;
    const std::string json =
        cliSearch(home, "--symbol GE --set TradesAllowed=2 --set commPrcntEnabled=1 --set commFee=12.35");
    EXPECT_NE(json.find("\"english\": " + jsonArray(f.svc().genDataCache().getFormulas(0))), std::string::npos);
}

TEST(ConfigDialog, KeysHelpAndNamesForScreenReaders) {
    FrameFixture f;
    ASSERT_TRUE(f.waitForLoad());
    std::vector<std::string> unnamed;
    std::set<wxWindow*> named;
    std::set<wxWindow*> reached;
    bool escapeClosed = false;
    withConfigDialog(f, [&](qvgui::ConfigDialog& dialog) {
        // Every control that takes the keyboard has a name a screen reader can say.
        std::function<void(wxWindow&)> walk = [&](wxWindow& w) {
            // A window counts as a control when it is enabled and takes keyboard focus. Panels,
            // the book, the folder tree and the splitter are skipped, but the walk still descends
            // into their children.
            const bool control = !w.IsTopLevel() && w.IsEnabled() && w.AcceptsFocusFromKeyboard() && !dynamic_cast<wxPanel*>(&w) &&
                                 !dynamic_cast<wxBookCtrlBase*>(&w) && !dynamic_cast<wxGenericDirCtrl*>(&w) &&
                                 !dynamic_cast<wxSplitterWindow*>(&w);
            if (control) {
                // Controls without a screen-reader name are listed by class and window name, so a
                // failure shows which ones lack it.
                if (qvgui::accessibleName(w).empty())
                    unnamed.push_back((w.GetClassInfo()->GetClassName() + wxString(" ") + w.GetName()).utf8_string());
                else
                    named.insert(&w);
            }
            for (wxWindow* child : w.GetChildren()) walk(*child);
        };
        for (size_t p = 0; p < dialog.GetBookCtrl()->GetPageCount(); ++p) walk(*dialog.GetBookCtrl()->GetPage(p));
        // The panel that holds the OK button holds the dialog's buttons, so walking it covers
        // them.
        walk(*dialog.FindWindow(wxID_OK)->GetParent()); // the buttons

        // Tab reaches every one of them, on each page.
        if (focusTopLevel(dialog.GetTitle())) {
            wxUIActionSimulator keys;
            for (int p : {0, 1}) {
                dialog.GetBookCtrl()->SetSelection(static_cast<size_t>(p));
                dialog.FindWindow(wxID_OK)->SetFocus();
                runFor(0.1);
                // Starting from OK on each page, forty Tab presses record every window that took
                // focus; forty is the budget for reaching all of a page's controls.
                for (int i = 0; i < 40; ++i) {
                    keys.Char(WXK_TAB);
                    runFor(0.05);
                    if (wxWindow* w = wxWindow::FindFocus()) reached.insert(w);
                }
            }
        }

        // F1 shows the help of the page in front. Over a modal dialog the help window is modal
        // too: it is read here, then closed, from the event loop that waits for it.
        for (const auto& [page, file] : {std::pair{0, "stock-page.htm"}, std::pair{1, "broker-page.htm"}}) {
            dialog.GetBookCtrl()->SetSelection(static_cast<size_t>(page));
            wxString opened;
            wxTheApp->CallAfter([&] {
                wxHtmlHelpController& help = f.frame->help().controller();
                if (help.GetHelpWindow()) opened = help.GetHelpWindow()->GetHtmlWindow()->GetOpenedPage();
                if (help.GetFrame()) help.GetFrame()->Close();
            });
            // F1 is sent as a char-hook event straight to the dialog, the event a top-level window
            // sees first for a key, so no keyboard focus is needed.
            wxKeyEvent f1(wxEVT_CHAR_HOOK);
            f1.m_keyCode = WXK_F1;
            f1.SetEventObject(&dialog);
            dialog.ProcessWindowEvent(f1);
            EXPECT_TRUE(opened.EndsWith(file)) << opened;
        }
        // Escape cancels.
        dialog.brokerPage().fee().setValue(3);
        // pressEscape returns true while the dialog is still open; in that case the dialog is
        // ended with Cancel so the test does not hang.
        escapeClosed = !pressEscape(dialog);
        if (!escapeClosed) dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(unnamed, std::vector<std::string>{});
    // At least fifteen named controls must be found, so an empty walk cannot pass.
    EXPECT_GE(named.size(), 15u);
    EXPECT_TRUE(escapeClosed);
    EXPECT_EQ(f.svc().config().settings().commFee, 10.95) << "Escape is Cancel";
    std::vector<std::string> unreached;
    for (wxWindow* w : named)
        if (!reached.count(w)) {
            bool inside = false; // the focus may sit on a part of the control (the tree of the folder tree)
            // A named window counts as reached when focus landed on it, inside it, or on a window
            // that contains it.
            for (wxWindow* r : reached) inside |= r == w || w->IsDescendant(r) || r->IsDescendant(w);
            if (!inside)
                unreached.push_back(
                    (w->GetClassInfo()->GetClassName() + wxString(" ") + qvgui::accessibleName(*w)).utf8_string());
        }
    EXPECT_EQ(unreached, std::vector<std::string>{});
}

TEST(ConfigDialog, UnderADecimalCommaLocaleTheBrokerValuesSurviveCancelAndOk) {
    // The current C locale is saved and restored at the end; the frame lives in the inner block so
    // it is destroyed before the locale is set back.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 locale not generated";
    {
        FrameFixture f;
        ASSERT_TRUE(f.waitForLoad());
        const auto& s = f.svc().config().settings();
        wxString shown;
        withConfigDialog(f, [&](qvgui::ConfigDialog& dialog) {
            shown = dialog.brokerPage().fee().GetTextValue();
            pressButton(dialog, "Cancel");
        });
        // The spin shows a decimal comma, yet the settings read back after Cancel must still hold
        // 10.95.
        EXPECT_EQ(shown, "10,95");
        EXPECT_EQ(s.commFee, 10.95) << "read back after Cancel";
        EXPECT_EQ(s.maintPercent, 30.0);
        withConfigDialog(f, [&](qvgui::ConfigDialog& dialog) {
            dialog.brokerPage().annualRate().setValue(2.5);
            pressButton(dialog, "OK");
        });
        EXPECT_EQ(s.commFee, 10.95);
        EXPECT_EQ(s.annualInt, 2.5);
        const std::string saved = readFile(f.svc().config().settingsFile());
        // The file keeps decimal points under this locale, so it reads the same under any locale.
        EXPECT_NE(saved.find("commFee=sz:10.95\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find("annualInt=sz:2.5\n"), std::string::npos) << saved;
        f.svc().config().readUserCfg();
        // Reading the file again under the comma locale must give 2.5 back.
        EXPECT_EQ(s.annualInt, 2.5);
        // A log path must be set, so the check below searches a real log.
        EXPECT_EQ(f.svc().config().logFilePath().empty(), false);
        EXPECT_EQ(f.logText().find("stringToDouble"), std::string::npos);
    }
    std::setlocale(LC_ALL, before.c_str());
}

TEST(ConfigDialog, ARowChosenInALongListStaysChosenAndItsNameLeavesTheSymbolInView) {
    const std::string large = QV_SOURCE_DIR "/tests/fixtures/metastock/atem-equis_a";
    // The dialog opens on an empty list, as after a first start without data.
    TempDir empty;
    // The setup points the folder at an empty temporary folder before the frame loads.
    FrameFixture f({}, [&](app::Services& s) { s.config().settings().pathToStock = empty.path() + "/"; });
    ASSERT_TRUE(f.waitForLoad());
    withConfigDialog(f, [&](qvgui::ConfigDialog& dialog) {
        Page& page = f.stockPage();
        // With the keyboard in the dialog and on the list, as after a click.
        ASSERT_TRUE(focusTopLevel(dialog.GetTitle()));
        page.files().SetFocus();
        runFor(0.2);
        page.chooseDirectory(wxString::FromUTF8(large));
        // The fixture folder lists more than two thousand securities, enough to make the list
        // scroll.
        ASSERT_GT(page.files().rowCount(), 2000u);
        const std::size_t row = 7;
        page.chooseRow(row);
        waitForPage(f);
        runFor(0.5); // whatever the toolkit does once the list is usable again
        // After loading and the toolkit's own events, the chosen row is still selected, and the
        // stored name is that row's name.
        EXPECT_EQ(page.files().selectedRow(), static_cast<int>(row));
        EXPECT_EQ(wxString::FromUTF8(f.svc().config().settings().dataFileName),
                  page.files().text(row, qvpages::FileNames::nameColumn));
        // The longest names are cut short rather than pushing the other columns out of the list.
        const int nameWidth = page.files().GetColumn(qvpages::FileNames::nameColumn)->GetWidth();
        // The name column must leave at least 60 pixels of the list's client width for the other
        // columns.
        EXPECT_LT(nameWidth, page.files().GetClientSize().x - 60);
        pressButton(dialog, "Cancel");
    });
}
