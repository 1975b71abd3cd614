// quorvex-cli's output files and standard output: checked before the work, links followed,
// one failure never dropping another, a failed write or load never reported as success.
#include "CliRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

using testing_support::CliProcess;
using testing_support::CliRun;
using testing_support::readFile;
using testing_support::runCli;
using testing_support::sample;
using testing_support::sampleDir;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// One year of General Electric, 10 programs, 2 generations: a second or two.
const std::string quickSearch = "search --data " + sample +
                                " --symbol GE --start 2012-01-01 --end 2012-12-31 --set Seed=1"
                                " --set PopulationSize=10 --set NumberOfGenerations=2";

// Runs the program with its standard output going to the given file (such as /dev/full).
CliRun runCliWithStdout(const TempDir& home, const std::string& args, const std::string& stdoutPath) {
    // HOME and XDG_CONFIG_HOME point into home. The shell sends stdout to stdoutPath and stderr to
    // the file err.
    const std::string cmd = "HOME='" + home.path() + "' XDG_CONFIG_HOME='" + home.path() + "/.config' '" QV_CLI_PATH
                            "' " + args + " >'" + stdoutPath + "' 2>'" + home.file("err") + "'";
    const int rc = std::system(cmd.c_str());
    // std::system returns a wait status, decoded as pclose's would be. out stays empty because
    // stdout went to the file.
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, "", readFile(home.file("err"))};
}

} // namespace

TEST(OutputsCli, PathsThatCannotTakeTheFileAreRefusedBeforeTheWork) {
    TempDir home;
    std::filesystem::create_directories(home.file("folder"));
    // A pipe, and a link to it, that the program must refuse without opening or replacing them.
    ASSERT_EQ(::mkfifo(home.file("pipe").c_str(), 0644), 0);
    std::filesystem::create_symlink(home.file("pipe"), home.file("link-to-pipe"));
    // A valid output is given with each bad one, and its file must never appear: one refused path
    // stops every output.
    const std::string ok = " --json '" + home.file("ok.json") + "'";
    struct Case { std::string outputs; std::string message; };
    // The link case's message names the pipe the link resolves to. The last case names one file
    // for both --json and --report.
    const Case cases[] = {
        {" --report '" + home.file("folder") + "'" + ok, "--report: cannot write " + home.file("folder") + ": it is a folder"},
        {ok + " --report '" + home.file("pipe") + "'", "it is a pipe"},
        {ok + " --report '" + home.file("link-to-pipe") + "'", home.file("pipe") + " is a pipe"},
        {" --json '" + home.file("folder") + "'", "--json: cannot write " + home.file("folder") + ": it is a folder"},
        {" --json '" + home.file("missing/r.json") + "'", "the folder " + home.file("missing") + " cannot be written"},
        {ok + " --report '" + home.file("ok.json") + "'", "--json and --report name the same file"},
    };
    // The cases are copied to a vector so the device case is added only when mknod succeeds, which
    // usually needs privileges.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // A device of its own (never a system one: a program without the check would replace it).
    if (::mknod(home.file("device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        all.push_back({" --json '" + home.file("device") + "'", "--json: cannot write " + home.file("device") + ": it is a device"});
    for (const auto& c : all) {
        const CliRun r = runCli(home, quickSearch + c.outputs);
        EXPECT_EQ(r.status, 1) << c.outputs;
        // Every message begins with the program, the command and the option at fault.
        EXPECT_EQ(r.err.rfind("quorvex-cli search: --", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.outputs << "\n" << r.err;
        // Refused before the data were loaded and the search started.
        EXPECT_EQ(r.err.find("System Generator"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(std::filesystem::exists(home.file("ok.json"))) << c.outputs;
    }
    // The test's pipe and link are left as they were. The device, when made, is still a character
    // device.
    EXPECT_TRUE(std::filesystem::is_fifo(home.file("pipe")));
    EXPECT_TRUE(std::filesystem::is_symlink(home.file("link-to-pipe")));
    EXPECT_TRUE(all.size() == std::size(cases) || std::filesystem::is_character_file(home.file("device")));

    // --save-results' file too: here its name in the program folder is taken by a folder.
    std::filesystem::create_directories(home.file("Pellandine/Quorvex/Quorvex_Results_GE.htm"));
    // HOME is home, so the program folder holding the results file is under it.
    const CliRun r = runCli(home, quickSearch + " --save-results" + ok);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("--save-results: cannot write " + home.file("Pellandine/Quorvex/Quorvex_Results_GE.htm") +
                         ": it is a folder"),
              std::string::npos)
        << r.err;
    // Nothing of the search started for this case either.
    EXPECT_EQ(r.err.find("System Generator"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(home.file("ok.json")));
}

TEST(OutputsCli, LinksAreFollowedAndReportAndSaveResultsWriteBoth) {
    TempDir home;
    writeFile(home.file("links/old.json"), "old");
    // A relative link, resolved from home's folder, points to an existing file. An absolute link
    // points to a file not yet made.
    std::filesystem::create_symlink("links/old.json", home.file("r.json"));
    std::filesystem::create_symlink(home.file("links/new.htm"), home.file("r.htm"));
    const CliRun r = runCli(home, quickSearch + " --quiet --json '" + home.file("r.json") + "' --report '" +
                                      home.file("r.htm") + "' --save-results");
    ASSERT_EQ(r.status, 0) << r.err;
    // The links stay links: the JSON replaced old.json's text through one, and the report created
    // links/new.htm through the other.
    EXPECT_TRUE(std::filesystem::is_symlink(home.file("r.json")));
    EXPECT_TRUE(std::filesystem::is_symlink(home.file("r.htm")));
    // The JSON begins with the seed given by --set Seed=1.
    EXPECT_EQ(readFile(home.file("links/old.json")).rfind("{\"seed\": 1, ", 0), 0u);
    const std::string saved = home.file("Pellandine/Quorvex/Quorvex_Results_GE.htm");
    const std::string report = readFile(home.file("links/new.htm"));
    EXPECT_EQ(report.rfind("<!DOCTYPE HTML PUBLIC", 0), 0u);
    // --save-results writes the same report into the program folder.
    EXPECT_EQ(readFile(saved), report);
    // The report is listed by the path given, the link, then the saved copy.
    EXPECT_NE(r.out.find("\nReport: " + home.file("r.htm") + "\nReport: " + saved + "\n"), std::string::npos) << r.out;
}

TEST(OutputsCli, AnOutputThatFailsLateNeverDropsTheOthers) {
    TempDir home;
    std::filesystem::create_directories(home.file("gone"));
    // The arguments pass without a shell, so the sample path with its blank needs no quotes.
    // Generation counts of 100000 keep the search running until the signal.
    CliProcess search(home, {"search", "--data", sampleDir, "--symbol", "GE", "--start", "2012-01-01", "--set",
                             "Seed=9", "--set", "PopulationSize=30", "--set", "NumberOfGenerations=100000", "--set",
                             "GenCountStop=100000", "--report", home.file("gone/r.htm"), "--json", home.file("r.json")});
    // Once this text appears the search is running, so the report's folder existed when the
    // outputs were checked.
    ASSERT_TRUE(search.waitForErr("System Generator Running")) << search.errSoFar();
    // The report's folder goes while the search runs: the report fails, the JSON is still written.
    std::filesystem::remove_all(home.file("gone"));
    // SIGINT stops the search. It still writes the outputs it can and ends with status 1 for the
    // report.
    search.signal(SIGINT);
    const CliRun r = search.wait();
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("quorvex-cli search: --report: cannot write " + home.file("gone/r.htm")), std::string::npos)
        << r.err;
    // The JSON holds a best program and stdout its summary, while no Report line claims the
    // missing report.
    EXPECT_NE(readFile(home.file("r.json")).find("\"best\": {\"fitness\": "), std::string::npos);
    EXPECT_NE(r.out.find("Best fitness: "), std::string::npos);
    EXPECT_EQ(r.out.find("Report: "), std::string::npos);
}

TEST(OutputsCli, StandardOutputThatCannotBeWrittenIsAFailedRun) {
    TempDir home;
    struct Case { std::string args; std::string file; };
    const Case cases[] = {
        {"list --data " + sample, ""},
        {"load --data " + sample + " --symbol GE", ""},
        {"indicator --data " + sample + " --symbol GE --start 2023-01-01 --indicator SMA:10:C", ""},
        {"--help", ""},
        // A search still writes its files, then fails for its summary.
        {quickSearch + " --quiet --json '" + home.file("r.json") + "'", home.file("r.json")},
    };
    for (const auto& c : cases) {
        // /dev/full fails every write, so each command, even --help, must end with status 1 and
        // say why.
        const CliRun r = runCliWithStdout(home, c.args, "/dev/full");
        EXPECT_EQ(r.status, 1) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find("standard output cannot be written"), std::string::npos) << c.args << "\n" << r.err;
        // For the search, the JSON written before the summary must be whole.
        if (!c.file.empty()) {
            EXPECT_EQ(readFile(c.file).rfind("{\"seed\": 1, ", 0), 0u);
        }
    }
}

TEST(OutputsCli, AFailedLoadPrintsItsDocumentAndFails) {
    TempDir home;
    std::filesystem::create_directories(home.file("data"));
    std::filesystem::copy_file(sampleDir + "/EMASTER", home.file("data/EMASTER"));
    std::filesystem::copy_file(sampleDir + "/f2.dat", home.file("data/f2.dat")); // f1.dat, GE's prices, is missing
    // With f1.dat gone, GE fails with status 1. stdout still carries the load's document, with
    // result 1 and its message, and stderr repeats that message.
    CliRun r = runCli(home, "load --data '" + home.file("data") + "' --symbol GE");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.rfind("{\"result\": 1, \"messages\": \"The data file could not be found.\\n", 0), 0u) << r.out;
    EXPECT_NE(r.err.find("quorvex-cli load: the prices of GE could not be loaded (result 1): The data file could not "
                         "be found."),
              std::string::npos)
        << r.err;
    // The other security, whose f2.dat was copied, still loads from the same folder.
    r = runCli(home, "load --data '" + home.file("data") + "' --symbol AAPL");
    EXPECT_EQ(r.status, 0) << r.err;

    // A directory without a master file lists nothing, and fails.
    r = runCli(home, "list --data '" + home.file("nowhere") + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("\"result\": 1, \"records\": []"), std::string::npos) << r.out;
    // The message names the folder with a slash added.
    EXPECT_NE(r.err.find("quorvex-cli list: no securities could be read in " + home.file("nowhere") + "/ (result 1)"),
              std::string::npos)
        << r.err;
}
