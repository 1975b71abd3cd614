// quorvex-cli search halted by SIGTERM as by Ctrl-C; the JSON says whether a run was halted.
#include "CliRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

using testing_support::CliProcess;
using testing_support::CliRun;
using testing_support::readFile;
using testing_support::runCli;
using testing_support::TempDir;

// Each signal gets a fresh home and a search long enough to still be running when the signal
// lands. Either way the run exits 0, stderr says Halted, stdout notes the halt and the JSON holds
// a best program with "halted": true.
TEST(SearchHaltCli, SigtermHaltsLikeCtrlCAndTheDocumentSaysSo) {
    for (const int sig : {SIGTERM, SIGINT}) {
        TempDir home;
        CliProcess search(home, {"search", "--data", QV_SOURCE_DIR "/data/Sample Data", "--symbol", "GE", "--start",
                                 "2008-01-01", "--set", "Seed=9", "--set", "PopulationSize=40", "--set",
                                 "NumberOfGenerations=100000", "--set", "GenCountStop=100000", "--json",
                                 home.file("r.json")});
        // Waiting for the Running text means the signal arrives after the initial population.
        ASSERT_TRUE(search.waitForErr("System Generator Running")) << search.errSoFar();
        search.signal(sig);
        const CliRun r = search.wait();
        EXPECT_EQ(r.status, 0) << sig << r.err;
        EXPECT_NE(r.err.find("System Generator Halted\n"), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("The search was halted;"), std::string::npos) << r.out;
        const std::string json = readFile(home.file("r.json"));
        EXPECT_NE(json.find("\"best\": {\"fitness\": "), std::string::npos) << json.substr(0, 300);
        EXPECT_NE(json.find("\"halted\": true, \"evaluations\": "), std::string::npos) << sig;
    }
}

// Two generations end the search on its own: the JSON says "halted": false and the summary never
// mentions halting.
TEST(SearchHaltCli, ARunThatEndsByItselfIsNotHalted) {
    TempDir home;
    const CliRun r = runCli(home, "search --data '" QV_SOURCE_DIR "/data/Sample Data' --symbol GE --start 2012-01-01"
                                  " --set Seed=3 --set PopulationSize=12 --set NumberOfGenerations=2 --quiet --json '" +
                                      home.file("r.json") + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(readFile(home.file("r.json")).find("\"halted\": false, \"evaluations\": "), std::string::npos);
    EXPECT_EQ(r.out.find("halted"), std::string::npos);
}
