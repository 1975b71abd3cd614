// Many searches at once: the symbols of a folder, a results folder of one JSON document and one
// report per security, runs that share no file, GNU parallel over the sample data, and the
// summary table of a results folder.
#include "CliRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sys/wait.h>

using testing_support::CliRun;
using testing_support::readFile;
using testing_support::runCli;
using testing_support::sample;
using testing_support::sampleDir;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// One year, 10 programs, 2 generations: a second or two per security.
const std::string quickOptions =
    "--start 2012-01-01 --end 2012-12-31 --set Seed=1 --set PopulationSize=10 --set NumberOfGenerations=2 --quiet";

// True when part occurs anywhere in text; an empty part always matches.
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The files a run may leave in its home folder besides the ones it was asked for.
void expectNoSharedFiles(const TempDir& home) {
    // Both paths are checked under the run's home folder; a run that creates either one fails the
    // test.
    EXPECT_FALSE(std::filesystem::exists(home.file("Pellandine/Quorvex/quorvex.log")));
    EXPECT_FALSE(std::filesystem::exists(home.file(".config/Pellandine/Quorvex/settings.ini")));
}

// A search document as search --json writes it, cut to what summary reads.
std::string document(const std::string& symbol, const std::string& name, const std::string& best) {
    // The name and best are inserted as given, so the caller escapes quotes in a name itself, and
    // best may be the literal null.
    return "{\"seed\": 1, \"symbol\": \"" + symbol + "\", \"name\": \"" + name +
           "\", \"start\": \"2012-01-03\", \"end\": \"2012-12-31\", \"lastImprovement\": 1, \"generations\": [], "
           "\"best\": " + best + ", \"evaluations\": 20, \"elapsedSeconds\": 0.5}\n";
}

std::string best(const std::string& fitness, const std::string& profit, int longTrades, int shortTrades,
                 const std::string& extra = "") {
    // extra follows the closing brace of best, so in a document it becomes a sibling key of
    // "best", as the outOfSample case uses.
    return "{\"fitness\": " + fitness + ", \"english\": [], \"metastock\": [], \"stats\": {\"netProfit\": " + profit +
           ", \"longTrades\": " + std::to_string(longTrades) + ", \"shortTrades\": " + std::to_string(shortTrades) +
           "}, \"cautions\": \"\", \"trades\": [], \"equity\": []}" + extra;
}

} // namespace

// Each security is printed once, in the order the data folder yields them.
TEST(BatchCli, ListSymbolsNamesEachSecurityOnce) {
    TempDir home;
    const CliRun r = runCli(home, "list --data " + sample + " --symbols");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "GE\nAAPL\n");
    // The path is quoted so it stays one shell word; an unreadable folder gives status 1, empty
    // output and the message on standard error.
    const CliRun missing = runCli(home, "list --data '" + home.file("nowhere") + "' --symbols");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_TRUE(has(missing.err, "no securities could be read in " + home.file("nowhere"))) << missing.err;
}

TEST(BatchCli, ResultsFolderHoldsOneDocumentAndOneReportPerSecurity) {
    TempDir home;
    // The folder name has a blank, so the quoting of --results-dir is tested as well.
    const std::string results = home.file("results/run 1");
    for (const char* symbol : {"GE", "AAPL"}) {
        const CliRun r = runCli(home, "search --data " + sample + " --symbol " + symbol + " " + quickOptions +
                                          " --results-dir '" + results + "'");
        ASSERT_EQ(r.status, 0) << symbol << "\n" << r.err;
        EXPECT_TRUE(has(r.out, "\nReport: " + results + "/" + symbol + ".htm\n")) << r.out;
        // rfind with position 0 only looks at the start, so comparing with 0 is a prefix test.
        EXPECT_EQ(readFile(results + "/" + symbol + ".json").rfind("{\"seed\": 1, \"symbol\": \"" + std::string(symbol), 0),
                  0u);
        EXPECT_EQ(readFile(results + "/" + symbol + ".htm").rfind("<!DOCTYPE HTML PUBLIC", 0), 0u);
    }
    expectNoSharedFiles(home);
    // The same documents as --json writes.
    const CliRun direct = runCli(home, "search --data " + sample + " --symbol GE " + quickOptions + " --json '" +
                                           home.file("ge.json") + "'");
    ASSERT_EQ(direct.status, 0) << direct.err;
    // Cuts from "elapsedSeconds": up to the next closing brace, so "elapsedSeconds": 0.5} becomes
    // }; run time differs between runs, and the rest must match exactly.
    const auto timeless = [](const std::string& json) {
        return std::regex_replace(json, std::regex("\"elapsedSeconds\": [^}]*"), "");
    };
    // With the same seed, the document written into the results folder equals the one --json
    // writes.
    EXPECT_EQ(timeless(readFile(results + "/GE.json")), timeless(readFile(home.file("ge.json"))));
}

TEST(BatchCli, StandardOutputTakesADocumentAndTheSummaryMakesWay) {
    TempDir home;
    const std::string search = "search --data " + sample + " --symbol GE " + quickOptions;
    // With "-" the document goes to standard output and the run's own messages move to standard
    // error.
    const CliRun json = runCli(home, search + " --json -");
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out.rfind("{\"seed\": 1, \"symbol\": \"GE\", ", 0), 0u) << json.out.substr(0, 100);
    EXPECT_EQ(json.out.back(), '\n');
    EXPECT_TRUE(has(json.err, "Quorvex search of General Electric (GE)")) << json.err;
    // "-" names standard output, not a file in the working folder.
    EXPECT_FALSE(std::filesystem::exists(home.file("-")));

    // The report can take standard output while the document goes to a file; the summary then goes
    // to standard error.
    const CliRun report = runCli(home, search + " --report - --json '" + home.file("r.json") + "'");
    ASSERT_EQ(report.status, 0) << report.err;
    EXPECT_EQ(report.out.rfind("<!DOCTYPE HTML PUBLIC", 0), 0u);
    EXPECT_TRUE(has(report.err, "Best fitness: ")) << report.err;
    EXPECT_EQ(readFile(home.file("r.json")).rfind("{\"seed\": 1, ", 0), 0u);

    // Two outputs cannot share standard output: the run fails before writing anything.
    const CliRun both = runCli(home, search + " --json - --report -");
    EXPECT_EQ(both.status, 1);
    EXPECT_TRUE(has(both.err, "--json and --report both name standard output")) << both.err;
    EXPECT_EQ(both.out, "");
}

TEST(BatchCli, SearchesAtTheSameTimeShareNoFile) {
    TempDir home;
    // Three searches at once in one home, as on one user's machine: two into one results folder,
    // a third writing its own document; each run's standard streams and status go to files of its own.
    const std::string results = home.file("results");
    // Each pass appends one background subshell; its stdout, stderr and exit status go to out, err
    // and status files numbered 1 to 3.
    std::string script;
    int n = 0;
    for (const std::string& outputs : {"--symbol GE --results-dir '" + results + "'",
                                       "--symbol AAPL --results-dir '" + results + "'",
                                       "--symbol GE --json '" + home.file("ge.json") + "'"}) {
        const std::string run = std::to_string(++n);
        // QV_CLI_PATH is a string literal, so it joins the adjacent literals at compile time.
        script += "('" QV_CLI_PATH "' search --data " + sample + " " + outputs + " " + quickOptions + " >'" +
                  home.file("out" + run) + "' 2>'" + home.file("err" + run) + "'; echo $? >'" +
                  home.file("status" + run) + "') & ";
    }
    // The script finishes only once all three background runs have.
    script += "wait";
    const std::string cmd = "HOME='" + home.path() + "' XDG_CONFIG_HOME='" + home.path() + "/.config' sh -c \"" +
                            std::regex_replace(script, std::regex("[\"$]"), "\\$&") + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (int run = 1; run <= n; ++run)
        EXPECT_EQ(readFile(home.file("status" + std::to_string(run))), "0\n")
            << readFile(home.file("err" + std::to_string(run)));
    expectNoSharedFiles(home);
    const auto timeless = [](const std::string& json) {
        return std::regex_replace(json, std::regex("\"elapsedSeconds\": [^}]*"), "");
    };
    // The GE run into the shared folder and the GE run into ge.json give the same document apart
    // from timing.
    EXPECT_EQ(timeless(readFile(results + "/GE.json")), timeless(readFile(home.file("ge.json"))));
    EXPECT_TRUE(has(readFile(results + "/AAPL.json"), "\"symbol\": \"AAPL\""));
    // Two securities, each with a document and a report, and no other file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(results), std::filesystem::directory_iterator()), 4);
}

TEST(BatchCli, GnuParallelSearchesEverySecurityOfTheSampleData) {
    TempDir home;
    const std::string cli = "'" QV_CLI_PATH "'";
    // The README's one-liner, with a short search (-q: the data folder's name has a blank).
    const std::string batch = "cd '" + home.path() + "' && mkdir -p results && " + cli + " list --data " + sample +
                              " --symbols | parallel -q " + cli + " search --data " + sample +
                              " --symbol {} --results-dir results " + quickOptions;
    const std::string cmd = "HOME='" + home.path() + "' XDG_CONFIG_HOME='" + home.path() + "/.config' sh -c \"" +
                            std::regex_replace(batch, std::regex("\""), "\\\"") + "\" >'" + home.file("out") +
                            "' 2>'" + home.file("err") + "'";
    const int rc = std::system(cmd.c_str());
    // Fails if the shell was killed or any step of the pipeline ended with a non-zero status.
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << cmd << "\n" << readFile(home.file("err"));
    for (const char* file : {"results/GE.json", "results/GE.htm", "results/AAPL.json", "results/AAPL.htm"})
        EXPECT_TRUE(std::filesystem::is_regular_file(home.file(file))) << file;
    expectNoSharedFiles(home);

    // The table of the folder the batch filled, as CSV, sorted by symbol.
    const CliRun table = runCli(home, "summary '" + home.file("results") + "' --csv --sort symbol");
    ASSERT_EQ(table.status, 0) << table.err;
    // Figures differ with the data, so only their shape is matched; the whole output must match,
    // header and both rows in symbol order.
    EXPECT_TRUE(std::regex_match(table.out, std::regex("symbol,name,fitness,netProfit,trades\n"
                                                       "AAPL,Apple Inc\\.,[-0-9.e+]+,[-0-9.e+]+,[0-9]+\n"
                                                       "GE,General Electric,[-0-9.e+]+,[-0-9.e+]+,[0-9]+\n")))
        << table.out;
}

TEST(BatchCli, SummarySortsByTheChosenColumn) {
    TempDir home;
    const std::string dir = home.file("results");
    writeFile(dir + "/A.json", document("A", "Alpha", best("100.5", "2500", 3, 1)));
    // The C++ text is Beta, \"the\" second, so the JSON name is Beta, "the" second.
    writeFile(dir + "/B.json", document("B", "Beta, \\\"the\\\" second", best("197333000.456", "-1234.5", 0, 0)));
    writeFile(dir + "/C.json", document("C", "Gamma", best("-7", "1000000", 10, 2)));
    // Halted before the initial population was complete: no best, so it sorts last.
    writeFile(dir + "/D.json", document("D", "Delta", "null"));
    // A file that is not JSON, which summary passes over.
    writeFile(dir + "/notes.txt", "not a document");
    struct Case { std::string sort; std::string order; };
    // By fitness, highest first: B 197333000.456, A 100.5, C -7 gives BAC. By profit, C 1000000, A
    // 2500, B -1234.5 gives CAB. By trades, C 12, A 4, B 0 gives CAB.
    const Case cases[] = {
        {"", "BAC"}, {"--sort fitness", "BAC"}, {"--sort profit", "CAB"}, {"--sort trades", "CAB"},
        {"--sort symbol", "ABCD"}, {"--sort oos", "ABCD"}, // no out-of-sample figures: by symbol
    };
    for (const auto& c : cases) {
        const CliRun r = runCli(home, "summary '" + dir + "' --csv " + c.sort);
        ASSERT_EQ(r.status, 0) << c.sort << "\n" << r.err;
        std::string order;
        // Takes the first character of each line after the header, stopping at the final newline:
        // the symbols in table order.
        for (std::size_t at = r.out.find('\n'); at + 1 < r.out.size(); at = r.out.find('\n', at + 1))
            order += r.out[at + 1];
        // D, which has no best, ends every order; by symbol it is already last.
        EXPECT_EQ(order, c.order == "ABCD" ? c.order : c.order + "D") << c.sort << "\n" << r.out;
    }
    // CSV: the numbers as the documents hold them, a name with a comma or quote quoted.
    const CliRun csv = runCli(home, "summary '" + dir + "' --csv --sort symbol");
    // Trades is long plus short: A 3+1=4, C 10+2=12; D's missing figures are empty fields, and B's
    // inner quotes are doubled inside quotes.
    EXPECT_EQ(csv.out, "symbol,name,fitness,netProfit,trades\n"
                       "A,Alpha,100.5,2500,4\n"
                       "B,\"Beta, \"\"the\"\" second\",197333000.456,-1234.5,0\n"
                       "C,Gamma,-7,1000000,12\n"
                       "D,Delta,,,\n");
    // Text: money as money, grouped as the locale groups; missing figures as "-".
    const CliRun text = runCli(home, "summary '" + dir + "' --sort symbol", "LC_ALL=en_US.UTF-8");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, "Symbol  Name                       Fitness     Net profit  Trades\n"
                        "A       Alpha                       100.50      $2,500.00       4\n"
                        "B       Beta, \"the\" second  197,333,000.46     -$1,234.50       0\n"
                        "C       Gamma                        -7.00  $1,000,000.00      12\n"
                        "D       Delta                            -              -       -\n");

    // An out-of-sample profit where a document carries one; a file that is not a search
    // document is named and fails the run after the table.
    writeFile(dir + "/E.json", document("E", "Epsilon", best("1", "5", 1, 0) + ", \"outOfSample\": {\"stats\": "
                                                                                "{\"netProfit\": 99.25}}"));
    writeFile(dir + "/broken.json", "{\"symbol\": ");
    writeFile(dir + "/other.json", "{\"result\": 2, \"records\": []}");
    const CliRun oos = runCli(home, "summary '" + dir + "' --csv --sort oos");
    // The table is still written, but the two bad .json files make the run fail.
    EXPECT_EQ(oos.status, 1);
    // The end of the second line is the first newline after the first one: the header and the top
    // row.
    EXPECT_EQ(oos.out.substr(0, oos.out.find('\n', oos.out.find('\n') + 1)),
              "symbol,name,fitness,netProfit,trades,outOfSampleProfit\nE,Epsilon,1,5,1,99.25");
    EXPECT_TRUE(has(oos.err, dir + "/broken.json: ")) << oos.err;
    EXPECT_TRUE(has(oos.err, dir + "/other.json: not a search document")) << oos.err;
    // Only .json files are read, so notes.txt is neither read nor named.
    EXPECT_FALSE(has(oos.err, "notes.txt"));

    // A results folder that cannot be read fails the run with a message naming it.
    const CliRun none = runCli(home, "summary '" + home.file("nowhere") + "'");
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(has(none.err, "cannot read the results folder " + home.file("nowhere"))) << none.err;
}

TEST(BatchCli, LoadInUsePrintsOnlyTheBarsInUse) {
    TempDir home;
    // The same start date with and without --in-use: the full dump holds every bar, the other only
    // those the search would use.
    const CliRun all = runCli(home, "load --data " + sample + " --symbol GE --start 2023-03-18");
    const CliRun inUse = runCli(home, "load --data " + sample + " --symbol GE --start 2023-03-18 --in-use");
    ASSERT_EQ(inUse.status, 0) << inUse.err;
    const auto bars = [](const std::string& json) {
        int n = 0;
        // Counts bar objects by their opening text.
        for (auto at = json.find("{\"date\": "); at != std::string::npos; at = json.find("{\"date\": ", at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(bars(all.out), 15413);
    EXPECT_EQ(bars(inUse.out), 5);
    // Indexes 15408 to 15412 inclusive are the five bars, and the first is the first trading day
    // after the start date.
    EXPECT_TRUE(has(inUse.out, "\"dataStartIndex\": 15408, \"dataEndIndex\": 15412, \"bars\": [{\"date\": \"2023-03-20\""))
        << inUse.out.substr(0, 300);
}

TEST(BatchCli, ProgressLineCountsGenerationsAndTimeLeft) {
    TempDir home;
    // script(1) gives the program a terminal, so it draws its progress line.
    const std::string search = "'" QV_CLI_PATH "' search --data " + sample +
                               " --symbol GE --start 2012-01-01 --end 2012-12-31 --set Seed=1 --set "
                               "PopulationSize=10 --set NumberOfGenerations=3";
    // script runs the search with a terminal; -q hides script's own messages, -e passes on the
    // search's status, and /dev/null discards the typescript.
    const std::string cmd = "HOME='" + home.path() + "' XDG_CONFIG_HOME='" + home.path() +
                            "/.config' LC_ALL=en_US.UTF-8 script -qec \"" + search + "\" /dev/null >'" +
                            home.file("out") + "' 2>&1 </dev/null";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << readFile(home.file("out"));
    const std::string out = readFile(home.file("out"));
    EXPECT_TRUE(has(out, "generation 0 of 2  best ")) << out;
    // Best fitness with grouping and two decimals, a rate, then time taken and an upper bound on
    // time left, each under a minute.
    EXPECT_TRUE(std::regex_search(out, std::regex("generation 1 of 2  best -?[0-9,]+\\.[0-9]{2}  [0-9]+ "
                                                  "evaluations/s  00:00:[0-9]{2} taken  at most 00:00:[0-9]{2} left")))
        << out;
}
