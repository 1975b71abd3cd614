// The screenshot tour behind "./quorvex screenshots DIR": the main frame on a temporary home
// before, during and after a small seeded search, and every dialog, saved as PNG pictures.
// Run it under an X server (xvfb-run); it needs ImageMagick's import and xdotool.
#include "../FrameFixture.h"
#include "../GuiDriver.h"

#include "app/AppIcon.h"
#include "app/CommandIds.h"
#include "app/ErrorDialog.h"
#include "app/PrgmStatusSzr.h"
#include "app/Services.h"
#include "pages/ConfigDialog.h"
#include "pages/FileNames.h"
#include "genprog/GenDataCache.h"
#include "results/ResultsNotebook.h"
#include "results/StatisticsPage.h"

#include <wx/app.h>
#include <wx/html/helpctrl.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/evtloop.h>
#include <wx/log.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <iostream>

using namespace gui_testing;
namespace ids = qvgui::ids;

namespace {

std::string folder;
int failures = 0;

void check(bool ok, const char* what) {
    if (ok) return;
    std::cerr << "screenshot tour: " << what << "\n";
    ++failures;
}

wxRect onScreen(wxRect r) { return r.Intersect(wxRect(0, 0, 1280, 1024)); }

// Saves the part of the screen that holds the given windows.
void shoot(const std::string& name, std::initializer_list<wxWindow*> windows) {
    runFor(0.4); // let the windows paint
    wxRect area;
    for (wxWindow* w : windows) area = area.IsEmpty() ? w->GetScreenRect() : area.Union(w->GetScreenRect());
    area = onScreen(area.Inflate(8));
    const std::string cmd = "import -window root -crop " + std::to_string(area.width) + "x" +
                            std::to_string(area.height) + "+" + std::to_string(area.x) + "+" +
                            std::to_string(area.y) + " '" + folder + "/" + name + ".png'";
    check(std::system(cmd.c_str()) == 0, "import failed");
    std::cout << folder << "/" << name << ".png\n";
}

void shootScreen(const std::string& name) {
    runFor(0.6);
    const std::string cmd = "import -window root '" + folder + "/" + name + ".png'";
    check(std::system(cmd.c_str()) == 0, "import failed");
    std::cout << folder << "/" << name << ".png\n";
}

// The result pages at the end of a search: rules in English and as MetaStock formulas, the
// statistics with the equity chart, and the trades list.
void shootResultPages(FrameFixture& f, const std::string& number, const std::string& suffix) {
    wxFrame* frame = f.frame;
    qvpages::ResultsNotebook& results = f.frame->results();
    qvpages::StatisticsPage& statistics = results.statisticsPage();
    results.SetSelection(0);
    shoot(number + "a-results" + suffix, {frame});
    results.SetSelection(1);
    shoot(number + "b-metastock" + suffix, {frame});
    results.SetSelection(2);
    statistics.tradeAndEquityNotebook().SetSelection(0);
    shoot(number + "c-statistics-equity" + suffix, {frame});
    statistics.tradeAndEquityNotebook().SetSelection(1);
    shoot(number + "d-statistics-trades" + suffix, {frame});
    statistics.tradeAndEquityNotebook().SetSelection(2);
    shoot(number + "e-statistics-progress" + suffix, {frame});
    statistics.tradeAndEquityNotebook().SetSelection(0);
}

// An answer that photographs the dialog over the frame, then presses a button.
DialogAnswerer::Answer shootThenPress(wxWindow* frame, const std::string& name, const wxString& label) {
    return [=](wxDialog& dialog) {
        shoot(name, {frame, &dialog});
        if (!pressButton(dialog, label)) dialog.EndModal(wxID_ABORT);
    };
}

// The configuration dialog at its default size: the stock page, a date dialog over it, the
// broker page. Buttons that open another modal dialog are pressed from the event loop.
void configureTour(wxFrame* frame) {
    auto& config = static_cast<qvgui::QvFrame*>(frame)->configDialog();
    DialogAnswerer answers({
        [&](wxDialog& dialog) {
            shoot("10-configure-stock-page", {frame, &dialog});
            dialog.CallAfter([&dialog] { pressButton(dialog, "Change Start Date"); });
        },
        [&](wxDialog& date) {
            shoot("11-start-date-dialog", {frame, &config, &date});
            pressButton(date, "OK");
            config.CallAfter([&] {
                config.GetBookCtrl()->SetSelection(1);
                shoot("12-configure-broker-page", {frame, &config});
                config.SetSize(config.GetMinSize());
                shoot("13-configure-broker-page-smallest", {frame, &config});
                pressButton(config, "Cancel");
            });
        },
    });
    command(*frame, ids::configure);
    check(answers.allAnswered(), "the configuration dialog did not show its pages");
    config.GetBookCtrl()->SetSelection(0);
}

void tour() {
    // Keep the pointer off the windows, so no tooltip covers them.
    check(std::system("xdotool mousemove 1279 1023") == 0, "xdotool failed");
    wxImage icon = qvgui::appIconBitmaps().GetBitmap(wxSize(256, 256)).ConvertToImage();
    icon.SaveFile(folder + "/00-icon-256.png", wxBITMAP_TYPE_PNG);

    Overrides search{{"Seed", "7"}, {"PopulationSize", "40"}, {"NumberOfGenerations", "150"}, {"GenCountStop", "1000"}};
    FrameFixture f(search);
    wxFrame* frame = f.frame;
    check(f.waitForLoad() && f.waitForStatusCode(2), "the sample data did not load");
    shoot("01-main-ready", {frame});

    command(*frame, ids::start);
    check(waitUntil([&] { return f.svc().genDataCache().getGeneration() >= 3; }), "the search did not run");
    shoot("02-main-searching", {frame});
    {
        DialogAnswerer answers({shootThenPress(frame, "03-pause-dialog", "Continue Search")});
        command(*frame, ids::stop);
        // Exit below would close the frame if the search had already ended.
        if (!answers.allAnswered()) {
            check(false, "the search ended before it could be paused");
            return;
        }
    }
    {
        DialogAnswerer answers({shootThenPress(frame, "04-exit-dialog", "Continue Search")});
        command(*frame, wxID_EXIT);
    }
    check(f.waitForStatusCode(9), "the search did not finish");
    waitUntil([&] { return f.counterText() == "Ready"; });
    shootResultPages(f, "05", "");
    // The smallest window the program allows, and one that fills the screen.
    const wxRect before = frame->GetRect();
    frame->SetSize(frame->GetMinSize());
    shootResultPages(f, "06", "-minimum-size");
    frame->SetSize(wxRect(0, 0, 1280, 1024));
    shootResultPages(f, "07", "-full-screen");
    frame->SetSize(before);
    f.frame->results().SetSelection(0);
    {
        DialogAnswerer answers({shootThenPress(frame, "08-report-dialog", "No - Continue with the program")});
        command(*frame, ids::saveResults);
    }
    {
        // A program folder that cannot be made: a file stands in its place.
        const std::string documents = f.svc().config().documentsFolder();
        std::filesystem::remove_all(documents + "/Pellandine");
        testing_support::writeFile(documents + "/Pellandine", "");
        DialogAnswerer answers({shootThenPress(frame, "09-warning-dialog", "OK")});
        command(*frame, ids::saveResults);
        std::filesystem::remove(documents + "/Pellandine");
    }
    configureTour(frame);
    {
        qvgui::ErrorDialog error(frame, wxString::FromUTF8(f.svc().config().logFilePath()));
        DialogAnswerer answers({shootThenPress(frame, "14-fatal-error-dialog", "OK")});
        error.ShowModal();
    }
    {
        f.frame->help().showSection(qvgui::HelpSystem::mainWindow);
        wxFrame* help = f.frame->help().controller().GetFrame();
        check(help != nullptr, "the help did not open");
        if (help) {
            help->SetSize(wxSize(1000, 760));
            help->Centre();
            shoot("15-help-main-window", {help});
            f.frame->help().showSection(qvgui::HelpSystem::stockPage);
            shoot("16-help-stock-page", {help});
            f.frame->help().showSection(qvgui::HelpSystem::brokerPage);
            shoot("17-help-broker-page", {help});
            help->Close();
            runFor(0.3);
        }
    }
    command(*frame, wxID_ABOUT); // the toolkit's own About box, not modal
    shootScreen("18-about-box");
    check(std::system("xdotool key Escape") == 0, "xdotool failed");
    runFor(0.3);
}

// A search that holds the last 30 % of the bars out: the shaded held-out part, both columns of
// the comparison, and the report's print preview.
void outOfSampleTour() {
    Overrides search{{"Seed", "7"},          {"PopulationSize", "40"},       {"NumberOfGenerations", "8"},
                     {"GenCountStop", "100"}, {"OutOfSamplePercent", "30"}};
    FrameFixture f(search);
    wxFrame* frame = f.frame;
    check(f.waitForLoad() && f.waitForStatusCode(2), "the sample data did not load");
    command(*frame, ids::start);
    check(f.waitForStatusCode(9), "the out-of-sample search did not finish");
    waitUntil([&] { return f.counterText() == "Ready"; });
    qvpages::ResultsNotebook& results = f.frame->results();
    results.SetSelection(2);
    results.statisticsPage().tradeAndEquityNotebook().SetSelection(0);
    shoot("22-out-of-sample-equity", {frame});
    results.statisticsPage().tradeAndEquityNotebook().SetSelection(2);
    shoot("23-out-of-sample-progress", {frame});
    command(*frame, ids::previewReport);
    runFor(1.0);
    wxWindow* preview = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (w != frame && w->IsShown()) preview = w;
    check(preview != nullptr, "the print preview did not open");
    if (preview) {
        preview->SetSize(wxRect(0, 0, 1000, 900));
        shoot("24-print-preview", {preview});
        preview->Close();
        runFor(0.5);
    }
}

void notReadyTour() {
    // A remembered security whose folder holds no data.
    testing_support::TempDir empty;
    FrameFixture f({}, [&](app::Services& s) { s.config().settings().pathToStock = empty.path() + "/"; });
    check(f.waitForLoad() && f.waitForStatusCode(1), "the empty folder did not give status 1");
    shoot("19-main-not-ready", {f.frame});
    {
        DialogAnswerer answers({[&](wxDialog& dialog) {
            shoot("20-configure-no-data", {f.frame, &dialog});
            // A real directory of 2,846 securities, one of them chosen.
            f.stockPage().chooseDirectory(QV_SOURCE_DIR "/tests/fixtures/metastock/atem-equis_a");
            runFor(0.3);
            f.stockPage().chooseRow(7);
            waitUntil([&] { return !f.stockPage().loading(); });
            runFor(0.3);
            check(f.stockPage().files().selectedRow() == 7, "the chosen row of the long list did not stay chosen");
            shoot("21-configure-real-directory", {f.frame, &dialog});
            pressButton(dialog, "Cancel");
        }});
        command(*f.frame, ids::configure);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorvex_screenshot_tour FOLDER\n");
        return 2;
    }
    folder = std::filesystem::absolute(argv[1]).string();
    // Amounts as a user in the United States sees them, as wide as currency texts usually are.
    if (!std::setlocale(LC_MONETARY, "en_US.UTF-8")) std::setlocale(LC_MONETARY, "");
    std::filesystem::create_directories(folder);
    int wxArgc = 1;
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot start wx (is there a display?)\n");
        return 1;
    }
    wxLog::SetActiveTarget(new wxLogStderr);
    // The windows run inside an event loop, as in the program (some toolkit calls need one).
    wxGUIEventLoop loop;
    wxEventLoopBase::SetActive(&loop);
    wxInitAllImageHandlers();
    tour();
    notReadyTour();
    outOfSampleTour();
    wxEntryCleanup();
    return failures == 0 ? 0 : 1;
}
