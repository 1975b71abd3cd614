// The configuration dialog's stock page under Xvfb: directories and their messages (real
// MetaStock directories included), loading a security, the date dialogs and buttons, and data
// that goes bad between the scan and the load.
#include "ConfigTesting.h"

#include "app/Services.h"
#include "app/StartDateDialog.h"
#include "data/DataContainer.h"
#include "data/DataStatus.h"
#include "data/DirectoryFiles.h"
#include "data/StockData.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/dirctrl.h>
#include <wx/gauge.h>
#include <wx/splitter.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace gui_testing;
using testing_support::TempDir;
using testing_support::writeFile;
using Page = qvpages::StockSetPage;

namespace {

const std::string sampleData = QV_SOURCE_DIR "/data/Sample Data";

std::string longDate(const boost::gregorian::date& d) {
    return app::DataUtility::longDateText(d.year(), d.month(), d.day());
}

// What the page must show for a directory, from the engine's own scan of it (what
// quorvex-cli list prints): the daily records sorted by name, and the scan's messages.
struct Expected {
    std::vector<std::pair<wxString, wxString>> rows;
    wxString messages;
};
Expected scanOf(const std::string& dir) {
    testing_support::TestEngine engine;
    testing_support::RecordingSink sink;
    engine.svc().status().setSink(&sink);
    engine.svc().pulse().setDataLoadSink(&sink);
    engine.svc().stockData().setPageSink(&sink);
    engine.svc().config().settings().pathToStock = qvdata::withSeparator(dir);
    const int result = engine.svc().stockData().loadDirectory();
    Expected e;
    std::string messages = engine.svc().dataStatus().take();
    if (result == qvdata::FileNotFound) messages += "No data files in this directory.\n";
    if (result == qvdata::ParseFailed) messages += "A master file was found but the parse operation failed.\n";
    if (result == qvdata::DirectoryLoaded) {
        for (const auto& r : engine.svc().stockData().masterList()) {
            if (r->timeFrame == "D") {
                e.rows.emplace_back(wxString::FromUTF8(r->longName), wxString::FromUTF8(r->symbol));
            } else {
                const std::string name = r->timeFrame == "W" ? "Week" : r->timeFrame == "M" ? "Month" : "?";
                messages += "Some " + name + " data files were found in this directory.\n"
                            "This program does not read files in that format.\n";
            }
        }
    }
    std::stable_sort(e.rows.begin(), e.rows.end(), [](const auto& a, const auto& b) { return a.first.CmpNoCase(b.first) < 0; });
    e.messages = wxString::FromUTF8(messages);
    return e;
}

// Chooses the directory in the tree and waits for the page to show it.
void choose(FrameFixture& f, const std::string& dir) {
    const int before = f.stockPage().refreshes();
    f.stockPage().chooseDirectory(wxString::FromUTF8(dir));
    ASSERT_TRUE(waitUntil([&] { return f.stockPage().refreshes() > before && !f.stockPage().loading(); }, 30));
    ASSERT_EQ(f.svc().config().settings().pathToStock, qvdata::withSeparator(std::filesystem::canonical(dir).string()));
}

// Chooses a row of the list and waits for the load to end.
void chooseRow(FrameFixture& f, std::size_t row) {
    f.stockPage().chooseRow(row);
    waitUntil([&] { return !f.stockPage().loading(); }, 60);
}

std::array<bool, 4> dateButtons(Page& page) {
    return {page.dateButton(Page::changeStartId).IsEnabled(), page.dateButton(Page::useEarliestId).IsEnabled(),
            page.dateButton(Page::changeEndId).IsEnabled(), page.dateButton(Page::useLatestId).IsEnabled()};
}

} // namespace

TEST(StockPage, EachDirectoryShowsItsDailySecuritiesAndTheScanMessages) {
    TempDir made;
    const std::string empty = made.path() + "/empty", mixed = made.path() + "/weekly and daily";
    std::filesystem::create_directories(empty);
    makeFolder(mixed, {{"WK1", "Weekly One", 'W'}, {"DAY", "Daily One", 'D'}, {"WK2", "Weekly Two", 'W'}});
    struct Case {
        std::string dir;
        std::size_t rows; // as a check of the expectation itself; 0 when unknown
    };
    std::vector<Case> cases = {{empty, 0}, {mixed, 1}, {sampleData, 2}};
    // Real directories written by other programs: mixed-case names, XMASTER with .MWD files, a
    // broken XMASTER, a MASTER-only directory, 2,846 securities in one directory.
    for (const auto* root : {QV_SOURCE_DIR "/tests/fixtures/metastock", QV_SOURCE_DIR "/../shared/testdata/metastock"})
        if (std::filesystem::is_directory(root))
            for (const auto& entry : std::filesystem::directory_iterator(root))
                if (entry.is_directory()) cases.push_back({entry.path().string(), 0});

    FrameFixture f;
    ASSERT_TRUE(f.waitForLoad());
    Page& page = f.stockPage();
    bool sawLarge = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        const Expected expected = scanOf(c.dir);
        if (c.rows) {
            ASSERT_EQ(expected.rows.size(), c.rows);
        }
        const auto started = std::chrono::steady_clock::now();
        choose(f, c.dir);
        if (HasFatalFailure()) return;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_EQ(listRows(page.files()), expected.rows);
        EXPECT_EQ(page.messagesText(), expected.messages);
        // Nothing is chosen in a new directory, and nothing can be searched.
        EXPECT_EQ(page.selectedText(), "Stock/Security Not Selected");
        EXPECT_EQ(page.files().selectedRow(), -1);
        EXPECT_TRUE(f.svc().data().empty());
        EXPECT_FALSE(f.svc().control().canStart);
        EXPECT_EQ(dateButtons(page), (std::array<bool, 4>{false, false, false, false}));
        // The hidden column carries the time-frame character of every row.
        for (std::size_t i = 0; i < page.files().rowCount(); ++i)
            ASSERT_EQ(page.files().text(i, qvpages::FileNames::timeFrameCharColumn), "D");
        if (expected.rows.size() > 2000) {
            sawLarge = true;
            std::cout << "[ NOTE     ] " << expected.rows.size() << " securities listed in " << seconds << " s\n";
        }
    }
    EXPECT_TRUE(sawLarge) << "the directory of 2,846 securities is among the fixtures";
    EXPECT_EQ(f.svc().errors().count(), 0);

    // In the directory of weekly and daily files: exactly the two pairs of lines of the issue.
    choose(f, mixed);
    EXPECT_EQ(page.messagesText(), "Some Week data files were found in this directory.\n"
                                   "This program does not read files in that format.\n"
                                   "Some Week data files were found in this directory.\n"
                                   "This program does not read files in that format.\n");
    choose(f, empty);
    EXPECT_EQ(page.messagesText(), "No data files in this directory.\n");
    EXPECT_EQ(page.files().rowCount(), 0u);
}

TEST(StockPage, ASelectedSecurityLoadsAndTheDatesFollowTheDialogsAndButtons) {
    FrameFixture f;
    ASSERT_TRUE(f.waitForLoad());
    Page& page = f.stockPage();
    auto& data = f.svc().data();
    ASSERT_EQ(listRows(page.files()), (std::vector<std::pair<wxString, wxString>>{{"Apple Inc.", "AAPL"},
                                                                                     {"General Electric", "GE"}}));
    EXPECT_EQ(page.files().selectedRow(), 1) << "the remembered security is selected";

    // At once: "Reading Data File", the list out of reach and Start withdrawn until the load ends.
    page.chooseRow(0);
    EXPECT_EQ(page.selectedText(), "Reading Data File");
    EXPECT_EQ(page.messagesText(), "Reading Data File");
    EXPECT_EQ(page.startText(), " -");
    EXPECT_FALSE(page.splitter().IsEnabled());
    EXPECT_FALSE(f.svc().control().canStart);
    EXPECT_EQ(dateButtons(page), (std::array<bool, 4>{false, false, false, false}));
    ASSERT_TRUE(waitUntil([&] { return !page.loading(); }));
    ASSERT_TRUE(f.waitForStatusCode(2));
    const auto& s = f.svc().config().settings();
    EXPECT_EQ(s.dataFileName, "Apple Inc.");
    EXPECT_EQ(s.stockSym, "AAPL");
    EXPECT_EQ(s.timeFrame, "D");
    EXPECT_EQ(page.selectedText(), "Apple Inc. (AAPL)");
    const std::size_t bars = data.size();
    ASSERT_GT(bars, 1000u);
    EXPECT_EQ(page.startText(), longDate(data.getDate(0)));
    EXPECT_EQ(page.endText(), longDate(data.getDate(bars - 1)));
    EXPECT_EQ(page.messagesText(),
              wxString::Format("Data File Load Successful\nThe file contains %zu bars of data.\n", bars));
    EXPECT_TRUE(page.splitter().IsEnabled());
    EXPECT_FALSE(page.gauge().IsShown());
    EXPECT_EQ(dateButtons(page), (std::array<bool, 4>{true, false, true, false}));
    EXPECT_TRUE(f.svc().control().canStart);

    // The start date dialog: dates up to the end in use; a Saturday moves to the Monday; the
    // dialog stays open after a click and closes after a double-click.
    const auto first = data.getDate(0), last = data.getDate(bars - 1);
    const auto saturday = day(2010, 1, 2), monday = day(2010, 1, 4);
    bool openAfterClick = false;
    {
        DialogAnswerer answers({[&](wxDialog& d) {
            auto& dialog = dynamic_cast<qvgui::DateDialog&>(d);
            EXPECT_EQ(dialog.GetTitle(), "Select a Start Date");
            EXPECT_EQ(dialog.lowerBound(), qvgui::toCalendarDate(first));
            EXPECT_EQ(dialog.upperBound(), qvgui::toCalendarDate(last));
            EXPECT_EQ(dialog.calendar().GetDate(), qvgui::toCalendarDate(first)) << "starts at the start in use";
            EXPECT_EQ(dialog.instruction(), "Select a new start date from " + dialog.lowerBound().Format("%x") + " to " +
                                                dialog.upperBound().Format("%x") +
                                                "\n\nTo quickly change the month,\nclick on the month name and select "
                                                "from the dropdown menu.\nTo change the year,\nclick on the year and "
                                                "step up or down with the buttons.");
            // A date past the range changes nothing, should the calendar ever report one.
            pickDate(dialog, last + boost::gregorian::days(1));
            EXPECT_EQ(data.getStartDateInUse(), first);
            pickDate(dialog, saturday);
            openAfterClick = dialog.IsModal();
            EXPECT_EQ(data.getStartDateInUse(), monday) << "applied at once";
            pickDate(dialog, saturday, true);
        }});
        press(page.dateButton(Page::changeStartId));
        EXPECT_TRUE(answers.allAnswered());
    }
    EXPECT_TRUE(openAfterClick);
    EXPECT_EQ(data.getStartDateInUse(), monday);
    EXPECT_EQ(page.startText(), "Monday, January 04, 2010");
    EXPECT_EQ(dateButtons(page), (std::array<bool, 4>{true, true, true, false}));
    const std::size_t inUse = data.barsInUse();
    EXPECT_EQ(page.messagesText(), wxString::Format("Limited data set in use: %zu bars of data.\n", inUse));

    // The end date dialog offers the start in use to the last bar.
    {
        DialogAnswerer answers({[&](wxDialog& d) {
            auto& dialog = dynamic_cast<qvgui::DateDialog&>(d);
            EXPECT_EQ(dialog.GetTitle(), "Select an End Date");
            EXPECT_EQ(dialog.lowerBound(), qvgui::toCalendarDate(monday));
            EXPECT_EQ(dialog.upperBound(), qvgui::toCalendarDate(last));
            pickDate(dialog, day(2010, 1, 1));
            EXPECT_EQ(data.getEndDateInUse(), last);
            pickDate(dialog, day(2012, 12, 31));
            pressButton(dialog, "OK");
        }});
        press(page.dateButton(Page::changeEndId));
    }
    EXPECT_EQ(data.getEndDateInUse(), day(2012, 12, 31));
    EXPECT_EQ(dateButtons(page), (std::array<bool, 4>{true, true, true, true}));

    // Use Earliest Date and Use Latest Date bring back the whole file.
    press(page.dateButton(Page::useEarliestId));
    press(page.dateButton(Page::useLatestId));
    EXPECT_EQ(dateButtons(page), (std::array<bool, 4>{true, false, true, false}));
    EXPECT_EQ(page.messagesText(), wxString::Format("Full data set in use: %zu bars of data.\n", bars));
    EXPECT_EQ(page.startText(), longDate(first));
    EXPECT_EQ(page.endText(), longDate(last));
    EXPECT_EQ(f.svc().errors().count(), 0);
}

TEST(StockPage, DataThatGoesBadAfterTheScanGivesAMessageAndNoStart) {
    struct Case {
        const char* what;
        std::function<void(const std::string& dir)> spoil; // after the scan, before the choice
        const char* selected;
        const char* messages; // the start of the messages box
    };
    const char* problem = "Good Co (GOOD) Data File Problem - See Below";
    const Case cases[] = {
        {"the folder disappears", [](const std::string& dir) { std::filesystem::remove_all(dir); }, problem,
         "The data file could not be found.\nData file will not load. Is the file empty or in use by another program?\n"},
        {"the price file is truncated",
         [](const std::string& dir) { std::filesystem::resize_file(dir + "/f1.dat", 28 * 10 + 13); }, problem,
         "An error exists in the data file - the parse failed.\nThe data file parse failed.\n"},
        {"the price file is empty",
         [](const std::string& dir) { std::filesystem::resize_file(dir + "/f1.dat", 0); }, problem,
         "An error exists in the data file - the parse failed.\n"},
        {"the price file is gone", [](const std::string& dir) { std::filesystem::remove(dir + "/f1.dat"); }, problem,
         "The data file could not be found.\n"},
        {"the price file cannot be read as a file (a pipe)",
         [](const std::string& dir) {
             std::filesystem::remove(dir + "/f1.dat");
             ::mkfifo((dir + "/f1.dat").c_str(), 0644);
         },
         problem, "The data file could not be found.\n"},
        {"the master file names a price file that never existed",
         [](const std::string& dir) {
             std::filesystem::rename(dir + "/f1.dat", dir + "/f9.dat");
         },
         problem, "The data file could not be found.\n"},
    };
    FrameFixture f;
    ASSERT_TRUE(f.waitForLoad());
    Page& page = f.stockPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir made;
        const std::string dir = made.path() + "/set";
        makeFolder(dir, {{"GOOD", "Good Co"}, {"ALSO", "Also Good"}});
        choose(f, dir);
        ASSERT_EQ(page.files().rowCount(), 2u);
        // A sound load first, so nothing of it may stay in use.
        chooseRow(f, 0);
        ASSERT_EQ(page.selectedText(), "Also Good (ALSO)");
        ASSERT_TRUE(f.svc().control().canStart);
        c.spoil(dir);
        chooseRow(f, 1);
        EXPECT_EQ(page.selectedText(), c.selected);
        EXPECT_TRUE(page.messagesText().StartsWith(c.messages)) << page.messagesText();
        EXPECT_FALSE(f.svc().control().canStart);
        EXPECT_TRUE(f.waitForStatusCode(1));
        EXPECT_TRUE(page.startText().empty());
        EXPECT_TRUE(page.splitter().IsEnabled()) << "the page is usable again";
        EXPECT_EQ(f.svc().errors().count(), 0);
    }
    // A security without a symbol (real directories have them) cannot be found by the loader.
    TempDir made;
    makeFolder(made.path(), {{"NOSYM", "Nameless Symbol"}, {"OK", "Fine"}});
    {
        // The converter writes a symbol; the symbol of the first record (bytes 11-24) is erased.
        std::fstream emaster(made.path() + "/EMASTER", std::ios::in | std::ios::out | std::ios::binary);
        emaster.seekp(192 + 11);
        emaster.write(std::string(14, '\0').data(), 14);
    }
    choose(f, made.path());
    ASSERT_EQ(page.files().rowCount(), 2u);
    chooseRow(f, 0);
    ASSERT_TRUE(f.svc().control().canStart);
    chooseRow(f, 1);
    EXPECT_EQ(page.selectedText(), "Nameless Symbol () Data File Problem - See Below");
    EXPECT_TRUE(page.messagesText().StartsWith("This security has no symbol in the master file, so it cannot be loaded.\n"))
        << page.messagesText();
    EXPECT_FALSE(f.svc().control().canStart);
    EXPECT_TRUE(f.svc().data().empty()) << "the previous security's bars are not in use under this name";
    EXPECT_EQ(dateButtons(page), (std::array<bool, 4>{false, false, false, false}));

    // A directory whose EMASTER is a pipe: no data files, and the program goes on.
    std::filesystem::remove(made.path() + "/EMASTER");
    ::mkfifo((made.path() + "/EMASTER").c_str(), 0644);
    choose(f, made.path());
    EXPECT_EQ(page.messagesText(), "No data files in this directory.\n");
    EXPECT_EQ(f.svc().errors().count(), 0);
}

TEST(StockPage, TheGuiStaysResponsiveWhileALargeSecurityLoads) {
    TempDir made;
    const std::size_t bars = 45000; // three times the sample's General Electric
    makeFolder(made.path(), {{"BIG", "Big Series", 'D', bars, day(1901, 1, 1)}});
    FrameFixture f;
    ASSERT_TRUE(f.waitForLoad());
    Page& page = f.stockPage();
    choose(f, made.path());
    ASSERT_EQ(page.files().rowCount(), 1u);

    // A timer of the GUI thread ticks while the load runs; the gauge shows the load's steps.
    using Clock = std::chrono::steady_clock;
    struct Ticker : wxTimer {
        Clock::time_point last = Clock::now();
        double longestGap = 0;
        int ticks = 0;
        void Notify() override {
            const auto now = Clock::now();
            longestGap = std::max(longestGap, std::chrono::duration<double>(now - last).count());
            last = now;
            ++ticks;
        }
    } ticker;
    bool gaugeShown = false;
    const auto started = Clock::now();
    ticker.Start(10);
    page.chooseRow(0);
    ticker.last = Clock::now();
    while (page.loading()) {
        gaugeShown |= page.gauge().IsShown();
        runFor(0.005);
    }
    ticker.Stop();
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::cout << "[ NOTE     ] " << bars << " bars loaded in " << seconds << " s; the GUI thread ticked " << ticker.ticks
              << " times, longest gap " << ticker.longestGap << " s\n";
    EXPECT_TRUE(gaugeShown);
    EXPECT_GT(ticker.ticks, 0) << "the GUI thread ran during the load";
    EXPECT_EQ(page.selectedText(), "Big Series (BIG)");
    EXPECT_EQ(f.svc().data().size(), bars);
    EXPECT_FALSE(page.gauge().IsShown());
}
