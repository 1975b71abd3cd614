// quorvex-cli convert refuses a CSV that the reader would reject, naming its line.
#include "CliRun.h"

#include <gtest/gtest.h>

#include <filesystem>

using testing_support::CliRun;
using testing_support::runCli;
using testing_support::TempDir;
using testing_support::writeFile;

// Writes a header and two rows to a CSV and converts it, once for each case: a repeated date, and
// a close below the low. Each case must end with status 1 and write nothing.
TEST(ConvertCli, ARowTheReaderWouldRejectIsNamedAndNothingIsWritten) {
    struct Case { const char* rows; const char* message; };
    const Case cases[] = {
        {"2020-01-02,1,2,0.5,1.5,800\n2020-01-02,1,2,0.5,1.5,800\n", "line 3: Duplicate date records exist."},
        {"2020-01-02,1,2,0.5,1.5,800\n2020-01-03,1,2,2.5,1.5,800\n",
         "line 3: On 2020-Jan-03, the closing price, 1.5, was less than the low price, 2.5"},
    };
    for (const auto& c : cases) {
        TempDir home;
        writeFile(home.file("p.csv"), std::string("Date,Open,High,Low,Close,Volume\n") + c.rows);
        const CliRun r = runCli(home, "convert --csv '" + home.file("p.csv") + "' --data '" + home.file("ms") +
                                          "' --symbol PX --name Px");
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_NE(r.err.find(home.file("p.csv") + ": " + c.message), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(home.file("ms")));
    }
}
