// The per-user settings store: first-run defaults, save and read back, bad values.
#include "support/TestSupport.h"

#include "app/QvConfigMgr.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>

using testing_support::countOf;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// Starts Services with all files under dir and the given settings path. The configuration file is
// rewritten with LogLevel 500 on every call, so each settings message reaches the log.
// writeSettings false makes a store that is read but never written.
std::unique_ptr<app::Services> startWith(const TempDir& dir, const std::string& settingsPath,
                                        bool writeSettings = true) {
    app::StartupOptions o;
    o.config.writeSettings = writeSettings;
    o.config.documentsFolder = dir.path() + "/docs";
    std::filesystem::create_directories(o.config.documentsFolder);
    o.config.configFile = dir.file("quorvex.ini");
    writeFile(o.config.configFile, "LogLevel 500\n");
    o.config.settingsFile = settingsPath;
    o.config.logSystemInfo = false;
    return std::make_unique<app::Services>(o);
}

} // namespace

TEST(UserSettingsTest, FirstRunWritesEveryDefault) {
    TempDir dir;
    const std::string path = dir.file("cfg/Pellandine/Quorvex/settings.ini");
    auto svc = startWith(dir, path);
    const std::string file = readFile(path);
    const char* const lines[] = {
        "@=sz: \n", "stockSym=sz:GE\n", "timeFrame=sz:D\n", "dataFileName=sz:General Electric\n",
        "openBalIndx=dword:3\n", "TradesAllowed=dword:0\n", "fractionalShares=dword:0\n", "commFeeEnabled=dword:1\n",
        "commFee=sz:10.95\n", "commPrcntEnabled=dword:0\n", "commPrcnt=sz:5.0\n", "annualInt=sz:1.0\n",
        "minimumShort=sz:5.0\n", "maintenancePrice=sz:5.0\n", "maintPercent=sz:30.0\n", "longMargPrcnt=sz:100.0\n",
        "shortMargPrcnt=sz:100.0\n", "brokerPercent=sz:3.0\n", "pathToStock=sz:"};
    for (const char* line : lines) EXPECT_NE(file.find(line), std::string::npos) << line;
    // Nineteen newlines: the eighteen values and the "@" default-value line.
    EXPECT_EQ(countOf(file, "\n"), 19u); // eighteen values and the default value
    const auto& s = svc->config().settings();
    EXPECT_EQ(s.stockSym, "GE");
    EXPECT_EQ(s.dataFileName, "General Electric");
    EXPECT_EQ(s.openBalIndx, 3);
    EXPECT_TRUE(s.commFeeEnabled);
    EXPECT_FALSE(s.fractionalShares);
    EXPECT_DOUBLE_EQ(s.commFee, 10.95);
    EXPECT_DOUBLE_EQ(s.maintPercent, 30.0);
    EXPECT_EQ(s.pathToStock, app::QvConfigMgr::defaultPathToStock());
    EXPECT_TRUE(std::filesystem::exists(s.pathToStock + "EMASTER")); // the sample data
    EXPECT_TRUE(svc->config().settingsLoaded());
    // Default index 3 selects the 10000.0 opening balance.
    EXPECT_EQ(svc->config().openBalValues()[static_cast<std::size_t>(s.openBalIndx)], 10000.0);
    // A first run with no file logs no read failures; values that are absent simply take their
    // defaults.
    EXPECT_EQ(readFile(svc->config().logFilePath()).find("QvConfigMgr::getRegEntryString"), std::string::npos);
}

TEST(UserSettingsTest, SavedValuesComeBackWithSixSignificantDigits) {
    TempDir dir;
    const std::string path = dir.file("settings.ini");
    {
        auto svc = startWith(dir, path);
        auto& s = svc->config().settings();
        s.commFee = 12.5;
        // Doubles are stored in doubleToText's six-significant-digit form, so 1500000 is saved as
        // "1.5e+06" and 1234567 comes back as 1234570.
        s.annualInt = 1500000;
        s.maintPercent = 1234567;
        s.stockSym = "AAPL";
        s.TradesAllowed = 2;
        s.fractionalShares = true;
        // Saving clears settingsLoaded.
        svc->config().saveUserCfg();
        EXPECT_FALSE(svc->config().settingsLoaded());
    }
    EXPECT_NE(readFile(path).find("annualInt=sz:1.5e+06\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    auto svc = startWith(dir, path);
    const auto& s = svc->config().settings();
    EXPECT_EQ(s.commFee, 12.5);
    EXPECT_EQ(s.annualInt, 1500000);
    EXPECT_EQ(s.maintPercent, 1234570); // six significant digits
    EXPECT_EQ(s.stockSym, "AAPL");
    EXPECT_EQ(s.TradesAllowed, 2);
    EXPECT_TRUE(s.fractionalShares);
}

TEST(UserSettingsTest, ReadingAgainDiscardsUnsavedChanges) {
    TempDir dir;
    auto svc = startWith(dir, dir.file("settings.ini"));
    auto& s = svc->config().settings();
    s.commFee = 99;
    s.openBalIndx = 7;
    // Reading again overwrites the in-memory values with the stored ones written at first start.
    svc->config().readUserCfg();
    EXPECT_DOUBLE_EQ(s.commFee, 10.95);
    EXPECT_EQ(s.openBalIndx, 3);
}

TEST(UserSettingsTest, BadValuesFallBackOneByOne) {
    struct Case { std::string line; std::string message; };
    const Case cases[] = {
        {"openBalIndx=sz:abc", "QvConfigMgr::getRegEntryString, QueryValue for long failed."},
        {"TradesAllowed=dword:1x", "QvConfigMgr::getRegEntryString, QueryValue for long failed."},
        {"fractionalShares=sz:1", "QvConfigMgr::getRegEntryString, QueryValue for bool failed."},
        {"commFee=sz:ten", "In DataUtility::stringToDouble, wxString conversion to double failed."},
        {"commFee=dword:12", "QvConfigMgr::getRegEntryString, QueryRawValue failed."},
        {"stockSym=dword:5", "QvConfigMgr::getRegEntryString, QueryRawValue failed."},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.file("settings.ini");
        // Each file adds a line without a kind and a line of control bytes. Both must be skipped
        // without stopping the read of annualInt after them.
        writeFile(path, "garbage line without kind\n" + c.line + "\nannualInt=sz:2.5\n\x01\x02=\n");
        auto svc = startWith(dir, path);
        const auto& s = svc->config().settings();
        const std::string log = readFile(svc->config().logFilePath());
        // Each bad line must log exactly one message. A kind mismatch (dword for a text or double
        // value) gives the QueryRawValue message, while a bad long, bool or double gives its own.
        EXPECT_EQ(countOf(log, c.message), 1u) << c.line << "\n" << log;
        EXPECT_EQ(s.annualInt, 2.5) << c.line; // the rest still loads
        EXPECT_EQ(s.maintPercent, 30.0) << c.line; // missing values got their defaults
        if (c.line.rfind("openBalIndx", 0) == 0) {
            // A bad value becomes zero, false or empty, not its default: openBalIndx is 0, not 3.
            EXPECT_EQ(s.openBalIndx, 0);
        }
        if (c.line.rfind("fractionalShares", 0) == 0) {
            EXPECT_FALSE(s.fractionalShares);
        }
        if (c.line.rfind("commFee", 0) == 0) {
            EXPECT_EQ(s.commFee, 0.0);
        }
        if (c.line.rfind("stockSym", 0) == 0) {
            EXPECT_EQ(s.stockSym, "");
        }
    }
}

TEST(UserSettingsTest, AFailedSaveNamesEveryValue) {
    TempDir dir;
    const std::string path = dir.file("settings.ini");
    auto svc = startWith(dir, path);
    std::filesystem::remove(path);
    // A folder in place of the file makes every write fail.
    std::filesystem::create_directories(path); // a folder where the file should be
    svc->config().saveUserCfg();
    const std::string log = readFile(svc->config().logFilePath());
    EXPECT_NE(log.find("QvConfigMgr::saveUserCfg, can't save commFee.\n"), std::string::npos);
    // One failure line per value: all 18 are logged.
    EXPECT_EQ(countOf(log, "QvConfigMgr::saveUserCfg, can't save "), 18u);
    EXPECT_FALSE(svc->config().settingsLoaded());
}

TEST(UserSettingsTest, AStoreThatIsNeverWrittenStillReadsAndFillsInDefaults) {
    TempDir dir;
    // No file: every default, and no file made.
    const std::string missing = dir.file("cfg/settings.ini");
    {
        // writeSettings false: the missing file gives every default, and saving writes nothing and
        // logs nothing.
        auto svc = startWith(dir, missing, false);
        const auto& s = svc->config().settings();
        EXPECT_EQ(s.stockSym, "GE");
        EXPECT_DOUBLE_EQ(s.commFee, 10.95);
        EXPECT_EQ(s.pathToStock, app::QvConfigMgr::defaultPathToStock());
        svc->config().saveUserCfg();
        EXPECT_EQ(readFile(svc->config().logFilePath()).find("QvConfigMgr::"), std::string::npos);
    }
    // Not even the cfg folder is created.
    EXPECT_FALSE(std::filesystem::exists(dir.file("cfg")));
    // A file with some values: those values, defaults for the rest, the file as it was.
    const std::string path = dir.file("settings.ini");
    const std::string text = "stockSym=sz:AAPL\ncommFee=sz:4.5\nTradesAllowed=dword:1\n";
    writeFile(path, text);
    auto svc = startWith(dir, path, false);
    auto& s = svc->config().settings();
    EXPECT_EQ(s.stockSym, "AAPL");
    EXPECT_DOUBLE_EQ(s.commFee, 4.5);
    EXPECT_EQ(s.TradesAllowed, 1);
    EXPECT_DOUBLE_EQ(s.maintPercent, 30.0);
    s.commFee = 7;
    // This save leaves the file untouched, so reading again brings back the stored 4.5 in place of
    // the unsaved 7.
    svc->config().saveUserCfg();
    svc->config().readUserCfg();
    EXPECT_DOUBLE_EQ(s.commFee, 4.5);
    EXPECT_EQ(readFile(path), text);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// The desktop program runs in the user's locale. The store holds numbers with a decimal point
// whatever the locale, so a reading under a decimal-comma locale (after a cancelled
// configuration dialog) must give the same values back.
TEST(UserSettingsTest, DoublesReadBackUnderADecimalCommaLocale) {
    // Keeps the caller's numeric locale so it can be restored before the checks run.
    const std::string saved = setlocale(LC_NUMERIC, nullptr);
    if (!setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 locale not generated";
    TempDir dir;
    const std::string path = dir.file("settings.ini");
    auto svc = startWith(dir, path);
    auto& s = svc->config().settings();
    s.commFee = 12.35;
    s.annualInt = 1500000;
    svc->config().saveUserCfg();
    s.commFee = 0;
    svc->config().readUserCfg();
    // The log is read before the locale is restored, to check that no conversion failure was
    // logged during the read.
    const std::string log = readFile(svc->config().logFilePath());
    setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_NE(readFile(path).find("commFee=sz:12.35\n"), std::string::npos);
    EXPECT_EQ(s.commFee, 12.35);
    EXPECT_EQ(s.annualInt, 1500000);
    EXPECT_EQ(s.maintPercent, 30.0);
    EXPECT_EQ(s.minimumShort, 5.0);
    EXPECT_EQ(log.find("stringToDouble"), std::string::npos) << log;
    // A number a user typed in the locale's own form is read too.
    EXPECT_EQ(svc->util().stringToDouble("2,5"), 0.0) << "not in the C locale";
    setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(svc->util().stringToDouble("2,5"), 2.5);
    // Restores the original numeric locale again so later tests are not affected by this one.
    setlocale(LC_NUMERIC, saved.c_str());
}
