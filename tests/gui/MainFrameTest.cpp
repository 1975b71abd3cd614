// The main frame under Xvfb: start-up, menu states, searches from Start, Stop and Exit during a
// search, Save Results, error reports and securities that do not load.
#include "ConfigTesting.h"
#include "FrameFixture.h"

#include "../cli/CliRun.h"

#include "app/CommandIds.h"
#include "app/PrgmStatusSzr.h"
#include "app/QvStatusBar.h"
#include "app/Services.h"
#include "genprog/GenDataCache.h"
#include "pages/ConfigDialog.h"
#include "results/EnglishPage.h"
#include "results/ReportFile.h"
#include "results/ResultsNotebook.h"

#include <gtest/gtest.h>
#include <wx/html/helpctrl.h>
#include <wx/menu.h>

#include <filesystem>
#include <thread>
#include <unistd.h>

using namespace gui_testing;
namespace ids = qvgui::ids;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;
using Answer = DialogAnswerer::Answer;

namespace {

// Path to the sample price folder; QV_SOURCE_DIR must be a string literal, because it is joined to
// "/data/Sample Data" by adjacent-literal concatenation at compile time.
const std::string sampleData = QV_SOURCE_DIR "/data/Sample Data";

// The enabled state of every command, in menu order: Save Results, the exports and printing
// (offered with Save Results), Exit, Configure, Start, Stop, Help, Visit Website, About.
std::map<int, bool> expectedMenus(bool save, bool configure, bool start, bool stop) {
    // Maps each command id to its expected enabled state; the two exports and the two print
    // commands follow the save flag, and Exit, Help, Visit Website and About are expected on in
    // every state.
    return {{ids::saveResults, save}, {ids::exportTrades, save}, {ids::exportEquity, save},
            {ids::printReport, save}, {ids::previewReport, save}, {wxID_EXIT, true},
            {ids::configure, configure}, {ids::start, start}, {ids::stop, stop},
            {wxID_HELP, true}, {ids::website, true}, {wxID_ABOUT, true}};
}
// No security loaded: of the four flags only Configure is on.
const auto noSecurity = expectedMenus(false, true, false, false);
// A security is loaded but nothing has been searched: Configure and Start are on.
const auto ready = expectedMenus(false, true, true, false);
// A search is running: Stop is the only one of the four flags that is on, so Configure is off as
// well.
const auto searching = expectedMenus(false, false, false, true);
// A search has finished or been halted: Save Results and its exports come on, along with Configure
// and Start.
const auto withResults = expectedMenus(true, true, true, false);

// Puts the selected security's label in front of a status text, so finishedStatus("System
// Generator Halted") gives that label, a space, then the text.
wxString finishedStatus(const char* text) { return wxString("General Electric (GE) ") + text; }

// Holds a copy of the six search-control flags, so one equality check shows that a dialog changed
// none of them.
struct SearchFlags {
    bool canStart, canStop, canConfigure, resultsReady, pauseRequested, stopRequested;
    // The defaulted comparison checks the six members in declaration order.
    bool operator==(const SearchFlags&) const = default;
};
// Takes the values as they are at the moment of the call; later changes to the control do not
// reach the copy.
SearchFlags flagsOf(const app::SearchControl& c) {
    return {c.canStart, c.canStop, c.canConfigure, c.resultsReady, c.pauseRequested, c.stopRequested};
}

} // namespace

// Uses the fixture with no overrides: it checks the frame's chrome first, then waits for the
// remembered security to load and reach status code 2.
TEST(MainFrame, FirstStartLoadsTheRememberedSecurityAndOffersStart) {
    FrameFixture f;
    EXPECT_EQ(f.frame->GetTitle(), "Tessavar");
    EXPECT_FALSE(f.frame->GetIcons().IsEmpty());
    // The minimum size equals the best size, so the window cannot be shrunk below its laid-out
    // content.
    EXPECT_EQ(f.frame->GetMinSize(), f.frame->GetBestSize());
    EXPECT_EQ(f.frame->GetMenuBar()->GetMenuCount(), 4u);
    EXPECT_EQ(f.frame->GetMenuBar()->GetLabel(ids::start), "&Start\tAlt-S");
    EXPECT_EQ(f.frame->GetMenuBar()->GetHelpString(ids::stop), "Suspend or stop the search");
    // Loading is awaited before the status code; ASSERT ends the test if either wait returns
    // false, because every later check reads the loaded state.
    ASSERT_TRUE(f.waitForLoad());
    ASSERT_TRUE(f.waitForStatusCode(2));
    EXPECT_EQ(f.statusText(), loadedStatus);
    // Light green; the not-ready cases expect light red (255, 215, 215) instead.
    EXPECT_EQ(f.frame->statusPanel().statusColour(), wxColour(215, 255, 215));
    EXPECT_EQ(f.counterText(), "Not Running");
    // The configuration dialog's stock page loaded it, without being shown.
    EXPECT_FALSE(f.frame->configDialog().IsShown());
    EXPECT_EQ(f.stockPage().selectedText(), "General Electric (GE)");
    EXPECT_EQ(f.stockPage().messagesText(), "Data File Load Successful\nThe file contains 15413 bars of data.\n");
    // The progress gauge stays hidden until a search is running.
    EXPECT_FALSE(f.frame->searchStatusBar().gauge().IsShown());
    EXPECT_EQ(menuStates(*f.frame), ready);

    // Help opens the book beside the executable; Visit Website sends the maker's address.
    command(*f.frame, wxID_HELP);
    EXPECT_TRUE(f.frame->help().ready());
    EXPECT_NE(f.frame->help().controller().GetFrame(), nullptr);
    command(*f.frame, ids::website);
    // f.opened collects what the frame asked to open; exactly one entry, the website address, is
    // expected.
    EXPECT_EQ(f.opened, std::vector<wxString>{"https://www.pellandine.example/quorvex"});

    // Exit with no search running closes at once, without a dialog (the help window goes too).
    DialogAnswerer answers({});
    command(*f.frame, wxID_EXIT);
    EXPECT_TRUE(waitUntilDeleted(f.frame));
    // The streamed message is only evaluated when the expectation fails, so front() is read only
    // when seen() is not empty.
    EXPECT_TRUE(answers.seen().empty()) << answers.seen().front().title;
}

// Four broken folders, one per case; each must end at status code 1 with the not-ready text, light
// red, and Start disabled.
TEST(MainFrame, ASecurityThatDoesNotLoadLeavesStartDisabled) {
    struct Case {
        const char* what;
        // Fills the empty TempDir before the fixture points pathToStock at it.
        std::function<void(const TempDir&)> makeFolder;
        const char* selected; // the stock page's selected security
        const char* message;  // and the first line of its messages
    };
    // Copies only the EMASTER index, so the index names a security whose price file is absent.
    const auto copyIndex = [](const TempDir& d) {
        std::filesystem::copy_file(sampleData + "/EMASTER", d.file("EMASTER"));
    };
    const Case cases[] = {
        {"the price file is missing", copyIndex, "General Electric (GE) Data File Problem - See Below",
         "The data file could not be found."},
        {"the price file is not a price file",
         [&](const TempDir& d) {
             // The index plus a 3000-byte f1.dat made of one repeated byte; the expected first
             // message line is the bad-data one.
             copyIndex(d);
             writeFile(d.file("f1.dat"), std::string(3000, '\x7f'));
         },
         "General Electric (GE) Data File Problem - See Below", "Data file error - bad data was found."},
        {"the remembered security is not in the folder",
         [](const TempDir& d) {
             // The index and f2.dat are present, but the settings name a different security, so
             // nothing is selected and the message line is empty.
             std::filesystem::copy_file(sampleData + "/EMASTER", d.file("EMASTER"));
             std::filesystem::copy_file(sampleData + "/f2.dat", d.file("f2.dat"));
         },
         "Stock/Security Not Selected", ""},
        {"the folder holds no data", [](const TempDir&) {}, "Stock/Security Not Selected",
         "No data files in this directory."},
    };
    // Each case gets its own TempDir and FrameFixture, so nothing carries over between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        c.makeFolder(folder);
        FrameFixture f({}, [&](app::Services& s) {
            // The folder path is given with a trailing slash.
            s.config().settings().pathToStock = folder.path() + "/";
            // The case is picked by its description: only the text containing "not in the folder"
            // changes dataFileName, so rewording that description drops the override.
            if (std::string(c.what).find("not in the folder") != std::string::npos)
                s.config().settings().dataFileName = "Acme Widgets";
        });
        ASSERT_TRUE(f.waitForLoad());
        ASSERT_TRUE(f.waitForStatusCode(1));
        EXPECT_EQ(f.statusText(), notReadyStatus);
        EXPECT_EQ(f.frame->statusPanel().statusColour(), wxColour(255, 215, 215));
        EXPECT_FALSE(f.svc().control().canStart);
        EXPECT_EQ(menuStates(*f.frame), noSecurity);
        EXPECT_EQ(f.stockPage().selectedText(), c.selected);
        // BeforeFirst('\n') keeps the first line; when the text has no newline it returns the
        // whole text, which is why the empty case expects "".
        EXPECT_EQ(f.stockPage().messagesText().BeforeFirst('\n'), c.message);
        // Start cannot be forced either.
        command(*f.frame, ids::start);
        EXPECT_FALSE(f.frame->searchThreadJoinable());
    }
}

TEST(MainFrame, SeededSearchFromStartEndsReadyWithTheRulesOfTheCli) {
    FrameFixture f(smallSearch());
    ASSERT_TRUE(f.waitForLoad());
    ASSERT_TRUE(f.waitForStatusCode(2));

    // The search ends while the window is in the background: it asks for attention (and goes on).
    f.frame->Iconize(true);
    command(*f.frame, ids::start);
    EXPECT_TRUE(f.frame->searchThreadJoinable());
    // Start goes off as soon as the command returns, while the search thread is still joinable.
    EXPECT_EQ(menuStates(*f.frame)[ids::start], false) << "a second Start cannot come in";
    // Status code 9 is the code that these tests pair with the finished, results-ready text.
    ASSERT_TRUE(f.waitForStatusCode(9));
    // The counter is polled because it turns to "Ready" after the status code changes.
    EXPECT_TRUE(waitUntil([&] { return f.counterText() == "Ready"; }));
    EXPECT_EQ(f.statusText(), finishedStatus("System Generator Finished - Results Ready"));
    EXPECT_EQ(f.frame->statusPanel().statusColour(), wxColour(215, 255, 215));
    EXPECT_FALSE(f.frame->searchStatusBar().gauge().IsShown());
    EXPECT_EQ(menuStates(*f.frame), withResults);
    f.frame->Iconize(false);

    // The same search from the command line finds the same rules.
    TempDir home;
    // The CLI is given seed 7, population 30 and 4 generations; the single quotes keep the space
    // in "Sample Data" inside one argument.
    const auto cli = testing_support::runCli(
        home, "search --data '" + sampleData + "' --symbol GE --set Seed=7 --set PopulationSize=30"
              " --set NumberOfGenerations=4 --quiet --json '" + home.file("s.json") + "'");
    ASSERT_EQ(cli.status, 0) << cli.err;
    const std::string json = readFile(home.file("s.json"));
    const auto& cache = f.svc().genDataCache();
    // The english rules (formulas 0) and the metastock rules (formulas 1) must appear next to each
    // other in that key order; on failure, up to 2000 characters of the JSON from "english" onward
    // are printed.
    const std::string english = jsonArray(cache.getFormulas(0));
    EXPECT_NE(json.find("\"english\": " + english + ", \"metastock\": " + jsonArray(cache.getFormulas(1))),
              std::string::npos)
        << english << "\n" << json.substr(json.find("\"english\""), 2000);
    // The Results page shows those rules.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(f.frame->results().englishPage().ruleText(i).GetValue(),
                  wxString::FromUTF8(cache.getFormulas(0).getText(i)));

    // Save Results writes the report, and the second save replaces it.
    const std::string report = f.svc().config().programFolder() + "/Quorvex_Results_GE.htm";
    {
        // Answering No means nothing is opened, so f.opened is still empty after the save.
        DialogAnswerer answers({DialogAnswerer::press("No - Continue with the program")});
        command(*f.frame, ids::saveResults);
        ASSERT_EQ(answers.seen().size(), 1u);
        EXPECT_EQ(answers.seen()[0].title, "Quorvex Report Saved");
        EXPECT_EQ(answers.seen()[0].text,
                  "The report has been saved to\n" + wxString::FromUTF8(report) + "\nWould you like to see it now?\n");
        EXPECT_TRUE(answers.seen()[0].hasIcon);
    }
    const std::string first = readFile(report);
    // rfind with position 0 is a starts-with test: it returns 0 only when the prefix begins the
    // file.
    EXPECT_EQ(first.rfind("<!DOCTYPE HTML PUBLIC", 0), 0u);
    EXPECT_NE(first.find("<H3>Enter Long when</H3>"), std::string::npos);
    EXPECT_TRUE(f.opened.empty());
    // The report is overwritten with other text, so a second save that replaced it can be
    // detected.
    writeFile(report, "an older report");
    {
        // Answering Yes makes the frame open the report, which is recorded once in f.opened.
        DialogAnswerer answers({DialogAnswerer::press("Yes - Show the report")});
        command(*f.frame, ids::saveResults);
        EXPECT_EQ(answers.seen().size(), 1u);
    }
    EXPECT_EQ(readFile(report).rfind("<!DOCTYPE HTML PUBLIC", 0), 0u);
    ASSERT_EQ(f.opened.size(), 1u);
    EXPECT_EQ(f.opened[0], wxString::FromUTF8(report));
    // Adding the bool comparison counts .htm files as 0 or 1 each; a count of one means the report
    // is the only .htm file in the folder.
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(f.svc().config().programFolder()))
        files += e.path().extension() == ".htm";
    EXPECT_EQ(files, 1u) << "no temporary file is left";
}

// An endless search is used, so the search only ends when Stop and Halt end it.
TEST(MainFrame, StopContinueThenStopHaltEndsHaltedWithTheThreadJoined) {
    FrameFixture f(endlessSearch());
    ASSERT_TRUE(f.waitForLoad());
    ASSERT_TRUE(f.startAndWaitForGeneration(1));
    EXPECT_EQ(menuStates(*f.frame), searching);
    EXPECT_TRUE(waitUntil([&] { return f.frame->searchStatusBar().gauge().IsShown(); }));

    // While the dialog is up the search waits (status 6) and the commands stay as in a search.
    std::map<int, bool> whilePaused;
    // These values are captured inside the dialog callback while the dialog is modal;
    // closedWhilePaused starts true, so the check fails if the callback never runs.
    int statusWhilePaused = 0;
    bool closedWhilePaused = true;
    // Runs while the Search Suspended dialog is up: it waits for status code 6, then records the
    // status and the menu states.
    const Answer waitThenContinue = [&](wxDialog& d) {
        waitUntil([&] { return f.svc().status().code() == 6; }, 30);
        statusWhilePaused = f.svc().status().code();
        whilePaused = menuStates(*f.frame);
        // Closing the window waits for the answer to the open dialog.
        f.frame->Close();
        // Both parts must be false after Close: the frame is not being deleted and the dialog is
        // still modal.
        closedWhilePaused = f.frame->IsBeingDeleted() || !d.IsModal();
        pressButton(d, "Continue Search");
    };
    {
        DialogAnswerer answers({waitThenContinue});
        command(*f.frame, ids::stop);
        // One dialog only, so the Close made from inside the callback did not bring up the exit
        // dialog.
        ASSERT_EQ(answers.seen().size(), 1u) << "no other dialog, not even the exit dialog";
        EXPECT_EQ(answers.seen()[0].title, "Search Suspended");
        EXPECT_EQ(answers.seen()[0].text, "The search process has been suspended. Select Continue or Halt.\n");
    }
    EXPECT_EQ(statusWhilePaused, 6);
    EXPECT_FALSE(closedWhilePaused);
    EXPECT_EQ(whilePaused, searching);
    // Continue clears both the pause request and the stop request.
    EXPECT_FALSE(f.svc().control().pauseRequested);
    EXPECT_FALSE(f.svc().control().stopRequested);
    // The search goes on.
    const int before = f.svc().genDataCache().getGeneration();
    // The generation advancing by two shows that the search resumed after Continue.
    ASSERT_TRUE(waitUntil([&] { return f.svc().genDataCache().getGeneration() >= before + 2; }));
    EXPECT_TRUE(f.svc().control().canStop);

    {
        DialogAnswerer answers({DialogAnswerer::press("Halt Search")});
        command(*f.frame, ids::stop);
        EXPECT_EQ(answers.seen().size(), 1u);
    }
    // The command returns after the search thread has been joined.
    EXPECT_FALSE(f.frame->searchThreadJoinable());
    EXPECT_EQ(f.svc().status().code(), 7);
    EXPECT_FALSE(f.svc().control().stopRequested);
    EXPECT_TRUE(waitUntil([&] { return f.counterText() == "Ready"; }));
    EXPECT_EQ(f.statusText(), finishedStatus("System Generator Halted"));
    EXPECT_EQ(f.frame->statusPanel().statusColour(), wxColour(255, 215, 215));
    EXPECT_EQ(menuStates(*f.frame), withResults);
    // The gauge is hidden later than the other changes, so it is polled.
    EXPECT_TRUE(waitUntil([&] { return !f.frame->searchStatusBar().gauge().IsShown(); }));

    // A new Start runs a new search thread.
    ASSERT_TRUE(f.startAndWaitForGeneration(1));
    EXPECT_TRUE(f.frame->searchThreadJoinable());
}

TEST(MainFrame, ExitDuringASearchAsksAndContinuesOrEndsCleanly) {
    FrameFixture f(endlessSearch());
    ASSERT_TRUE(f.waitForLoad());
    ASSERT_TRUE(f.startAndWaitForGeneration(1));
    // The flags are taken before Exit so they can be compared after Continue is chosen.
    const SearchFlags flagsBefore = flagsOf(f.svc().control());

    {
        DialogAnswerer answers({DialogAnswerer::press("Continue Search")});
        command(*f.frame, wxID_EXIT);
        ASSERT_EQ(answers.seen().size(), 1u);
        EXPECT_EQ(answers.seen()[0].title, "Exit Quorvex?");
        EXPECT_EQ(answers.seen()[0].text, "The search process is still running. Select Continue or Exit.\n");
    }
    EXPECT_FALSE(f.frame->IsBeingDeleted());
    // Continue Search leaves every search flag exactly as it was.
    EXPECT_EQ(flagsOf(f.svc().control()), flagsBefore);
    const int before = f.svc().genDataCache().getGeneration();
    ASSERT_TRUE(waitUntil([&] { return f.svc().genDataCache().getGeneration() >= before + 2; }))
        << "the search goes on";

    // Closing the window asks the same; Exit Program ends the search and the program.
    {
        DialogAnswerer answers({DialogAnswerer::press("Exit Program")});
        // Closing the window brings up the same dialog as the Exit command.
        f.frame->Close();
        ASSERT_EQ(answers.seen().size(), 1u);
        EXPECT_EQ(answers.seen()[0].title, "Exit Quorvex?");
    }
    // Exit Program joins the search thread and leaves status 7 before the frame is deleted.
    EXPECT_FALSE(f.frame->searchThreadJoinable());
    EXPECT_EQ(f.svc().status().code(), 7);
    EXPECT_TRUE(waitUntilDeleted(f.frame));
}

TEST(MainFrame, SaveResultsWhenTheProgramFolderCannotBeCreatedWritesNothing) {
    struct Case {
        const char* what;
        // Blocks creation of the program folder under the documents folder; returns false when
        // this case cannot be set up.
        bool (*block)(const std::string& documents);
    };
    const Case cases[] = {
        {"the documents folder (home) is read-only",
         [](const std::string& documents) {
             // Keeps read and execute for the owner and drops write.
             std::filesystem::permissions(documents, std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec);
             // Permissions do not bind the superuser: there the case cannot be made this way.
             return ::access(documents.c_str(), W_OK) != 0;
         }},
        {"a file stands where the program folder must be",
         [](const std::string& documents) {
             // A regular file at the program folder's path, so a directory cannot be created
             // there.
             writeFile(documents + "/Pellandine", "not a folder");
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Overrides overrides = smallSearch();
        // A LogLevel override is added to the small search; the log text is checked later for the
        // directory message.
        overrides.emplace_back("LogLevel", "1600");
        FrameFixture f(overrides);
        ASSERT_TRUE(f.waitForLoad());
        command(*f.frame, ids::start);
        ASSERT_TRUE(f.waitForStatusCode(9));
        ASSERT_TRUE(f.frame->canSaveResults());

        const std::string documents = f.svc().config().documentsFolder();
        // Removes any earlier program folder, so the save has to create it.
        std::filesystem::remove_all(documents + "/Pellandine");
        // When blocking fails, write permission is restored and the case is skipped with a note
        // instead of failing.
        if (!c.block(documents)) {
            std::filesystem::permissions(documents, std::filesystem::perms::owner_all);
            std::cout << "[ NOTE     ] " << c.what << ": not checked when running as root\n";
            continue;
        }
        DialogAnswerer answers({DialogAnswerer::press("OK")});
        command(*f.frame, ids::saveResults);
        // Permissions are restored before any ASSERT can end the test, so the folder never stays
        // read-only.
        std::filesystem::permissions(documents, std::filesystem::perms::owner_all);
        ASSERT_EQ(answers.seen().size(), 1u);
        EXPECT_EQ(answers.seen()[0].title, "Error in Quorvex");
        EXPECT_NE(answers.seen()[0].text.Find("An error has occurred.\nThe report directory cannot be created.\n"
                                              "Please check the Help file for more information."),
                  wxNOT_FOUND)
            << answers.seen()[0].text;
        EXPECT_TRUE(answers.seen()[0].hasIcon);
        EXPECT_NE(f.logText().find("In QvFrame::sendReportToFile, cannot create directory.\n"), std::string::npos);
        // Neither case may leave a program folder behind, and no report is opened.
        EXPECT_FALSE(std::filesystem::is_directory(documents + "/Pellandine")) << "nothing written";
        EXPECT_TRUE(f.opened.empty());
    }
}

TEST(MainFrame, AnErrorReportShowsTheFatalDialogThenClosesWithoutAsking) {
    struct Case {
        const char* what;
        bool duringPause;
    };
    // Each case runs with its own fixture and its own endless search.
    for (const Case c : {Case{"while the search runs", false}, Case{"while the pause dialog is open", true}}) {
        SCOPED_TRACE(c.what);
        FrameFixture f(endlessSearch());
        ASSERT_TRUE(f.waitForLoad());
        ASSERT_TRUE(f.startAndWaitForGeneration(1));
        // reportError runs on a new thread that is joined before the lambda returns; the dialog
        // that follows is shown by the frame.
        const auto reportFromAnotherThread = [&] {
            std::thread([&] { app::reportError(f.svc().errors(), "Test::search", "Wrong test value."); }).join();
        };
        // Replies are used in the order the dialogs appear.
        std::vector<Answer> replies;
        if (c.duringPause) {
            // The report comes while the pause dialog waits; the pause dialog is answered by
            // nobody: the error closes it.
            replies.push_back([&](wxDialog&) { reportFromAnotherThread(); });
        }
        // OK answers the fatal-error dialog in both cases.
        replies.push_back(DialogAnswerer::press("OK"));
        DialogAnswerer answers(std::move(replies));
        if (c.duringPause)
            command(*f.frame, ids::stop);
        else
            reportFromAnotherThread();
        EXPECT_TRUE(waitUntilDeleted(f.frame));
        EXPECT_TRUE(answers.allAnswered());
        // Two dialogs are seen when the pause dialog came first, one otherwise; the fatal dialog
        // is always the last.
        ASSERT_EQ(answers.seen().size(), c.duringPause ? 2u : 1u);
        const DialogSeen& fatal = answers.seen().back();
        EXPECT_EQ(fatal.title, "Fatal Error in Quorvex");
        EXPECT_NE(fatal.text.Find("A fatal error has occurred. It is not your fault.\n"
                                  "Please send a copy of the quorvex.log file to support@pellandine.example."),
                  wxNOT_FOUND)
            << fatal.text;
        EXPECT_TRUE(fatal.hasIcon);
        // The search still ends on the stop request, with status 7.
        EXPECT_EQ(f.svc().status().code(), 7) << "the search ended on the stop request";
        EXPECT_NE(f.logText().find("---> In Function: Test::search\n"), std::string::npos);
    }
}
