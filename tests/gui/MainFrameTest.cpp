// GUI tests: a real frame under Xvfb. Each test builds its own window and destroys it.
#include "app/QvFrame.h"
#include "app/Services.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdlib>

namespace {
void processPending() {
    for (int i = 0; i < 20; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}
} // namespace

TEST(MainFrame, StartsTitledAndNotInitialized) {
    testing_support::TestEngine engine;
    auto* frame = new qvgui::QvFrame(engine.svc(), "Tessavar");
    frame->Show();
    processPending();
    EXPECT_EQ(frame->GetTitle(), "Tessavar");
    EXPECT_EQ(frame->statusText(), "Not Initialized");
    if (const char* shot = std::getenv("QV_SCREENSHOT_DIR")) {
        const std::string cmd = std::string("import -window root ") + shot + "/main-frame.png";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    engine.svc().status().updateStatus(2);
    processPending();
    EXPECT_EQ(frame->statusText(),
              "General Electric (GE) Selected - Select Run, then Start (Alt-S) to begin the search.");
    frame->Destroy();
    processPending();
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot start wx (is there a display?)\n");
        return 1;
    }
    wxLog::SetActiveTarget(new wxLogStderr);
    const int rc = RUN_ALL_TESTS();
    wxEntryCleanup();
    return rc;
}
