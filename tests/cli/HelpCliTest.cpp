// quorvex-cli's help as a new user meets it: --help on every command, short usage errors, and
// documents (manual page, README) that hold every command, option and setting.
#include "CliRun.h"

#include "genprog/SettingRanges.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

using testing_support::CliRun;
using testing_support::readFile;
using testing_support::runCli;
using testing_support::sample;
using testing_support::TempDir;

namespace {

// The command names the overview lists.
std::vector<std::string> commandNames(const std::string& overview) {
    std::vector<std::string> names;
    std::istringstream in(overview.substr(overview.find("\nCommands:\n") + 11));
    for (std::string line; std::getline(in, line) && line.rfind("  ", 0) == 0;)
        names.push_back(line.substr(2, line.find(' ', 2) - 2));
    return names;
}

// The long options a command's help lists ("--data" ...).
std::vector<std::string> optionNames(const std::string& help) {
    std::vector<std::string> names;
    const std::regex option("\n  (?:-h, )?(--[a-z-]+)");
    for (std::sregex_iterator it(help.begin(), help.end(), option), end; it != end; ++it) names.push_back((*it)[1]);
    return names;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST(HelpCli, EveryCommandHasItsHelp) {
    TempDir home;
    const CliRun overview = runCli(home, "--help");
    ASSERT_EQ(overview.status, 0);
    const auto names = commandNames(overview.out);
    ASSERT_GE(names.size(), 9u) << overview.out;
    EXPECT_TRUE(has(overview.out, "Sample data: " QV_SOURCE_DIR "/data/Sample Data\n")) << overview.out;
    for (const auto& name : names) {
        const CliRun help = runCli(home, name + " --help");
        EXPECT_EQ(help.status, 0) << name << "\n" << help.err;
        EXPECT_EQ(help.out.rfind("Usage: quorvex-cli " + name, 0), 0u) << help.out;
        EXPECT_EQ(help.err, "") << name;
        for (const char* part : {"\nOptions:\n", "\n  -h, --help ", "\nExample:\n\n  "})
            EXPECT_TRUE(has(help.out, part)) << name << " " << part;
        EXPECT_TRUE(std::regex_search(help.out.substr(help.out.find("\nExample:\n")),
                                      std::regex("\n  quorvex-cli " + name + "[ \n]")))
            << help.out;
        // -h, help COMMAND, and --help after other options, even wrong ones, say the same.
        EXPECT_EQ(runCli(home, name + " -h").out, help.out) << name;
        EXPECT_EQ(runCli(home, "help " + name).out, help.out) << name;
        for (const char* before : {" --data nowhere --help", " --bogus -h", " --data --help"}) {
            const CliRun late = runCli(home, name + before);
            EXPECT_EQ(late.status, 0) << name << before << late.err;
            EXPECT_EQ(late.out, help.out) << name << before;
        }
    }
}

TEST(HelpCli, UsageErrorsAreShortAndPointToTheHelp) {
    TempDir home;
    struct Case { std::string args, message, usage; };
    const Case cases[] = {
        {"list --bogus", "quorvex-cli list: unknown option '--bogus'", "list --data DIR"},
        {"list -x", "quorvex-cli list: unknown option '-x'", "list --data DIR"},
        {"list --data", "quorvex-cli list: option '--data' needs a value DIR", "list --data DIR"},
        {"load --data --symbol GE", "quorvex-cli load: option '--data' needs a value DIR", "load --data DIR"},
        {"list --symbols=yes", "quorvex-cli list: option '--symbols' takes no value", "list --data DIR"},
        {"load --data " + sample, "quorvex-cli load: missing --symbol", "load --data DIR --symbol SYM"},
        {"search --data " + sample + " --symbol GE extra", "quorvex-cli search: unexpected argument 'extra'",
         "search --data DIR --symbol SYM [OPTION...]"},
        {"search --data " + sample + " --symbol GE --set stockSym=AAPL",
         "quorvex-cli search: --set stockSym: --symbol chooses it, not --set", "search --data DIR"},
        {"load --data " + sample + " --symbol GE --set pathToStock=/tmp",
         "quorvex-cli load: --set pathToStock: --data chooses it, not --set", "load --data DIR"},
        {"summary", "quorvex-cli summary: missing the results folder DIR", "summary DIR [--sort COLUMN] [--csv]"},
        {"summary a b", "quorvex-cli summary: unexpected argument 'b'", "summary DIR"},
        {"summary " + home.path() + " --sort name", "--sort takes symbol, fitness, profit, trades or oos, not 'name'",
         "summary DIR"},
        {"help nothing", "quorvex-cli help: no command or topic 'nothing'", "help [COMMAND | TOPIC]"},
        {"search --data " + sample + " --symbol GE --log -", "--log needs a file name", "search --data DIR"},
    };
    for (const auto& c : cases) {
        const CliRun r = runCli(home, c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.args;
        const std::string command = c.args.substr(0, c.args.find(' '));
        EXPECT_TRUE(has(r.err, c.message)) << c.args << "\n" << r.err;
        EXPECT_TRUE(has(r.err, "\nUsage: quorvex-cli " + c.usage)) << c.args << "\n" << r.err;
        EXPECT_TRUE(has(r.err, "\nTry 'quorvex-cli " + command + " --help'.\n")) << r.err;
        EXPECT_LT(r.err.size(), 400u) << c.args << "\n" << r.err; // a few lines, not the manual
    }
    for (const std::string args : {"", "bogus"}) {
        const CliRun r = runCli(home, args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_TRUE(has(r.err, "Usage: quorvex-cli COMMAND [OPTION...]\nCommands: list, load, ")) << r.err;
        EXPECT_TRUE(has(r.err, "\nTry 'quorvex-cli --help'.\n")) << r.err;
        EXPECT_LT(r.err.size(), 300u) << r.err;
    }
}

TEST(HelpCli, SettingsHelpComesFromTheEngineTables) {
    TempDir home;
    const CliRun text = runCli(home, "help settings");
    ASSERT_EQ(text.status, 0) << text.err;
    const CliRun search = runCli(home, "search --help");
    for (const auto& range : genprg::settingRanges()) {
        const std::string name = range.name;
        const bool chosenByAnOption =
            name == "pathToStock" || name == "stockSym" || name == "timeFrame" || name == "dataFileName" || name == "LogFile";
        EXPECT_EQ(has(text.out, "\n  " + name + " "), !chosenByAnOption) << name;
        EXPECT_EQ(std::regex_search(search.out, std::regex("[ :,\n]" + name + "[,.]")), !chosenByAnOption) << name;
    }
    for (const char* row : {"\n  PopulationSize         700      2 to 100000\n      selection needs two programs",
                            "\n  NumberOfGenerations    500      1 to 1000000\n",
                            "\n  commFeeEnabled         1        0 or 1\n",
                            "\n  openBalIndx            3        any\n      the opening balance: 0 is 1000, 1 is 2000, "})
        EXPECT_TRUE(has(text.out, row)) << row << "\n" << text.out;
}

TEST(HelpCli, TheManualAndTheReadmeHoldEveryCommandAndOption) {
    TempDir home;
    const CliRun man = runCli(home, "help --man");
    ASSERT_EQ(man.status, 0) << man.err;
    EXPECT_EQ(man.out.rfind(".TH QUORVEX\\-CLI 1 ", 0), 0u);
    const CliRun markdown = runCli(home, "help --markdown");
    ASSERT_EQ(markdown.status, 0) << markdown.err;
    const auto roff = [](std::string text) { return std::regex_replace(text, std::regex("-"), "\\-"); };
    for (const auto& name : commandNames(runCli(home, "--help").out)) {
        EXPECT_TRUE(has(man.out, "\n.SS " + name + "\n")) << name;
        EXPECT_TRUE(has("\n" + markdown.out, "\n### quorvex-cli " + name + "\n")) << name;
        for (const auto& option : optionNames(runCli(home, name + " --help").out)) {
            EXPECT_TRUE(has(man.out, "\\fB" + roff(option) + "\\fR")) << name << " " << option;
            EXPECT_TRUE(has(markdown.out, "`" + option) || has(markdown.out, "`-h, " + option)) << name << " " << option;
        }
    }
    for (const char* section : {"\n.SH SETTINGS\n", "\n.SH \"EXIT STATUS\"\n", "\n.SH \"FILES\"\n",
                                "\n.SH \"MANY SEARCHES\"\n"})
        EXPECT_TRUE(has(man.out, section)) << section;
    // Documents read the same on every machine: the installed sample data, not this tree's.
    EXPECT_FALSE(has(man.out, QV_SOURCE_DIR));
    EXPECT_TRUE(has(markdown.out, "\"/usr/share/quorvex/Sample Data\""));

    // The README's part on the command line is this text, made by scripts/update-docs.
    const std::string readme = readFile(QV_SOURCE_DIR "/README.md");
    const std::string begin = "<!-- Made by scripts/update-docs from quorvex-cli help --markdown: do not edit. -->\n";
    const std::string end = "<!-- End of the text made by scripts/update-docs. -->\n";
    const auto from = readme.find(begin), to = readme.find(end);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    EXPECT_TRUE(readme.substr(from + begin.size(), to - from - begin.size()) == "\n" + markdown.out + "\n")
        << "README.md is out of date: run scripts/update-docs";
}
