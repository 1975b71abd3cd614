// quorvex-cli replay over a small MetaStock directory written for the test.
#include "data/MetaStockWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// Outcome of one CLI run: status is the exit code when the child exited normally and -1 otherwise,
// such as after a signal; out and err are the whole texts the run wrote to the redirected stdout
// and stderr files.
struct CliResult {
    int status;
    std::string out;
    std::string err;
};

// Six daily bars from 2009-01-01: opens 10, 11, ... 15, closes half a point above.
struct ReplayCli {
    // Bar i has high 11 + i, low 9.5 + i and volume 1000, so bar 2 opens at 12 and closes at 12.5.
    // The security goes into this fixture's own data directory, so no two tests share data.
    ReplayCli() {
        std::vector<qvdata::CsvBar> bars;
        boost::gregorian::date d(2009, 1, 1);
        // Date and index step together, one calendar day per bar with no weekend skipped, so the
        // bars run from 2009-01-01 to 2009-01-06.
        for (int i = 0; i < 6; ++i, d += boost::gregorian::days(1))
            bars.push_back({d, 10.0 + i, 11.0 + i, 9.5 + i, 10.5 + i, 1000.0});
        qvdata::addSecurity(dataDir(), {"TST", "Test Security", 6, std::nullopt}, bars);
    }
    std::string dataDir() const { return dir.file("data"); }

    // Runs replay with the settings that make the figures simple, in a home of its own.
    CliResult replay(const std::vector<std::string>& signalLines, const std::string& extra = {}) {
        std::string text;
        // Each vector element becomes one line ending in a newline, so the CLI counts exactly
        // signalLines.size() lines.
        for (const auto& l : signalLines) text += l + "\n";
        writeFile(dir.file("signals.txt"), text);
        // Commission fee, commission percent and interest are off, so equity moves only with
        // price, and the tests below expect an opening equity of 10000. extra is appended unquoted
        // and last, so it can carry several options placed after these settings.
        return run("replay --data '" + dataDir() + "' --symbol TST --signals '" + dir.file("signals.txt") +
                   "' --set commFeeEnabled=0 --set commPrcntEnabled=0 --set annualInt=0 --set openBalIndx=3 " + extra);
    }
    CliResult run(const std::string& args) {
        // HOME and XDG_CONFIG_HOME point into the temporary directory, so the CLI reads and writes
        // no user settings outside it. Paths are single-quoted for the shell, and every run
        // overwrites out and err.
        const std::string command = "env HOME='" + dir.path() + "' XDG_CONFIG_HOME='" + dir.file("config") + "' '" +
                                    QV_CLI_PATH + "' " + args + " >'" + dir.file("out") + "' 2>'" + dir.file("err") + "'";
        // std::system returns a wait status, which WIFEXITED and WEXITSTATUS turn into the exit
        // code; the outputs are read only after the child has finished.
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(dir.file("out")), readFile(dir.file("err"))};
    }

    TempDir dir;
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST(ReplayCli, LongTradeThroughTheWholeChain) {
    ReplayCli cli;
    // Enter long on bar 1: filled at bar 2's open (12), 833 shares with 4 unspent; closed at the
    // last bar's open (15): 12495 + 4.
    const auto r = cli.replay({"010000", "000000"}, "--set TradesAllowed=1 --length 2");
    ASSERT_EQ(r.status, 0) << r.err;
    // The run opens out of the market on bar 0, at its open of 10 with equity 10000, before any
    // signal fills.
    EXPECT_TRUE(has(r.out, "{\"conflictRatio\": 0, \"transactions\": [{\"date\": \"2009-01-01\", \"order\": 6, "
                           "\"description\": \"EnterOut\", \"quantity\": 0, \"price\": 10, \"fee\": 0, \"equity\": 10000}"))
        << r.out;
    EXPECT_TRUE(has(r.out, "{\"date\": \"2009-01-03\", \"order\": 0, \"description\": \"Enter Long order\", "
                           "\"quantity\": 833, \"price\": 12, \"fee\": 0, \"equity\": 10000}"))
        << r.out;
    EXPECT_TRUE(has(r.out, "{\"date\": \"2009-01-06\", \"order\": 1, \"description\": \"Close Account\", "
                           "\"quantity\": 833, \"price\": 15, \"fee\": 0, \"equity\": 12499}]"))
        << r.out;
    // Net profit is 12499 - 10000 = 2499, and 2499 on the opening 10000 is the total return of
    // about 25 percent.
    EXPECT_TRUE(has(r.out, "\"stats\": {\"netProfit\": 2499, \"profitFromTrades\": 2499, \"alternateProfit\": 0, "
                           "\"maxDrawdown\": 0, \"maxDrawdownDate\": null, \"longTrades\": 1, \"shortTrades\": 0, "
                           "\"winningLong\": 1, \"losingLong\": 0, \"winningShort\": 0, \"losingShort\": 0, "
                           "\"maxConsecutiveLosses\": 0, \"totalTradeProfits\": 2499, \"totalTradeLosses\": 0, "
                           "\"timeInMarket\": 3, \"totalFees\": 0, \"standardDeviation\": 0, \"downsideDeviation\": 0, "
                           "\"totalReturn\": 25, "))
        << r.out;
    // Standard and downside deviation are both 0, and the ratios are written as the quoted string
    // "inf" rather than as a number.
    EXPECT_TRUE(has(r.out, "\"downsideRatio\": \"inf\", \"riskRatio\": \"inf\"}, \"cautions\": \"\", "));
    // The trades table starts with the Out stretch from the first bar to the fill, with 0.00
    // profit, and then lists the long trade; money is shown with two decimals.
    EXPECT_TRUE(has(r.out, "\"trades\": [[\"Out\", \"January 01, 2009\", \"January 03, 2009\", \"0.00\", \"ExitOut\", "
                           "\"10000.00\"], [\"Long\", \"January 03, 2009\", \"January 06, 2009\", \"2499.00\", "
                           "\"Close Account\", \"12499.00\"]]"))
        << r.out;
    // bar records at the price held: 12 at the fill, then the closes 12.5, 13.5, 14.5
    EXPECT_TRUE(has(r.out, "\"equity\": [10000, 10000, 10000, 10416.5, 11249.5, 12082.5]")) << r.out;
    // 2499 less the parsimony 10000 x 2 x 0.01
    EXPECT_TRUE(has(r.out, "\"fitness\": {\"fitness\": 2299, \"netProfit\": 2499, \"drawdown\": 0, \"parsimony\": 200, "
                           "\"sigConflict\": 0, \"maxLose\": 0, \"standardDev\": 0}}\n"))
        << r.out;
}

// TradesAllowed=0 takes four lines: enter long, exit long, enter short and exit short. The range
// 2009-01-02 to 2009-01-05 makes each line four characters.
TEST(ReplayCli, RangeAndConflicts) {
    ReplayCli cli;
    // Bars 2009-01-02 .. 2009-01-05 in use; both entries on bar 0 and 1 of four: 2 of 16.
    const auto r = cli.replay({"1100", "0000", "1100", "0000"}, "--set TradesAllowed=0 --start 2009-01-02 --end 2009-01-05");
    ASSERT_EQ(r.status, 0) << r.err;
    // The first transaction is dated 2009-01-02, the --start date, not the security's first bar.
    // The long fill buys 769 shares, since 10000 / 13 is 769.2, and 769 x 13 = 9997 leaves 3
    // unspent.
    EXPECT_TRUE(has(r.out, "{\"conflictRatio\": 0.125, \"transactions\": [{\"date\": \"2009-01-02\", \"order\": 6, "))
        << r.out;
    // long wins over short: 11 -> filled at bar 2 (13), closed at 14 on 2009-01-05
    EXPECT_TRUE(has(r.out, "\"order\": 0, \"description\": \"Enter Long order\", \"quantity\": 769, \"price\": 13,"))
        << r.out;
}

// Each case gets a fresh fixture and expects exit status 2, the named message on stderr and
// nothing on stdout.
TEST(ReplayCli, BadSignalFilesAreRefusedNamingTheLine) {
    struct Case { const char* name; std::vector<std::string> lines; std::string set; std::string message; };
    // Characters are counted from 1 and only the first bad one is named: '2' is the fourth of
    // "0002x0", and the 'x' after it goes unreported. With --start 2009-01-03 four bars remain, so
    // the six-character second line fails while the four-character first line passes. Each "\r"
    // comes just before the newline and is read as part of the line end, so seven zeros count as 7
    // characters.
    const Case cases[] = {
        {"character", {"010000", "0002x0"}, "--set TradesAllowed=1",
         ", line 2, character 4: only 0 and 1 may stand for a bar, not '2'"},
        {"too many lines", {"010000", "000000", "000000"}, "--set TradesAllowed=2",
         ", line 3 is more than needed: the file has 3 lines; TradesAllowed 2 takes 2 lines (enter short, exit short)"},
        {"too few lines", {"010000", "000000"}, "--set TradesAllowed=0",
         ", line 3 is missing: the file has 2 lines; TradesAllowed 0 takes 4 lines (enter long, exit long, enter "
         "short, exit short)"},
        {"short line", {"010000", "00000"}, "--set TradesAllowed=1",
         ", line 2 has 5 characters; the range in use has 6 bars"},
        {"long line for the range", {"0100", "000000"}, "--set TradesAllowed=1 --start 2009-01-03",
         ", line 2 has 6 characters; the range in use has 4 bars"},
        {"carriage returns are line ends", {"010000\r", "0000000\r"}, "--set TradesAllowed=1",
         ", line 2 has 7 characters; the range in use has 6 bars"},
        {"no TradesAllowed fits", {"010000", "000000"}, "--set TradesAllowed=3", "TradesAllowed is 3: 0, 1 or 2"},
    };
    for (const auto& c : cases) {
        ReplayCli cli;
        const auto r = cli.replay(c.lines, c.set);
        EXPECT_EQ(r.status, 2) << c.name << "\n" << r.err;
        EXPECT_TRUE(has(r.err, c.message)) << c.name << "\n" << r.err;
        EXPECT_TRUE(r.out.empty()) << c.name;
    }
}

// Status 2 marks faults found in the arguments; status 1 marks failures met while running, such as
// an unreadable file or an unknown symbol. One fixture serves every case, since each run
// overwrites out and err.
TEST(ReplayCli, UsageAndRunFailures) {
    struct Case { const char* name; std::string args; int status; std::string message; };
    ReplayCli cli;
    // The file has two six-character lines, matching TradesAllowed=1 and the six bars of TST.
    writeFile(cli.dir.file("ok.txt"), "010000\n000000\n");
    const std::string base = "replay --data '" + cli.dataDir() + "' --symbol TST ";
    const std::string ok = "--signals '" + cli.dir.file("ok.txt") + "' --set TradesAllowed=1 ";
    const Case cases[] = {
        {"no signals option", base, 2, "missing --signals"},
        {"bad length", base + ok + "--length x", 2, "--length needs a whole number of nodes, got 'x'"},
        {"bad setting value", base + ok + "--set annualInt=lots", 2, "--set annualInt needs a number, got 'lots'"},
        {"unreadable signals", base + "--signals '" + cli.dir.file("none.txt") + "'", 1, "cannot read the signals file"},
        {"unknown symbol", "replay --data '" + cli.dataDir() + "' --symbol XYZ " + ok, 1, "no security with the symbol 'XYZ'"},
    };
    for (const auto& c : cases) {
        const auto r = cli.run(c.args);
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.err;
        EXPECT_TRUE(has(r.err, c.message)) << c.name << "\n" << r.err;
        EXPECT_TRUE(r.out.empty()) << c.name;
    }
}

// --set takes both configuration variables, such as Seed and LogLevel, and user settings, such as
// TradesAllowed. The log lists Seed as a configuration variable but has no TradesAllowed line.
TEST(ReplayCli, SettingsAreNotConfigurationVariables) {
    ReplayCli cli;
    const auto r = cli.replay({"010000", "000000"}, "--set TradesAllowed=1 --set LogLevel=1000 --set Seed=5 --log '" +
                                                        cli.dir.file("replay.log") + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string log = readFile(cli.dir.file("replay.log"));
    EXPECT_TRUE(has(log, "Seed = 5\n")) << log;
    EXPECT_FALSE(has(log, "TradesAllowed = ")) << log;
}
