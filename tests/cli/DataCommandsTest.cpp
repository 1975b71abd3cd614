// quorvex-cli list, load and convert, run as a separate program.
#include "CliRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using testing_support::CliRun;
using testing_support::readFile;
using testing_support::runCli;
using testing_support::sample;
using testing_support::TempDir;
using testing_support::writeFile;

TEST(DataCommandsTest, ListsTheSampleData) {
    TempDir home;
    const CliRun r = runCli(home, "list --data " + sample);
    ASSERT_EQ(r.status, 0) << r.err;
    // The whole document is compared, so any change of field order, spacing or the closing newline
    // fails the test.
    EXPECT_EQ(r.out, "{\"result\": 2, \"records\": [{\"fileNumber\": 1, \"fieldCount\": 6, \"issueName\": \"General "
                     "Electric\", \"longName\": \"General Electric\", \"symbol\": \"GE\", \"timeFrame\": \"D\"}, "
                     "{\"fileNumber\": 2, \"fieldCount\": 6, \"issueName\": \"Apple Inc.\", \"longName\": \"Apple "
                     "Inc.\", \"symbol\": \"AAPL\", \"timeFrame\": \"D\"}], \"messages\": \"\"}\n");
    const CliRun missing = runCli(home, "list --data '" + home.file("nowhere") + "'");
    EXPECT_EQ(missing.status, 1); // the document, and a failed run
    EXPECT_NE(missing.out.find("\"result\": 1, \"records\": []"), std::string::npos) << missing.out;
}

TEST(DataCommandsTest, LoadsGeneralElectricWithARange) {
    TempDir home;
    const CliRun r = runCli(home, "load --data " + sample + " --symbol GE --start 2023-03-18 --end 2030-01-01");
    ASSERT_EQ(r.status, 0) << r.err;
    // 15,413 rows in the CSV; Saturday 2023-03-18 snaps to Monday 2023-03-20, the last five bars.
    EXPECT_NE(r.out.find("\"result\": 10, \"messages\": \"Data File Load Successful\\nThe file contains 15413 bars of "
                         "data.\\nLimited data set in use: 5 bars of data.\\n\", \"dataStartIndex\": 15408, "
                         "\"dataEndIndex\": 15412"),
              std::string::npos)
        << r.out.substr(0, 300);
    // 4.691347 held as a single precision number
    EXPECT_NE(r.out.find("{\"date\": \"1962-01-02\", \"open\": 4.6913471221923828"), std::string::npos);
    // The five bars run from Monday 2023-03-20 to Friday 2023-03-24. Counted from 0, the indices
    // 15408 to 15412 are the last five of 15,413. The bars array still holds the whole file, back
    // to 1962.
    EXPECT_NE(r.out.find("\"date\": \"2023-03-24\""), std::string::npos);
}

TEST(DataCommandsTest, LoadFailuresEndTheRun) {
    TempDir home;
    struct Case { std::string args; int status; std::string message; };
    const Case cases[] = {
        {"load --data " + sample + " --symbol ge", 1, "no security with the symbol 'ge'"},
        {"load --data '" + home.file("nowhere") + "' --symbol GE", 1, "cannot read a MetaStock directory"},
        {"load --data " + sample + " --symbol GE --start 2023-02-30", 2, "--start needs a date"},
        {"load --data " + sample, 2, "missing --symbol"},
    };
    // Status 1 marks a run that failed on valid arguments: an absent symbol (matched with case, so
    // 'ge' is not GE) or an unreadable folder. Status 2 marks a usage error: an impossible date or
    // a missing option. In every case stdout stays empty.
    for (const auto& c : cases) {
        const CliRun r = runCli(home, c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << c.args;
    }
}

TEST(DataCommandsTest, ConvertsAndReadsBack) {
    TempDir home;
    writeFile(home.file("p.csv"), "Date,Open,High,Low,Close,Volume\n2020-01-03,2,3,1,2.5,1200\n2020-01-02,1,2,0.5,1.5,800\n");
    const std::string dir = home.file("ms");
    // The CSV's rows are out of date order. The first convert creates the folder, and the second
    // adds a security to it under its own file number.
    CliRun r = runCli(home, "convert --csv '" + home.file("p.csv") + "' --data '" + dir + "' --symbol PX --name 'Px Corp' --fields 7");
    ASSERT_EQ(r.status, 0) << r.err;
    r = runCli(home, "convert --csv '" + home.file("p.csv") + "' --data '" + dir + "' --symbol PY --name Py --file-number 256");
    ASSERT_EQ(r.status, 0) << r.err;
    r = runCli(home, "load --data '" + dir + "' --symbol PY");
    ASSERT_EQ(r.status, 0) << r.err;
    // The load returns the bars sorted by date, 2020-01-02 first. Fields the CSV lacks come back
    // as -1 and 0.
    EXPECT_NE(r.out.find("\"bars\": [{\"date\": \"2020-01-02\", \"open\": 1, \"high\": 2, \"low\": 0.5, \"close\": 1.5, "
                         "\"volume\": 800, \"tradedAmount\": -1, \"openInterest\": 0}, {\"date\": \"2020-01-03\""),
              std::string::npos)
        << r.out;
    r = runCli(home, "list --data '" + dir + "'");
    // PY keeps file number 256 and is listed with 7 fields.
    EXPECT_NE(r.out.find("\"fileNumber\": 256, \"fieldCount\": 7, \"issueName\": \"Py\""), std::string::npos) << r.out;
}

TEST(DataCommandsTest, ABadCsvLineWritesNothing) {
    TempDir home;
    writeFile(home.file("bad.csv"), "Date,Open,High,Low,Close,Volume\n2020-01-02,1,2,0.5,1.5,800\n2020-01-03,2,x,1,2.5,1200\n");
    const CliRun r = runCli(home, "convert --csv '" + home.file("bad.csv") + "' --data '" + home.file("ms") +
                                   "' --symbol PX --name Px");
    // Status 1 and no data folder: the valid row before the bad one was not written either.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 3: bad High 'x'"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(home.file("ms")));
    // --fields 8 is a usage error, status 2, even though the files named x and y do not exist.
    const CliRun usage = runCli(home, "convert --csv x --data y --symbol S --name N --fields 8");
    EXPECT_EQ(usage.status, 2);
}
