// quorvex-cli and the values a user gives it: settings out of range from every source, a start
// after the end, and --config over the program folder's quorvex.ini.
#include "CliRun.h"

#include <gtest/gtest.h>

#include <filesystem>

using testing_support::CliRun;
using testing_support::readFile;
using testing_support::runCli;
using testing_support::sample;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// A small seeded search over 2012, used where only the refusal matters.
const std::string quickSearch = "search --data " + sample +
                                " --symbol GE --start 2012-01-01 --end 2012-12-31 --set Seed=1"
                                " --set PopulationSize=10 --set NumberOfGenerations=2";

} // namespace

TEST(SettingsCli, ValuesOutOfRangeEndTheSearchWithTheirRange) {
    TempDir home;
    // These are the places inside home where the cases put the program folder's quorvex.ini and
    // the user settings file.
    const std::string programFolder = home.file("Pellandine/Quorvex/");
    const std::string settingsFile = home.file(".config/Pellandine/Quorvex/settings.ini");
    struct Case {
        std::string args;
        const char* iniFile;      // the program folder's quorvex.ini
        const char* settingsLine; // a line of the user settings file
        const char* message;
    };
    // Just outside: a search that let them through would still end soon (depth 50 would not).
    const char* const bothDepths = "MaxCrossoverDepth is 13, outside its range 1 to 12 (a tree of depth 12 holds at "
                                   "most 8191 nodes, some 6 MB).\nMaxTreeDepth is 11, outside its range 1 to 10";
    // Each case has a bad value from one source: --set, the program folder's file, a --config file
    // or the user settings file. "PopulationSize = 10" shows that a line with an equals sign reads
    // its value as 0. Both depth errors come in one message, joined by a newline.
    const Case cases[] = {
        {" --set PopulationSize=0", "", "", "PopulationSize is 0, outside its range 2 to 100000"},
        {" --set PopulationSize=-5", "", "", "PopulationSize is -5, outside its range 2 to 100000"},
        {"", "PopulationSize = 10\n", "",
         "PopulationSize is 0, outside its range 2 to 100000 (selection needs two programs; 100,000 take some 3 GB). "
         "Its text \"= 10\" reads as 0. A configuration file line is the name, blanks and the value, with no equals "
         "sign."},
        {" --config '" + home.file("run.ini") + "'", "", "", bothDepths},
        {" --set MaxTreeDepth=11 --set MaxCrossoverDepth=13", "", "", bothDepths},
        {" --set annualInt=1e308", "", "", "annualInt is 1e+308, outside its range 0 to 20"},
        {" --set commFee=-5", "", "", "commFee is -5, outside its range 0 to 20"},
        {"", "", "shortMargPrcnt=sz:0", "shortMargPrcnt is 0, outside its range 1 to 100"},
        {"", "", "TradesAllowed=dword:7", "TradesAllowed is 7, outside its range 0 to 2"},
    };
    // run.ini is written once, for the case that names it with --config.
    writeFile(home.file("run.ini"), "MaxTreeDepth 11\nMaxCrossoverDepth 13\n");
    // No PopulationSize here: the configuration file's is the one in question.
    const std::string search = "search --data " + sample + " --symbol GE --start 2012-01-01 --end 2012-12-31"
                               " --set Seed=1 --set NumberOfGenerations=2";
    // Removing the previous JSON and both settings folders first keeps one case's files from
    // reaching the next. quorvex.ini is always written, empty when the case has none; the settings
    // file is written only when the case gives a line.
    for (const auto& c : cases) {
        std::filesystem::remove(home.file("r.json"));
        std::filesystem::remove_all(home.file("Pellandine"));
        std::filesystem::remove_all(home.file(".config"));
        writeFile(programFolder + "quorvex.ini", c.iniFile);
        if (*c.settingsLine) writeFile(settingsFile, std::string(c.settingsLine) + "\n");
        const CliRun r = runCli(home, search + c.args + " --json '" + home.file("r.json") + "' --log '" +
                                          home.file("search.log") + "'");
        EXPECT_EQ(r.status, 1) << c.args << c.iniFile << c.settingsLine << "\n" << r.err;
        // Out-of-range values are refused by the engine, not by argument parsing: status 1, an
        // error reported by Qvs::runGProg, and no initial population created.
        EXPECT_NE(r.err.find("quorvex-cli search: error reported by Qvs::runGProg: " + std::string(c.message)),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(r.err.find("System Generator - Creating"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(std::filesystem::exists(home.file("r.json")));
        // The log asked for holds the report, as the program's fatal dialog asks the user to send it.
        EXPECT_NE(readFile(home.file("search.log")).find("---> In Function: Qvs::runGProg\n---> Error Message: "),
                  std::string::npos);
        // The error text on stderr ends by naming the log file given with --log.
        EXPECT_NE(r.err.find(" (see the log " + home.file("search.log") + ")"), std::string::npos) << r.err;
    }
}

// Each of four commands refuses the reversed range with status 2. The end 2012-01-01 shows as
// Tuesday, January 03, 2012, the first bar on or after it.
TEST(SettingsCli, AStartAfterTheEndIsWrongUsage) {
    TempDir home;
    // The signals file only has to exist, since the range is refused before its lines matter.
    writeFile(home.file("signals"), "0\n0\n0\n0\n");
    const std::string range = " --start 2012-06-01 --end 2012-01-01";
    const std::string refusal = "--end 2012-01-01: The end date Tuesday, January 03, 2012 is before the start date in "
                                "use, Friday, June 01, 2012: the range in use is unchanged.";
    for (const std::string& args :
         {"load --data " + sample + " --symbol GE" + range, quickSearch + range,
          "indicator --data " + sample + " --symbol GE --indicator SMA:10:C" + range,
          "replay --data " + sample + " --symbol GE --signals '" + home.file("signals") + "'" + range}) {
        const CliRun r = runCli(home, args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.err;
        EXPECT_NE(r.err.find(refusal), std::string::npos) << args << "\n" << r.err;
        EXPECT_EQ(r.out, "") << args;
    }
    // The same day at both ends, or a weekend that snaps onto it, leaves one bar in use.
    const CliRun one = runCli(home, "load --data " + sample + " --symbol GE --start 2012-06-02 --end 2012-06-04");
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_NE(one.out.find("Limited data set in use: 1 bars of data."), std::string::npos);
}

// The program folder's quorvex.ini is read and --config adds to it. run.ini's Seed 3 overrides
// Seed 5, PopulationSize 12 and LogLevel 1000 stay, and --set adds NumberOfGenerations 1; the log
// lists each of them.
TEST(SettingsCli, ConfigAddsToTheProgramFoldersFile) {
    TempDir home;
    writeFile(home.file("Pellandine/Quorvex/quorvex.ini"), "LogLevel 1000\nPopulationSize 12\nSeed 5\n");
    writeFile(home.file("run.ini"), "Seed 3\n");
    const CliRun r = runCli(home, "search --data " + sample + " --symbol GE --start 2012-01-01 --config '" +
                                      home.file("run.ini") + "' --set NumberOfGenerations=1 --quiet --json '" +
                                      home.file("r.json") + "' --log '" + home.file("search.log") + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(home.file("r.json")).rfind("{\"seed\": 3, ", 0), 0u);
    const std::string log = readFile(home.file("search.log"));
    for (const char* line : {"\nPopulationSize = 12\n", "\nSeed = 3\n", "\nLogLevel = 1000\n", "\nNumberOfGenerations = 1\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line;

    // A folder is no configuration file.
    std::filesystem::create_directories(home.file("folder.ini"));
    // A directory with a configuration file's name is refused as unreadable, with status 1.
    const CliRun folder = runCli(home, quickSearch + " --config '" + home.file("folder.ini") + "'");
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.err.find("cannot read the configuration file " + home.file("folder.ini")), std::string::npos)
        << folder.err;
}
