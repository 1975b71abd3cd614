/*
 * Builds a main frame over a private test engine whose log goes to a separate temporary folder,
 * and records browser requests in opened instead of launching anything. Tests then use the waits,
 * which keep the toolkit running until the stock page has loaded, a status code is both set and
 * displayed, or a search reaches a generation.
 */
#include "FrameFixture.h"

#include "app/PrgmStatusSzr.h"
#include "app/Services.h"
#include "genprog/GenDataCache.h"
#include "pages/ConfigDialog.h"

namespace gui_testing {

namespace {
// Runs inside the member initializer list; logDir is declared before engine in the header, so it
// already exists when its file path is taken here.
Overrides withLogFile(Overrides overrides, const testing_support::TempDir& dir) {
    overrides.emplace_back("LogFile", dir.file("quorvex.log"));
    return overrides;
}
} // namespace

FrameFixture::FrameFixture(Overrides overrides, const std::function<void(app::Services&)>& prepare)
    : engine({}, false, withLogFile(std::move(overrides), logDir)) {
    if (prepare) prepare(engine.svc());
    frame = new qvgui::QvFrame(engine.svc(), "Tessavar");
    frame->setBrowser([this](const wxString& path) {
        opened.push_back(path);
        return true;
    });
}

FrameFixture::~FrameFixture() {
    // A test that exits the program has already destroyed the frame, so the top-level list is
    // checked first to avoid destroying it twice.
    if (frame && wxTopLevelWindows.Find(frame)) {
        frame->Destroy();
        waitUntilDeleted(frame);
    }
}

qvpages::StockSetPage& FrameFixture::stockPage() { return frame->configDialog().stockPage(); }

bool FrameFixture::waitForLoad() {
    return waitUntil([this] { return !stockPage().loading() && stockPage().refreshes() > 0; });
}

bool FrameFixture::waitForStatusCode(int code, double seconds) {
    // The code is set, and the status line shows it.
    return waitUntil(
        [this, code] {
            // The code alone can change before the status panel shows the matching text, so both
            // must agree.
            return svc().status().code() == code && statusText() == wxString::FromUTF8(svc().status().text());
        },
        seconds);
}

wxString FrameFixture::statusText() { return frame->statusPanel().statusText(); }

wxString FrameFixture::counterText() { return frame->statusPanel().counterText(); }

bool FrameFixture::startAndWaitForGeneration(int generation) {
    command(*frame, 6106);
    // True only when the control reports canStop and the cache's generation has reached the
    // target; false after waitUntil's default 60 seconds.
    return waitUntil([this, generation] {
        return svc().control().canStop && svc().genDataCache().getGeneration() >= generation;
    });
}

} // namespace gui_testing
