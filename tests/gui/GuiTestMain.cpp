// The GUI tests run in one toolkit application under Xvfb; each test builds its own windows.
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/evtloop.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // A home of their own: whatever the toolkit keeps there (settings, caches, recent files)
    // never touches the user's.
    testing_support::TempDir home;
    setenv("HOME", home.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", home.file(".config").c_str(), 1);
    setenv("XDG_DATA_HOME", home.file(".local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", home.file(".cache").c_str(), 1);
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
