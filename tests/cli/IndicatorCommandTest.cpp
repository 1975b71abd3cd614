// quorvex-cli indicator over a small security written by quorvex-cli convert. Prices are
// multiples of 0.25, exact in the single precision the data files hold.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// The status and both streams of a run. The status is -1 when the program did not exit normally.
struct CliRun {
    int status;
    std::string out, err;
};

// Each test gets a temporary folder holding a security TST, converted from eight daily bars.
class IndicatorCommand : public ::testing::Test {
protected:
    void SetUp() override {
        std::string csv = "Date,Open,High,Low,Close,Volume\n";
        const char* days[] = {"2021-03-01", "2021-03-02", "2021-03-03", "2021-03-04", "2021-03-05",
                              "2021-03-08", "2021-03-09", "2021-03-10"};
        const double closes[] = {10, 11, 12.5, 12, 13, 14.5, 14, 15};
        for (int i = 0; i < 8; ++i) {
            const double c = closes[i];
            // Each bar's open is the close less 0.25, its high the close plus 0.5 and its low the
            // close less 0.5. to_string's six decimals keep these multiples of 0.25 exact.
            csv += std::string(days[i]) + "," + std::to_string(c - 0.25) + "," + std::to_string(c + 0.5) + "," +
                   std::to_string(c - 0.5) + "," + std::to_string(c) + ",1000\n";
        }
        writeFile(dir.file("prices.csv"), csv);
        const CliRun converted = run("convert --csv '" + dir.file("prices.csv") + "' --data '" + dir.file("ms") +
                                  "' --symbol TST --name Test");
        // The convert runs through the program itself, so a failed convert stops the test before
        // any indicator runs.
        ASSERT_EQ(converted.status, 0) << converted.err;
    }

    CliRun run(const std::string& args) {
        // HOME and XDG_CONFIG_HOME point into the folder, so the program's own files land there.
        // stderr goes to a file, and stdout is read from the pipe.
        const std::string cmd = "env HOME='" + dir.path() + "' XDG_CONFIG_HOME='" + dir.file("config") + "' '" +
                                QV_CLI_PATH + "' " + args + " 2>'" + dir.file("stderr") + "'";
        CliRun r;
        FILE* pipe = popen(cmd.c_str(), "r");
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
        const int raw = pclose(pipe);
        // pclose returns a wait status, decoded as a shell would.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        // stderr is read only after pclose, once the program has finished writing it.
        r.err = readFile(dir.file("stderr"));
        return r;
    }

    CliRun indicator(const std::string& request, const std::string& range = "") {
        // The request is single-quoted, so an empty request still arrives as one empty argument.
        // An empty range leaves only an extra blank.
        return run("indicator --data '" + dir.file("ms") + "' --symbol TST " + range + " --indicator '" + request + "'");
    }

    TempDir dir;
};

} // namespace

TEST_F(IndicatorCommand, WritesTextsLeadTimeAndValues) {
    struct Case { std::string request, range, expected; };
    // SMA:4 at the fourth bar is (10 + 11 + 12.5 + 12) / 4 = 11.375, after leadTime 3 bars of
    // null.
    const Case cases[] = {
        {"SMA:4:C", "",
         R"j({"english": "the 4-period Simple Moving Average of the close", "metastock": "mov(close, 4, SIMPLE)", )j"
         R"j("leadTime": 3, "values": [null, null, null, 11.375, 12.125, 13, 13.375, 14.125]})j"},
        {"PRICE:H", "",
         R"j({"english": "the high", "metastock": "high", "leadTime": 0, )j"
         R"j("values": [10.5, 11.5, 13, 12.5, 13.5, 15, 14.5, 15.5]})j"},
        {"NUMBER:-35", "--start 2021-03-06 --end 2021-03-09",
         R"j({"english": "-35", "metastock": "-35", "leadTime": 0, "values": [-35, -35]})j"},
        // EMA(3), alpha 0.5, seeded with the first close of the range (13): 13.75, 13.875, 14.4375.
        {"EMA:3:C", "--start 2021-03-05",
         R"j({"english": "the 3-period Exponential Moving Average of the close", )j"
         R"j("metastock": "mov(close, 3, EXPONENTIAL)", "leadTime": 2, "values": [null, null, null, 14.4375]})j"},
        // Outside the random limits (2..200 for averages) but computable: taken as given.
        {"WMA:300:O", "",
         R"j({"english": "the 300-period Weighted Moving Average of the open", )j"
         R"j("metastock": "mov(open, 300, WEIGHTED)", "leadTime": 299, )j"
         R"j("values": [null, null, null, null, null, null, null, null]})j"},
        {"SAR:0.0249:0.2", "--end 2021-03-02",
         R"j({"english": "the Parabolic SAR with acceleration step = 0.02 and maximum acceleration = 0.2", )j"
         R"j("metastock": "sar(0.02, 0.2)", "leadTime": 0, "values": [null, null]})j"},
    };
    for (const auto& c : cases) {
        const CliRun r = indicator(c.request, c.range);
        EXPECT_EQ(r.status, 0) << c.request << ": " << r.err;
        // The whole line is compared. For NUMBER:-35, 2021-03-06 is a Saturday, so the range holds
        // only 2021-03-08 and 2021-03-09: two values.
        EXPECT_EQ(r.out, c.expected + "\n") << c.request;
    }
}

TEST_F(IndicatorCommand, EveryFormRuns) {
    // Each accepted form, with short periods. Only that it runs and prints values is checked, not
    // the numbers.
    const char* requests[] = {"SMA:2:O", "EMA:2:H", "WMA:2:L", "TMA:3:C", "RSI:2", "STOCH:2:1", "WILLR:2",
                           "MACD",    "ADX:2",   "ADXR:2",  "SAR:0.02:0.2", "PRICE:C", "NUMBER:70"};
    for (const char* request : requests) {
        const CliRun r = indicator(request);
        EXPECT_EQ(r.status, 0) << request << ": " << r.err;
        EXPECT_NE(r.out.find("\"values\": ["), std::string::npos) << request;
    }
}

TEST_F(IndicatorCommand, MalformedIndicatorsAreUsageErrors) {
    // Missing, extra, lowercase, out-of-range and unknown parts. Each must give status 2, no
    // stdout and the list of accepted forms.
    const char* requests[] = {"", "SMA", "SMA:5", "SMA:5:X", "SMA:1:C", "SMA:5:C:1", "sma:5:C", "RSI:abc", "RSI:-3",
                           "STOCH:0:1", "MACD:1", "SAR:0:0.2", "SAR:a:b", "NUMBER:1.5", "PRICE:V", "BOLL:20"};
    for (const char* request : requests) {
        const CliRun r = indicator(request);
        EXPECT_EQ(r.status, 2) << "'" << request << "'";
        EXPECT_TRUE(r.out.empty()) << request;
        EXPECT_NE(r.err.find("the accepted forms are SMA:P:F, EMA:P:F"), std::string::npos) << request << ": " << r.err;
    }
}

TEST_F(IndicatorCommand, UnknownSymbolIsARunError) {
    const CliRun r = run("indicator --data '" + dir.file("ms") + "' --symbol NONE --indicator MACD");
    // Status 1 is a run error, unlike the usage error 2 of a bad request; the message names the
    // symbol.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("NONE"), std::string::npos) << r.err;
}
