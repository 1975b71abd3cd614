/*
 * Checks the configuration store and the data conversion helpers. Each test builds a TestEngine or
 * an app::Services over a temporary folder, reads values back through config(), and searches the
 * log text for the messages the store writes. The store starts from a table of 37 defaults and
 * reads the program folder's configuration file, then an added file over it. It logs missing
 * files, folders it cannot create and files that add new names, and at a low enough LogLevel it
 * ends the log with a dump of every variable. The DataUtility cases pin the exact text of the
 * parsers, formatters and locale-dependent amount functions.
 */
#include "app/QvConfigMgr.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

using testing_support::TestEngine;

namespace {
// The dump's lines between "Configuration variables:" and the end of the log.
std::vector<std::string> dumpLines(const std::string& log) {
    std::vector<std::string> lines;
    auto pos = log.find("Configuration variables:\n");
    // With no dump in the log the result is empty, so the callers' size and position checks fail
    // instead of reading garbage.
    if (pos == std::string::npos) return lines;
    // The header "Configuration variables:\n" is 25 characters long, so reading starts on the
    // first dump line; lines without " = " are skipped, which drops any other log text.
    std::istringstream in(log.substr(pos + 25));
    for (std::string line; std::getline(in, line);)
        if (line.find(" = ") != std::string::npos) lines.push_back(line);
    return lines;
}
} // namespace

TEST(ConfigStore, DefaultsTableWithoutAFile) {
    // The LogLevel override of 1000 is low enough for the dump to be written; at the default level
    // the logging tests show it is left out.
    TestEngine engine({}, false, {{"LogLevel", "1000"}});
    auto& config = engine.svc().config();
    // With no file to read, the table holds only the built-in defaults.
    EXPECT_EQ(config.variables().size(), 37u);
    EXPECT_EQ(config.value("PopulationSize"), "700");
    EXPECT_EQ(config.value("CreationPercent"), "5.0");
    // The default log path is built from the engine's documents folder plus the Pellandine/Quorvex
    // subfolders.
    EXPECT_EQ(config.value("LogFile"), engine.dir.path() + "/docs/Pellandine/Quorvex/quorvex.log");
    const std::string log = engine.logText();
    EXPECT_NE(log.find("File " + engine.dir.file("quorvex.ini") + " cannot be opened.\n"), std::string::npos);
    const auto lines = dumpLines(log);
    ASSERT_EQ(lines.size(), 37u);
    // The first and last dump lines show the dump is ordered by name.
    EXPECT_EQ(lines.front(), "CloseTrades = 1");
    EXPECT_EQ(lines.back(), "WriteLog = 1");
}

TEST(ConfigStore, FileLineRules) {
    const std::string file =
        "# PopulationSize 5\n"
        "   PopulationSize      900   \r\n"
        "\n"
        "   \t \n"
        "Seed\n"
        "Foo bar  baz\n"
        "MutationPercent = 7\n"
        "TreeDebug\t1\n"
        "LogLevel 1000\n";
    // The file covers each parsing rule. A '#' line is ignored, so PopulationSize is 900, not 5.
    // Leading and trailing blanks, including the '\r', are trimmed, and blank or blank-only lines
    // are skipped. A name alone gets an empty value. The value is the rest of the line after the
    // first run of blanks, with inner spaces kept. '=' is no separator, and a tab separates like a
    // space.
    TestEngine engine(file);
    auto& config = engine.svc().config();
    struct Row { const char* name; const char* value; };
    // CreationType is not in the file, so it must keep its default of "3".
    const Row rows[] = {
        {"PopulationSize", "900"}, {"Seed", ""}, {"Foo", "bar  baz"},
        {"MutationPercent", "= 7"}, {"TreeDebug", "1"}, {"CreationType", "3"},
    };
    for (const auto& row : rows) EXPECT_EQ(config.value(row.name), row.value) << row.name;
    // 37 defaults plus Foo gives 38, so Foo is the only new name and every other name in the file
    // already exists in the table.
    EXPECT_EQ(config.variables().size(), 38u);

    const std::string log = engine.logText();
    // A file that adds a name to the table is reported with this line.
    EXPECT_NE(log.find("In QvConfigMgr::readConfigFile, the configuration file map has grown.\n"), std::string::npos);
    const auto lines = dumpLines(log);
    // Returns the index of the first dump line that starts with prefix (rfind at position 0 tests
    // only the start), or -1 when none does.
    auto at = [&](const std::string& prefix) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    };
    // Foo must land directly between FitnessStep and GenCountStop, so an added name is sorted into
    // the dump rather than appended at the end.
    EXPECT_EQ(at("Foo = bar  baz"), at("FitnessStep = ") + 1);
    EXPECT_EQ(at("GenCountStop = "), at("Foo = ") + 1);
}

TEST(ConfigStore, LookUpOfAnUnknownNameInsertsIt) {
    TestEngine engine;
    auto& config = engine.svc().config();
    // value() of an unknown name gives an empty string without adding the name, while lookUp()
    // adds it with an empty value, as the two has() checks show.
    EXPECT_EQ(config.value("Nope"), "");
    EXPECT_FALSE(config.has("Nope"));
    EXPECT_EQ(config.lookUp("Nope"), "");
    EXPECT_TRUE(config.has("Nope"));
}

TEST(ConfigStore, BinaryAndOverlongFilesNeverCrash) {
    std::string junk;
    // Because 37 and 256 share no factor, i * 37 % 256 runs through every byte value, NUL and
    // newline included, sixteen times in 4096 bytes.
    for (int i = 0; i < 4096; ++i) junk += static_cast<char>(i * 37 % 256);
    // A valid line after the junk must still be read, and a 200000-character name must be stored
    // whole with its value "long".
    junk += "\nPopulationSize 42\n" + std::string(200000, 'x') + " long\n";
    // The length argument keeps the embedded NUL; without it the literal would stop at "Seed".
    junk += std::string("Seed\0 9\n", 8);
    TestEngine engine(junk);
    auto& config = engine.svc().config();
    EXPECT_EQ(config.value("PopulationSize"), "42");
    EXPECT_EQ(config.value(std::string(200000, 'x')), "long");
}

TEST(ConfigStore, UncreatableProgramFolderIsLoggedAndRunsOn) {
    testing_support::TempDir dir;
    // A plain file named "docs" stops the store from making the Pellandine and Quorvex folders
    // beneath it.
    testing_support::writeFile(dir.file("docs"), "a file where the folder should be");
    app::StartupOptions options;
    options.config.documentsFolder = dir.file("docs");
    options.config.configFile = dir.file("none.ini");
    options.config.logSystemInfo = false;
    // The log file is moved outside the blocked folder so the messages can still be written and
    // read.
    options.overrides = {{"LogFile", dir.file("quorvex.log")}};
    app::Services services(options);
    const std::string log = testing_support::readFile(dir.file("quorvex.log"));
    EXPECT_NE(log.find("The Pellandine log directory cannot be created.\n"), std::string::npos);
    EXPECT_NE(log.find("The Quorvex log directory cannot be created.\n"), std::string::npos);
    // Start-up goes on, and the defaults table is still in use.
    EXPECT_EQ(services.config().value("PopulationSize"), "700");
}

TEST(ConfigStore, FolderNamesTakenByFilesAreLogged) {
    struct Case { const char* fileAt; bool makerMessage; };
    // With a file at docs/Pellandine, both folder messages appear. With a file at
    // docs/Pellandine/Quorvex, the Pellandine folder is made and only the Quorvex message appears.
    // Each case gets its own TempDir, so the cases cannot affect each other.
    for (const Case c : {Case{"docs/Pellandine", true}, Case{"docs/Pellandine/Quorvex", false}}) {
        testing_support::TempDir dir;
        testing_support::writeFile(dir.file(c.fileAt), "a file where the folder should be");
        app::StartupOptions options;
        options.config.documentsFolder = dir.file("docs");
        options.config.configFile = dir.file("none.ini");
        options.config.settingsFile = dir.file("settings.ini");
        options.config.logSystemInfo = false;
        options.overrides = {{"LogFile", dir.file("quorvex.log")}};
        app::Services services(options);
        const std::string log = testing_support::readFile(dir.file("quorvex.log"));
        EXPECT_EQ(log.find("The Pellandine log directory cannot be created.\n") != std::string::npos, c.makerMessage)
            << c.fileAt;
        EXPECT_NE(log.find("The Quorvex log directory cannot be created.\n"), std::string::npos) << c.fileAt;
    }
}

TEST(ConfigStore, AConfigurationFileThatIsAFolderCannotBeOpened) {
    testing_support::TempDir dir;
    // A folder under the configuration file's name is reported like a missing file.
    std::filesystem::create_directories(dir.file("quorvex.ini"));
    app::StartupOptions options;
    options.config.documentsFolder = dir.path();
    options.config.configFile = dir.file("quorvex.ini");
    options.config.settingsFile = dir.file("settings.ini");
    options.config.logSystemInfo = false;
    app::Services services(options);
    const std::string log = testing_support::readFile(services.config().logFilePath());
    EXPECT_NE(log.find("File " + dir.file("quorvex.ini") + " cannot be opened.\n"), std::string::npos) << log;
    // Only the 37 defaults remain, since nothing was read from the folder.
    EXPECT_EQ(services.config().variables().size(), 37u);
}

TEST(ConfigStore, AnAddedFileIsReadAfterTheProgramFoldersFileAndWins) {
    testing_support::TempDir dir;
    struct Case { const char* added; const char* seed; const char* population; const char* message; };
    // The base file sets Seed 5 and PopulationSize 12. An added file is read after it, so its
    // values override the base ones, and a name it adds (Bar) brings the map-grown message. A
    // missing added file leaves the base values in place.
    const Case cases[] = {
        {"Seed 3\n", "3", "12", nullptr},
        {"Seed 3\nPopulationSize 40\nBar 1\n", "3", "40", "the configuration file map has grown"},
        {nullptr, "5", "12", nullptr}, // a missing added file is logged like a missing quorvex.ini
    };
    for (const auto& c : cases) {
        // All cases share one folder, so the base file is rewritten for each case.
        testing_support::writeFile(dir.file("quorvex.ini"), "Seed 5\nPopulationSize 12\nLogLevel 1000\n");
        // Removes the previous case's added file; std::filesystem::remove returns false without
        // throwing when the file does not exist.
        std::filesystem::remove(dir.file("added.ini"));
        if (c.added) testing_support::writeFile(dir.file("added.ini"), c.added);
        app::StartupOptions options;
        options.config.documentsFolder = dir.path();
        options.config.configFile = dir.file("quorvex.ini");
        options.config.addedConfigFile = dir.file("added.ini");
        options.config.settingsFile = dir.file("settings.ini");
        options.config.logSystemInfo = false;
        app::Services services(options);
        EXPECT_EQ(services.config().value("Seed"), c.seed);
        EXPECT_EQ(services.config().value("PopulationSize"), c.population);
        const std::string log = testing_support::readFile(services.config().logFilePath());
        if (c.message) {
            EXPECT_NE(log.find(c.message), std::string::npos);
        }
        if (!c.added) {
            EXPECT_NE(log.find("File " + dir.file("added.ini") + " cannot be opened.\n"), std::string::npos);
        }
    }
}

TEST(DataUtility, Conversions) {
    using app::DataUtility;
    struct IntCase { const char* text; int value; };
    // parseInt reads an optional sign and leading digits after leading blanks and stops at the
    // first other character: "12abc" gives 12 and "5.0" gives 5. Text without a number gives 0.
    for (const auto& c : std::vector<IntCase>{{"5.0", 5}, {"12abc", 12}, {"  -7", -7}, {"+3", 3}, {"6.0", 6}, {"x", 0}, {"", 0}})
        EXPECT_EQ(DataUtility::parseInt(c.text), c.value) << c.text;
    struct DoubleCase { const char* text; double value; };
    // parseDouble also takes only the leading number, so " 0.2x" gives 0.2.
    for (const auto& c : std::vector<DoubleCase>{{"90.0", 90.0}, {" 0.2x", 0.2}, {"-1e3", -1000.0}, {"letters", 0.0}, {"", 0.0}})
        EXPECT_EQ(DataUtility::parseDouble(c.text), c.value) << c.text;
    // Decimal digits only, as a classic-locale stream reads them: names of infinities and NaN are
    // no numbers, too large a number is the largest double, too small a one zero.
    const double max = std::numeric_limits<double>::max();
    for (const auto& c : std::vector<DoubleCase>{{"inf", 0.0}, {"-inf", 0.0}, {"+infinity", 0.0}, {"nan", 0.0},
                                                 {"NAN(1)", 0.0}, {" -INF", 0.0}, {"1e999", max}, {"-1e999", -max},
                                                 {"1e-999", 0.0}, {".5", 0.5}, {"-.5e1", -5.0}, {"5.", 5.0},
                                                 {"+-5", 0.0}, {"+.25", 0.25}, {".", 0.0}, {"-", 0.0}, {"0x10", 0.0}})
        EXPECT_EQ(DataUtility::parseDouble(c.text), c.value) << c.text;
    // doubleToText keeps six significant digits and switches to exponent form for large values:
    // 1500000.0 becomes "1.5e+06".
    EXPECT_EQ(DataUtility::doubleToText(12.5), "12.5");
    EXPECT_EQ(DataUtility::doubleToText(1500000.0), "1.5e+06");
    EXPECT_EQ(DataUtility::doubleToText(10.95), "10.95");
    // doubleToFixed2 always writes two decimals, rounding 3.14159 to "3.14" and padding -2.0 to
    // "-2.00".
    EXPECT_EQ(DataUtility::doubleToFixed2(3.14159), "3.14");
    EXPECT_EQ(DataUtility::doubleToFixed2(-2.0), "-2.00");
    EXPECT_EQ(DataUtility::intToText(-42), "-42");
    // The long date has the weekday, the full month name, the day padded to two digits, then the
    // year.
    EXPECT_EQ(DataUtility::longDateText(2009, 1, 5), "Monday, January 05, 2009");
    EXPECT_EQ(DataUtility::longDateText(2000, 2, 29), "Tuesday, February 29, 2000");
}

TEST(DataUtility, StringToDoubleFailureIsLogged) {
    // LogLevel 1600 is low enough for the conversion failure message to reach the log.
    TestEngine engine({}, false, {{"LogLevel", "1600"}});
    auto& util = engine.svc().util();
    EXPECT_EQ(util.stringToDouble("12.5"), 12.5);
    EXPECT_EQ(util.stringToDouble("abc"), 0.0);
    // Unlike parseDouble, stringToDouble needs the whole string to be a number: "1.5x" gives 0.0
    // and is logged like "abc".
    EXPECT_EQ(util.stringToDouble("1.5x"), 0.0);
    const std::string log = engine.logText();
    const std::string line = "In DataUtility::stringToDouble, wxString conversion to double failed.\n";
    auto first = log.find(line);
    ASSERT_NE(first, std::string::npos);
    // Searching again from just past the first match proves the failure line was written twice,
    // once for each bad input.
    EXPECT_NE(log.find(line, first + 1), std::string::npos);
}

TEST(DataUtility, CurrencyTextFollowsTheMonetaryLocale) {
    const char* old = setlocale(LC_MONETARY, nullptr);
    std::string saved = old ? old : "C";
    // A failed setlocale leaves the locale unchanged, so skipping here needs no restore.
    if (!setlocale(LC_MONETARY, "en_US.UTF-8")) GTEST_SKIP() << "en_US.UTF-8 locale not generated";
    app::Logger logger;
    app::DataUtility util(logger);
    // The monetary locale supplies the symbol, the thousands grouping, two decimals and the sign
    // before the symbol.
    EXPECT_EQ(util.currencyText(10000), "$10,000.00");
    EXPECT_EQ(util.currencyText(1234.5), "$1,234.50");
    EXPECT_EQ(util.currencyText(-5), "-$5.00");
    // Amounts without the symbol, for figures that are not money (a fitness).
    EXPECT_EQ(app::DataUtility::amountText(197333000.456), "197,333,000.46");
    EXPECT_EQ(app::DataUtility::amountText(-3139.5669), "-3,139.57");
    setlocale(LC_MONETARY, "C");
    // In the C locale amountText drops the grouping but still rounds to two decimals.
    EXPECT_EQ(app::DataUtility::amountText(197333000.456), "197333000.46");
    // Restores the caller's monetary locale so later tests are not affected by this one.
    setlocale(LC_MONETARY, saved.c_str());
}
