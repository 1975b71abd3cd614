/*
 * Checks two report helpers. The first turns a security symbol into a report file name. The second
 * is an atomic write that creates or replaces a file and leaves no temporaries behind. That write
 * keeps an existing file's permission bits and follows symbolic links to their final target. It
 * refuses folders, pipes, devices, link loops and unwritable parents with the same message the
 * path check gives. Each test works in its own temporary folder and counts that folder's entries
 * afterwards, to show that no stray file was left beside the target.
 */
#include "results/ReportFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {
// Counts the entries directly inside folder, without descending and including hidden ones, so a
// test can tell whether a temporary file was left next to the target.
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
    // Slashes, backslashes and control characters, DEL included, each become one underscore, while
    // dots, spaces, carets and UTF-8 bytes pass through; so "BRK/A" gives "BRK_A" and "../../x"
    // becomes a plain name that stays in the folder.
    const Case cases[] = {
        {"GE", "Quorvex_Results_GE.htm"},
        {"BRK/A", "Quorvex_Results_BRK_A.htm"},
        {"", "Quorvex_Results_.htm"},
        {"../../x", "Quorvex_Results_.._.._x.htm"},
        {"A\\B", "Quorvex_Results_A_B.htm"},
        {"LF\nCR\rTAB\tDEL\x7f", "Quorvex_Results_LF_CR_TAB_DEL_.htm"},
        {"caf\xc3\xa9 ^GSPC BRK.B", "Quorvex_Results_caf\xc3\xa9 ^GSPC BRK.B.htm"},
    };
    // The symbol is streamed with each failure so the failing case is named in the output.
    for (const auto& c : cases) EXPECT_EQ(results::reportFileName(c.symbol), c.name) << c.symbol;
    // A NUL inside the symbol would cut the path short at the system call.
    EXPECT_EQ(results::reportFileName(std::string("A\0B", 3)), "Quorvex_Results_A_B.htm");
}

TEST(ReportFile, WritesAndOverwritesWithoutLeavingTemporaries) {
    TempDir dir;
    const std::string path = dir.file("report.htm");
    std::string error;
    // Writing twice shows that an existing file is replaced rather than appended to.
    ASSERT_TRUE(results::writeFileAtomically(path, "first", error)) << error;
    ASSERT_TRUE(results::writeFileAtomically(path, "second text", error)) << error;
    EXPECT_EQ(readFile(path), "second text");
    // Only the report itself may be in the folder afterwards; a second entry would be a leftover
    // temporary.
    EXPECT_EQ(entriesIn(dir.path()), 1);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Only the lower nine bits are compared, so the file-type bits of st_mode do not matter; a
    // newly created report must end with 0644.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(ReportFile, MissingFolderFailsWithItsName) {
    TempDir dir;
    std::string error;
    // The parent folder does not exist, so the write fails; the message must name the missing part
    // and nothing may appear in the test folder.
    EXPECT_FALSE(results::writeFileAtomically(dir.file("missing/report.htm"), "text", error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_EQ(entriesIn(dir.path()), 0);
}

TEST(ReportFile, TargetThatCannotBeReplacedIsKeptAndNoTemporaryIsLeft) {
    TempDir dir;
    const std::string target = dir.file("report.htm");
    writeFile(target + "/inside", "old"); // a folder where the report should go
    std::string error;
    // writeFile made report.htm a folder holding one file, so the replacement cannot happen; the
    // folder and its content must survive and the test folder must still hold one entry.
    EXPECT_FALSE(results::writeFileAtomically(target, "new", error));
    EXPECT_NE(error.find("report.htm"), std::string::npos) << error;
    EXPECT_EQ(readFile(target + "/inside"), "old");
    EXPECT_EQ(entriesIn(dir.path()), 1);
}

TEST(ReportFile, LinksAreFollowedAndTheirTargetsReplaced) {
    TempDir dir;
    writeFile(dir.file("real/target.htm"), "old");
    ::chmod(dir.file("real/target.htm").c_str(), 0600);
    // The relative link is resolved against its own folder, chain.htm leads to that link, and
    // dangling.htm points at a file that does not exist yet and must be created by the write.
    std::filesystem::create_symlink("real/target.htm", dir.file("relative.htm"));
    std::filesystem::create_symlink(dir.file("relative.htm"), dir.file("chain.htm"));
    std::filesystem::create_symlink("real/new.htm", dir.file("dangling.htm"));
    struct Case { const char* path; const char* target; };
    for (const Case c : {Case{"relative.htm", "real/target.htm"}, Case{"chain.htm", "real/target.htm"},
                         Case{"dangling.htm", "real/new.htm"}}) {
        std::string target, error;
        ASSERT_TRUE(results::outputTarget(dir.file(c.path), target, error)) << error;
        // weakly_canonical is used because the dangling target does not exist before the write,
        // and a plain canonical call would throw for it.
        EXPECT_EQ(std::filesystem::weakly_canonical(target), std::filesystem::path(dir.file(c.target))) << c.path;
        ASSERT_TRUE(results::writeFileAtomically(dir.file(c.path), std::string("via ") + c.path, error)) << error;
        // The link itself stays a link; only the file it leads to receives the new text.
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file(c.path))) << c.path;
        EXPECT_EQ(readFile(dir.file(c.target)), std::string("via ") + c.path);
    }
    // A replaced file keeps its permissions; nothing is left beside it.
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("real/target.htm").c_str(), &st), 0);
    // The target was set to 0600 before the writes, so the replacement must carry over the old
    // mode instead of the 0644 a new file gets.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // real holds target.htm and new.htm, the file the dangling link produced; a third entry would
    // be a temporary.
    EXPECT_EQ(entriesIn(dir.file("real")), 2);
}

TEST(ReportFile, OnlyARegularFileOrANewOneIsWritten) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("folder"));
    // A fifo, a link to it and two links pointing at each other give paths that are neither
    // regular files nor new paths.
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
    std::filesystem::create_symlink(dir.file("pipe"), dir.file("link-to-pipe"));
    std::filesystem::create_symlink(dir.file("loop-b"), dir.file("loop-a"));
    std::filesystem::create_symlink(dir.file("loop-a"), dir.file("loop-b"));
    writeFile(dir.file("file"), "old");
    struct Case { std::string path; bool writable; const char* reason; };
    const Case cases[] = {
        {dir.file("new.json"), true, ""},
        {dir.file("file"), true, ""},
        {dir.file("folder"), false, "is a folder"},
        {dir.file("pipe"), false, "is a pipe"},
        {dir.file("link-to-pipe"), false, "is a pipe"},
        {"/dev/null", false, "is a device"},
        {dir.file("loop-a"), false, "symbolic links"},
        {dir.file("file/below"), false, "cannot write"},
        {dir.file("missing/new.json"), false, "cannot be written"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(results::checkOutputPath(c.path, error), c.writable) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
        // Only refused paths other than /dev/null go on to the write, whose message must match the
        // check's message word for word.
        if (c.writable || c.path == "/dev/null") continue;
        // The write refuses it the same way and leaves it as it was (a pipe would block a plain open).
        std::string writeError;
        EXPECT_FALSE(results::writeFileAtomically(c.path, "new", writeError)) << c.path;
        EXPECT_EQ(writeError, error);
    }
    EXPECT_TRUE(std::filesystem::is_fifo(dir.file("pipe")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link-to-pipe")));
    EXPECT_EQ(readFile(dir.file("file")), "old");
    // Six entries remain: folder, pipe, link-to-pipe, loop-a, loop-b and file; new.json was only
    // checked, so its absence shows the check never creates anything.
    EXPECT_EQ(entriesIn(dir.path()), 6);
}
