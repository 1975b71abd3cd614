#include "results/ReportFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {
int entriesIn(const std::string& folder) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++n;
    }
    return n;
}
} // namespace

TEST(ReportFile, FileNameFromSymbol) {
    struct Case { const char* symbol; const char* name; };
    const Case cases[] = {
        {"GE", "Quorvex_Results_GE.htm"},
        {"BRK/A", "Quorvex_Results_BRK_A.htm"},
        {"", "Quorvex_Results_.htm"},
        {"../../x", "Quorvex_Results_.._.._x.htm"},
        {"A\\B", "Quorvex_Results_A_B.htm"},
        {"LF\nCR\rTAB\tDEL\x7f", "Quorvex_Results_LF_CR_TAB_DEL_.htm"},
        {"caf\xc3\xa9 ^GSPC BRK.B", "Quorvex_Results_caf\xc3\xa9 ^GSPC BRK.B.htm"},
    };
    for (const auto& c : cases) EXPECT_EQ(results::reportFileName(c.symbol), c.name) << c.symbol;
    // A NUL inside the symbol would cut the path short at the system call.
    EXPECT_EQ(results::reportFileName(std::string("A\0B", 3)), "Quorvex_Results_A_B.htm");
}

TEST(ReportFile, WritesAndOverwritesWithoutLeavingTemporaries) {
    TempDir dir;
    const std::string path = dir.file("report.htm");
    std::string error;
    ASSERT_TRUE(results::writeFileAtomically(path, "first", error)) << error;
    ASSERT_TRUE(results::writeFileAtomically(path, "second text", error)) << error;
    EXPECT_EQ(readFile(path), "second text");
    EXPECT_EQ(entriesIn(dir.path()), 1);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(ReportFile, MissingFolderFailsWithItsName) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(results::writeFileAtomically(dir.file("missing/report.htm"), "text", error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_EQ(entriesIn(dir.path()), 0);
}

TEST(ReportFile, TargetThatCannotBeReplacedIsKeptAndNoTemporaryIsLeft) {
    TempDir dir;
    const std::string target = dir.file("report.htm");
    writeFile(target + "/inside", "old"); // a folder where the report should go
    std::string error;
    EXPECT_FALSE(results::writeFileAtomically(target, "new", error));
    EXPECT_NE(error.find("report.htm"), std::string::npos) << error;
    EXPECT_EQ(readFile(target + "/inside"), "old");
    EXPECT_EQ(entriesIn(dir.path()), 1);
}
