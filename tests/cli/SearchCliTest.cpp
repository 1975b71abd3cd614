// quorvex-cli search, run as a separate program on the sample data.
#include "CliRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <regex>
#include <thread>

using testing_support::CliProcess;
using testing_support::CliRun;
using testing_support::countOf;
using testing_support::readFile;
using testing_support::runCli;
using testing_support::sample;
using testing_support::smallSearch;
using testing_support::TempDir;

namespace {

// Removes the text from "elapsedSeconds": up to the next closing brace, the part of the JSON that
// varies with the clock, so two runs can be compared as text.
std::string withoutElapsed(const std::string& json) {
    return std::regex_replace(json, std::regex("\"elapsedSeconds\": [^}]*"), "");
}

// Does the same for the stdout summary: only the digits and colons after "elapsed: " are removed.
std::string withoutClock(const std::string& summary) {
    return std::regex_replace(summary, std::regex("elapsed: [0-9:]*"), "");
}

// The outcome of smallSearch; a change in any random draw of the search changes it.
const char* const pinnedBest = "\"best\": {\"fitness\": 3139.5669976946947, \"english\": ";
// Holds one English text per rule of the best program, in the order the JSON lists them.
const char* const pinnedEnglish =
    "[\"the 85-period Triangular Moving Average of the high is less than the 110-period Simple Moving Average of the low AND the 10-period ADX is greater than 25\""
    ", \"the 70-period Triangular Moving Average of the close is less than the 110-period Triangular Moving Average of the close AND the 100-period Exponential Moving Average of the high is less than the high\""
    ", \"the 165-period Triangular Moving Average of the high is greater than the 150-period Exponential Moving Average of the open AND the 115-period Weighted Moving Average of the low is less than the 95-period Triangular Moving Average of the low\""
    ", \"the Stochastic with %K Period = 6, %K Smoothing = 2 is greater than 55 AND the 120-period Simple Moving Average of the high is less than the 100-period Simple Moving Average of the low\"]";

} // namespace

// Two runs of smallSearch in one home must agree byte for byte once timings are removed, both in
// the JSON and on stdout.
TEST(SearchCli, SeededSearchesGiveTheSameDocument) {
    TempDir home;
    const CliRun first = runCli(home, smallSearch + " --json '" + home.file("a.json") + "'");
    ASSERT_EQ(first.status, 0) << first.err;
    const CliRun second = runCli(home, smallSearch + " --json '" + home.file("b.json") + "'");
    ASSERT_EQ(second.status, 0) << second.err;
    const std::string a = readFile(home.file("a.json"));
    EXPECT_EQ(withoutElapsed(a), withoutElapsed(readFile(home.file("b.json"))));
    EXPECT_EQ(withoutClock(first.out), withoutClock(second.out));

    // The document's frame and this run's pinned outcome.
    EXPECT_EQ(a.rfind("{\"seed\": 3, \"symbol\": \"GE\", \"name\": \"General Electric\", \"start\": \"2010-01-04\", "
                      "\"end\": \"2012-12-31\", \"lastImprovement\": ",
                      0),
              0u)
        << a.substr(0, 200);
    // rfind with position 0 above is a starts-with test. This loop and the check after it require
    // generation records 0 to 3 and none numbered 4.
    for (int g = 0; g < 4; ++g)
        EXPECT_NE(a.find("{\"generation\": " + std::to_string(g) + ", \"best\": "), std::string::npos) << g;
    EXPECT_EQ(a.find("{\"generation\": 4,"), std::string::npos);
    EXPECT_NE(a.find(pinnedBest), std::string::npos) << a;
    EXPECT_NE(a.find(pinnedEnglish), std::string::npos) << a;
    EXPECT_NE(a.find("\"stats\": {\"netProfit\": "), std::string::npos);
    EXPECT_NE(a.find("\"trades\": [[\""), std::string::npos);
    EXPECT_NE(a.find("\"evaluations\": "), std::string::npos);
}

TEST(SearchCli, SummaryAndReport) {
    TempDir home;
    const std::string report = home.file("GE report.htm");
    // The report path holds a space, so it is passed in single quotes.
    const CliRun r = runCli(home, smallSearch + " --report '" + report + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("Quorvex search of General Electric (GE), 2010-01-04 to 2012-12-31\n", 0), 0u) << r.out;
    for (const char* line : {"\nBest fitness: ", "\nEnter long when: ", "\nExit long when: ", "\nEnter short when: ",
                             "\nExit short when: ", "\nReport: "})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    // stderr stays empty here, while the next test, run without --quiet, finds the status texts
    // there; the failure message points at --quiet as the cause.
    EXPECT_EQ(r.err, "") << "--quiet";
    const std::string html = readFile(report);
    EXPECT_EQ(html.rfind("<!DOCTYPE HTML PUBLIC", 0), 0u);
    EXPECT_NE(html.find("<TITLE>Quorvex Report for General Electric</TITLE>"), std::string::npos);
    EXPECT_NE(html.find("<B>Symbol </B>GE<BR><B>Input Data Start Date </B>Monday, January 04, 2010"), std::string::npos);
    // The size less the last position of the closing tags equals their length only when nothing
    // follows them, not even a newline.
    EXPECT_EQ(html.size() - html.rfind("</TABLE></BODY></HTML>"), std::string("</TABLE></BODY></HTML>").size());
}

// Without --quiet, the three status texts, each led by the security's name and symbol, make up the
// whole of stderr, in this order.
TEST(SearchCli, StatusTextsGoToStderr) {
    TempDir home;
    const CliRun r = runCli(home, "search --data " + sample +
                                      " --symbol GE --start 2012-01-01 --end 2012-12-31 --set Seed=1"
                                      " --set PopulationSize=10 --set NumberOfGenerations=2");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "General Electric (GE) System Generator - Creating Initial Population\n"
                     "General Electric (GE) System Generator Running\n"
                     "General Electric (GE) System Generator Finished - Results Ready\n");
}

// Argument faults exit with 2 and run-time failures with 1. In every case stderr names the cause
// and stdout stays empty.
TEST(SearchCli, BadInputIsRefusedWithoutOutputs) {
    TempDir home;
    struct Case { std::string args; int status; const char* message; };
    // Month 13 makes --start an invalid date. The last two cases name output paths inside a folder
    // that does not exist.
    const Case cases[] = {
        {smallSearch + " --set Bogus=1", 2, "--set Bogus: not a configuration variable or user setting"},
        {smallSearch + " --set PopulationSize=many", 2, "--set PopulationSize needs a whole number, got 'many'"},
        {smallSearch + " --set FitnessStep=0.1x", 2, "--set FitnessStep needs a number"},
        {smallSearch + " --set commFeeEnabled=yes", 2, "--set commFeeEnabled needs 0 or 1"},
        {smallSearch + " --start 2010-13-01", 2, "--start needs a date"},
        {"search --symbol GE", 2, "missing --data"},
        {smallSearch + " --config '" + home.file("none.ini") + "'", 1, "cannot read the configuration file"},
        {"search --data '" + home.file("nowhere") + "' --symbol GE", 1, "cannot read a MetaStock directory"},
        {"search --data " + sample + " --symbol XYZ", 1, "no security with the symbol 'XYZ'"},
        {smallSearch + " --report '" + home.file("missing/r.htm") + "'", 1, "cannot be written"},
        {smallSearch + " --json '" + home.file("missing/r.json") + "'", 1, "cannot be written"},
    };
    for (const auto& c : cases) {
        const CliRun r = runCli(home, c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.args;
    }
    // No failed case leaves behind a folder made for an output path.
    EXPECT_FALSE(std::filesystem::exists(home.file("missing")));
}

// SelectionType 7 gets past argument parsing, but the search reports an error: the run ends with
// status 1, that text on stderr and no JSON file.
TEST(SearchCli, AnErrorReportEndsTheRunWithItsText) {
    TempDir home;
    const CliRun r = runCli(home, smallSearch + " --set SelectionType=7 --json '" + home.file("r.json") + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Unknown selection method"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(home.file("r.json")));
}

// Generation limits of 100000 keep the search running until the signal comes. Waiting for the
// Running text means SIGINT arrives after the initial population. The run still exits 0 and writes
// the best program so far to the JSON and the summary.
TEST(SearchCli, InterruptHaltsTheSearchAndWritesTheLastResults) {
    TempDir home;
    // CliProcess takes the arguments one by one, so the path with a space needs no shell quoting.
    CliProcess search(home, {"search", "--data", QV_SOURCE_DIR "/data/Sample Data", "--symbol", "GE", "--start",
                             "2005-01-01", "--set", "Seed=9", "--set", "PopulationSize=60", "--set",
                             "NumberOfGenerations=100000", "--set", "GenCountStop=100000", "--json",
                             home.file("r.json")});
    ASSERT_TRUE(search.waitForErr("System Generator Running")) << search.errSoFar();
    search.signal(SIGINT);
    const CliRun r = search.wait();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("System Generator Preparing to Stop\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("System Generator Halted\n"), std::string::npos) << r.err;
    const std::string json = readFile(home.file("r.json"));
    EXPECT_NE(json.find("\"best\": {\"fitness\": "), std::string::npos) << json.substr(0, 300);
    EXPECT_NE(r.out.find("Best fitness: "), std::string::npos);
}

// A configuration file line is the name, blanks and the value. The --set given after --config
// replaces the file's NumberOfGenerations 5 with 2, so only generations 0 and 1 appear, while Seed
// 3 comes from the file.
TEST(SearchCli, ConfigurationFileThenSetOverrides) {
    TempDir home;
    testing_support::writeFile(home.file("run.ini"), "PopulationSize 12\nNumberOfGenerations 5\nSeed 3\n");
    const CliRun r = runCli(home, "search --data " + sample + " --symbol GE --start 2012-01-01 --config '" +
                                      home.file("run.ini") + "' --set NumberOfGenerations=2 --quiet --json '" +
                                      home.file("r.json") + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string json = readFile(home.file("r.json"));
    EXPECT_EQ(json.rfind("{\"seed\": 3, ", 0), 0u) << json.substr(0, 100);
    EXPECT_NE(json.find("{\"generation\": 1, "), std::string::npos);
    EXPECT_EQ(json.find("{\"generation\": 2, "), std::string::npos);
}

// regex_match must cover the whole output, so these six lines are all of it. Each rate begins with
// a digit from 1 to 9, so it is a positive whole number.
TEST(BenchCli, PrintsOneLinePerFigure) {
    TempDir home;
    const CliRun r = runCli(home, "bench --data " + sample + " --symbol GE --start 2022-01-01");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::regex expected("security: General Electric \\(GE\\), [0-9]+ bars in use\n"
                              "evaluations per second: [1-9][0-9]*\n"
                              "evaluations per second, all cores: [1-9][0-9]*\n"
                              "bars replayed per second: [1-9][0-9]*\n"
                              "indicator computations per second: [1-9][0-9]*\n"
                              "small search wall time: [0-9]+\\.[0-9]{2} s \\(population 100, 10 generations\\)\n");
    EXPECT_TRUE(std::regex_match(r.out, expected)) << r.out;
}

namespace {
// Drops the clock time before " by Quorvex" in the report stamp and keeps the rest.
std::string withoutTime(const std::string& html) {
    return std::regex_replace(html, std::regex(" at [0-9:]+ by Quorvex"), " by Quorvex");
}
// Returns the text from "best": up to "buyAndHold":, so two runs can be compared on their best
// program alone.
std::string bestObject(const std::string& json) {
    const auto from = json.find("\"best\": ");
    return json.substr(from, json.find("\"buyAndHold\": ") - from);
}
} // namespace

// OutOfSamplePercent 0 (the default) changes nothing; 50 lets the search see the first half
// exactly as a search of that half alone and adds the held-out replay to every output.
TEST(SearchCli, OutOfSampleCheck) {
    TempDir home;
    // A lambda that returns a value cannot hold ASSERT_ macros, which return void on failure, so
    // the status is checked with EXPECT_EQ.
    const auto run = [&](const std::string& name, const std::string& extra) {
        const CliRun r = runCli(home, smallSearch + extra + " --json '" + home.file(name + ".json") + "' --report '" +
                                          home.file(name + ".htm") + "'");
        EXPECT_EQ(r.status, 0) << r.err;
        return std::make_pair(readFile(home.file(name + ".json")), readFile(home.file(name + ".htm")));
    };
    const auto plain = run("plain", "");
    const auto zero = run("zero", " --set OutOfSamplePercent=0");
    EXPECT_EQ(withoutElapsed(plain.first), withoutElapsed(zero.first));
    EXPECT_EQ(withoutTime(plain.second), withoutTime(zero.second));
    EXPECT_NE(plain.first.find(pinnedBest), std::string::npos);
    // With no held-out part, outOfSample is null and buy and hold spans the whole range.
    EXPECT_NE(plain.first.find("\"outOfSample\": null"), std::string::npos);
    EXPECT_NE(plain.first.find("\"buyAndHold\": {\"start\": \"2010-01-04\", \"end\": \"2012-12-31\", "), std::string::npos);
    EXPECT_EQ(plain.second.find("Out-of-Sample"), std::string::npos);

    // At 50 percent the 754 bars split into 377 searched bars, 2010-01-04 to 2011-06-30, and 377
    // held-out bars, 2011-07-01 to 2012-12-31.
    const auto held = run("held", " --set OutOfSamplePercent=50");
    // --start 2010-01-01 lands on the first bar, 2010-01-04, so this run searches the same 377
    // bars as the first half of the held run.
    const CliRun half = runCli(home, "search --data " + sample +
                                         " --symbol GE --start 2010-01-01 --end 2011-06-30 --set Seed=3"
                                         " --set PopulationSize=30 --set NumberOfGenerations=4 --quiet --json '" +
                                         home.file("half.json") + "'");
    ASSERT_EQ(half.status, 0) << half.err;
    const std::string halfJson = readFile(home.file("half.json"));
    EXPECT_EQ(bestObject(held.first), bestObject(halfJson));
    EXPECT_NE(held.first.find("\"buyAndHold\": {\"start\": \"2010-01-04\", \"end\": \"2011-06-30\", "), std::string::npos);
    EXPECT_NE(held.first.find("\"outOfSample\": {\"start\": \"2011-07-01\", \"end\": \"2012-12-31\", \"bars\": 377, "
                              "\"stats\": {\"netProfit\": "),
              std::string::npos)
        << held.first.substr(held.first.find("\"outOfSample\""), 200);
    const std::string& html = held.second;
    EXPECT_NE(html.find("<H2>Out-of-Sample Results</H2><B>Searched Data </B>Monday, January 04, 2010 to Thursday, "
                        "June 30, 2011 (377 bars)<BR><B>Held-out Data </B>Friday, July 01, 2011 to Monday, December "
                        "31, 2012 (377 bars)"),
              std::string::npos);
    EXPECT_NE(html.find("<B>Buy and Hold Profit on the Held-out Data </B>"), std::string::npos);
    EXPECT_LT(html.find("<H2>Table of Trades</H2>"), html.find("<H2>Table of Out-of-Sample Trades</H2>"));
    EXPECT_EQ(html.size() - html.rfind("</TABLE></BODY></HTML>"), std::string("</TABLE></BODY></HTML>").size());
}

// Each CSV row names its part, searched or held-out. The equity file has a header and one row per
// bar, 1 + 754 lines, and the held-out rows start again from 10000 on 2011-07-01.
TEST(SearchCli, TradesAndEquityAsCsv) {
    TempDir home;
    const CliRun r = runCli(home, smallSearch + " --set OutOfSamplePercent=50 --json '" + home.file("r.json") +
                                      "' --trades-csv '" + home.file("trades.csv") + "' --equity-csv '" +
                                      home.file("equity.csv") + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\nOut-of-sample net profit: "), std::string::npos) << r.out;
    const std::string trades = readFile(home.file("trades.csv"));
    const std::string equity = readFile(home.file("equity.csv"));
    EXPECT_EQ(trades.rfind("Part,Trade Type,Entry Date,Exit Date,Profit,Reason,Equity\nsearched,Out,2010-01-04,", 0), 0u)
        << trades.substr(0, 200);
    EXPECT_NE(trades.find("\nheld-out,Out,2011-07-01,"), std::string::npos);
    // No trade row may carry the text written for a missing date.
    EXPECT_EQ(trades.find("not-a-date"), std::string::npos);
    EXPECT_EQ(equity.rfind("Date,Part,Equity,Buy and Hold\n2010-01-04,searched,10000,", 0), 0u) << equity.substr(0, 200);
    EXPECT_EQ(countOf(equity, "\n"), 1u + 754u);
    EXPECT_EQ(countOf(equity, ",held-out,"), 377u);
    EXPECT_NE(equity.find("\n2011-07-01,held-out,10000,"), std::string::npos);
    // The file holds no semicolon anywhere; its fields are separated by commas.
    EXPECT_EQ(equity.find(';'), std::string::npos);
    // Full precision: the last equity value reads back to the JSON's.
    const std::string json = readFile(home.file("r.json"));
    // Searching back from size - 2 skips the final newline, so the match found is the newline
    // before the last row.
    const std::string lastLine = equity.substr(equity.rfind('\n', equity.size() - 2) + 1);
    // The equity lies between ",held-out,", which is 10 characters long, and the last comma, which
    // comes before the buy-and-hold column. In "2012-12-31,held-out,12345.6,9876" it is 12345.6.
    const std::string lastEquity = lastLine.substr(lastLine.find(",held-out,") + 10, lastLine.rfind(',') - lastLine.find(",held-out,") - 10);
    // In the JSON, the last number of the out-of-sample array before "], \"buyAndHold\"" is the
    // same final equity; both are parsed and compared as doubles.
    const auto arrayEnd = json.find("], \"buyAndHold\"", json.find("\"outOfSample\""));
    const auto lastStart = json.rfind(", ", arrayEnd) + 2;
    EXPECT_EQ(std::stod(lastEquity), std::stod(json.substr(lastStart, arrayEnd - lastStart))) << lastEquity;

    // Naming one file for both CSV outputs is a run-time failure with status 1.
    const CliRun same = runCli(home, smallSearch + " --trades-csv '" + home.file("x") + "' --equity-csv '" + home.file("x") + "'");
    EXPECT_EQ(same.status, 1);
    EXPECT_NE(same.err.find("name the same file"), std::string::npos) << same.err;
}
