#pragma once
// A main frame over its own engine (temporary documents folder, settings and log), loading the
// sample data's General Electric as a first start does.
#include "GuiDriver.h"

#include "app/QvFrame.h"
#include "pages/StockSetPage.h"
#include "support/TestSupport.h"

#include <wx/string.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace gui_testing {

using Overrides = std::vector<std::pair<std::string, std::string>>;

// 30 programs, 4 generations, seed 7: a whole search in about a second.
inline Overrides smallSearch() { return {{"Seed", "7"}, {"PopulationSize", "30"}, {"NumberOfGenerations", "4"}}; }
// A search that runs until it is stopped.
inline Overrides endlessSearch() {
    return {{"Seed", "11"}, {"PopulationSize", "20"}, {"NumberOfGenerations", "1000000"}, {"GenCountStop", "1000000"}};
}

struct FrameFixture {
    // prepare runs on the engine before the frame is built (for example to point it elsewhere).
    explicit FrameFixture(Overrides overrides = {}, const std::function<void(app::Services&)>& prepare = {});
    ~FrameFixture();

    app::Services& svc() { return engine.svc(); }
    std::string logText() const { return testing_support::readFile(logDir.file("quorvex.log")); }
    // The configuration dialog's stock page (built with the frame).
    qvpages::StockSetPage& stockPage();
    // Waits until the stock page has shown the result of its last scan or load.
    bool waitForLoad();
    bool waitForStatusCode(int code, double seconds = 60);
    wxString statusText();
    wxString counterText();
    // Starts a search and waits until it runs its first generation.
    bool startAndWaitForGeneration(int generation = 1);

    testing_support::TempDir logDir; // the log stays readable whatever a test does to the documents folder
    testing_support::TestEngine engine;
    qvgui::QvFrame* frame = nullptr;
    std::vector<wxString> opened; // what was sent to the browser
};

inline const wxString loadedStatus = "General Electric (GE) Selected - Select Run, then Start (Alt-S) to begin the search.";
inline const wxString notReadyStatus = "Not Ready - No Stock/Security Chosen - Select Edit, then Configure (Alt-C)";

} // namespace gui_testing
