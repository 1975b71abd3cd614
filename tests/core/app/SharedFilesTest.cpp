// Where the program finds the files it ships: installed under PREFIX/share/quorvex, or in a build
// tree beside the executable, else in the source tree.
#include "support/TestSupport.h"

#include "app/Paths.h"
#include "app/QvConfigMgr.h"

#include <gtest/gtest.h>

#include <filesystem>

using testing_support::TempDir;
using testing_support::writeFile;

TEST(SharedFilesTest, InstalledBuildTreeAndSourceTree) {
    TempDir dir;
    const std::string root = dir.path();
    // An installed program with its shared folder, one whose shared folder is missing, and a
    // build tree with a help book beside its executable.
    writeFile(root + "/usr/bin/quorvex", "");
    writeFile(root + "/usr/share/quorvex/Quorvex_Help.htb", "");
    writeFile(root + "/opt/bin/quorvex", "");
    writeFile(root + "/opt/bin/Quorvex_Help.htb", "");
    writeFile(root + "/build/src/gui/quorvex", "");
    writeFile(root + "/build/src/gui/Quorvex_Help.htb", "");
    const std::string source = root + "/src";
    struct Case {
        std::string executable, name, expected;
    };
    const Case cases[] = {
        {root + "/usr/bin/quorvex", "Quorvex_Help.htb", root + "/usr/share/quorvex/Quorvex_Help.htb"},
        // Installed and gone: the installed path all the same, never the build machine's tree.
        {root + "/usr/bin/quorvex", "Sample Data", root + "/usr/share/quorvex/Sample Data"},
        // A bin folder without share/quorvex beside it is a build tree.
        {root + "/opt/bin/quorvex", "Quorvex_Help.htb", root + "/opt/bin/Quorvex_Help.htb"},
        {root + "/opt/bin/quorvex", "Sample Data", source + "/data/Sample Data"},
        {root + "/build/src/gui/quorvex", "Quorvex_Help.htb", root + "/build/src/gui/Quorvex_Help.htb"},
        {root + "/build/src/cli/quorvex-cli", "Sample Data", source + "/data/Sample Data"},
        {"", "Sample Data", source + "/data/Sample Data"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::paths::sharedFile(c.name, c.executable, source), c.expected) << c.executable << " " << c.name;
}

TEST(SharedFilesTest, TheTestProgramFindsTheSourceTreesSampleData) {
    const std::string sample = app::QvConfigMgr::defaultPathToStock();
    EXPECT_EQ(sample, QV_SOURCE_DIR "/data/Sample Data/");
    EXPECT_TRUE(std::filesystem::exists(sample + "EMASTER"));
}
