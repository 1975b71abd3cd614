// The report quorvex-cli search saves: with ReportCharts 0 the very text of the report from
// before it had charts (kept in tests/fixtures/reports), with the charts two sections more.
#include "CliRun.h"

#include <gtest/gtest.h>

#include <regex>

using testing_support::CliRun;
using testing_support::countOf;
using testing_support::readFile;
using testing_support::runCli;
using testing_support::sample;
using testing_support::smallSearch;
using testing_support::TempDir;

namespace {

// Money in the C locale's form, as the fixture has it.
const std::string plainLocale = "LC_ALL=C";

// The moment and the version the report was produced by, which change from run to run.
std::string withoutStamp(const std::string& report) {
    return std::regex_replace(report, std::regex("Report produced [^<]* by Quorvex version [0-9.]+<BR>"),
                              "Report produced (when) by Quorvex version (which)<BR>");
}

std::string withoutElapsed(const std::string& json) {
    return std::regex_replace(json, std::regex("\"elapsedSeconds\": [^}]*"), "");
}

} // namespace

TEST(ReportCli, ChartsOffGivesTheReportOfBefore) {
    TempDir home;
    const CliRun off = runCli(home, smallSearch + " --set ReportCharts=0 --report '" + home.file("off.htm") +
                                        "' --json '" + home.file("off.json") + "'",
                              plainLocale);
    ASSERT_EQ(off.status, 0) << off.err;
    const std::string before = readFile(QV_TEST_FIXTURES "/reports/GE-2010-2012-seed3.htm");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(withoutStamp(readFile(home.file("off.htm"))), withoutStamp(before));

    const CliRun on = runCli(home, smallSearch + " --report '" + home.file("on.htm") + "' --json '" +
                                       home.file("on.json") + "'",
                             plainLocale);
    ASSERT_EQ(on.status, 0) << on.err;
    // The search is the same; only the report has more.
    EXPECT_EQ(withoutElapsed(readFile(home.file("on.json"))), withoutElapsed(readFile(home.file("off.json"))));
    const std::string charts = readFile(home.file("on.htm"));
    EXPECT_EQ(countOf(charts, "<svg "), 2u);
    EXPECT_EQ(countOf(charts, "<H2>Equity</H2>"), 1u);
    // One point of the progress chart's best line per generation the search reported.
    const std::string json = readFile(home.file("on.json"));
    const std::size_t generations = countOf(json, "\"bestLength\"");
    ASSERT_GT(generations, 1u);
    const std::regex bestLine("class=\"best\"[^>]* points=\"([^\"]*)\"");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(charts, m, bestLine));
    EXPECT_EQ(countOf(m[1].str(), ","), generations);
    EXPECT_NE(charts.find("<H2>Search Progress</H2>"), std::string::npos);
    ASSERT_TRUE(std::regex_search(json, m, std::regex("\"lastImprovement\": ([0-9]+)")));
    EXPECT_NE(charts.find("Best found in generation " + m[1].str() + "<"), std::string::npos) << m[1];
}
