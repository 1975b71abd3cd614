// The GUI tests run in one toolkit application under Xvfb; each test builds its own windows.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/evtloop.h>
#include <wx/log.h>

#include <cstdio>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot start wx (is there a display?)\n");
        return 1;
    }
    // A toolkit message box would wait for a click no one makes.
    wxLog::SetActiveTarget(new wxLogStderr);
    // The windows run inside an event loop, as in the program (some toolkit calls need one).
    wxGUIEventLoop loop;
    wxEventLoopBase::SetActive(&loop);
    const int rc = RUN_ALL_TESTS();
    wxEntryCleanup();
    return rc;
}
