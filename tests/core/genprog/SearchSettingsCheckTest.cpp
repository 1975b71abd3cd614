// The ranges a search checks at its start: one row for every variable and setting, the bounds
// of every row, and the messages of the values users get wrong.
#include "genprog/SearchSettingsCheck.h"

#include "app/UserSettingFields.h"
#include "genprog/SettingRanges.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <map>
#include <type_traits>

using genprg::RangeKind;
using genprg::SettingRange;
using testing_support::TempDir;
using testing_support::TestEngine;
using testing_support::writeFile;

namespace {

using Overrides = std::vector<std::pair<std::string, std::string>>;

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// The shortest text that reads back to the value.
std::string shortest(double value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

// The value just outside a bound, as text for a configuration variable.
std::string justOutside(const SettingRange& range, bool below) {
    // Whole ranges step by one, so a low of 2 gives "1". Other ranges step by a billionth of the
    // bound's size, at least 1e-9: a high of 20 gives 20.00000002, and a low of 0 gives -1e-09.
    if (range.kind == RangeKind::whole) return std::to_string(static_cast<long long>(below ? range.low - 1 : range.high + 1));
    const double bound = below ? range.low : range.high;
    const double step = std::max(std::fabs(bound), 1.0) * 1e-9;
    return shortest(below ? bound - step : bound + step);
}

// Sets a variable (by its text) or a user setting (by its number) and returns what the check says.
std::vector<std::string> checkWith(const SettingRange& range, const std::string& text) {
    // A name found among the user settings is written into the settings struct through its pointer
    // to member. Any other name is passed as a configuration override, so only one of the two
    // paths sets the value.
    const app::UserSettingField* field = app::findUserSetting(range.name);
    TestEngine engine({}, false, field ? Overrides{} : Overrides{{range.name, text}});
    if (field) {
        std::visit(
            [&](auto member) {
                // if constexpr picks the parse for the member's type: ints take std::stoi, which
                // stops at the first character it cannot use, and doubles take std::stod.
                auto& value = engine.svc().config().settings().*member;
                using T = std::remove_reference_t<decltype(value)>;
                if constexpr (std::is_same_v<T, int>) value = std::stoi(text);
                if constexpr (std::is_same_v<T, double>) value = std::stod(text);
            },
            field->member);
    }
    return genprg::settingsOutOfRange(engine.svc().config());
}

} // namespace

TEST(SearchSettingsCheck, EveryVariableAndSettingHasExactlyOneRow) {
    std::map<std::string, int> rows;
    // Rows are counted by name. The size check below then catches any row whose name is neither a
    // defaults-table variable nor a user setting.
    for (const auto& range : genprg::settingRanges()) ++rows[range.name];
    for (const auto& [name, text] : app::QvConfigMgr::defaultsTable())
        EXPECT_EQ(rows[name], 1) << "configuration variable " << name << " needs one row in SettingRanges.cpp";
    for (const auto& field : app::userSettingFields())
        EXPECT_EQ(rows[field.name], 1) << "user setting " << field.name << " needs one row in SettingRanges.cpp";
    EXPECT_EQ(rows.size(), app::QvConfigMgr::defaultsTable().size() + app::userSettingFields().size())
        << "a row names neither a configuration variable nor a user setting";
}

TEST(SearchSettingsCheck, RowsFitTheValuesTheyDescribe) {
    for (const auto& range : genprg::settingRanges()) {
        // Every row must give a reason. Unchecked rows have no bounds to test, and every kind
        // except number must have whole bounds, so integer reads compare exactly.
        EXPECT_NE(std::string(range.why), "") << range.name;
        if (range.kind == RangeKind::unchecked) continue;
        EXPECT_LE(range.low, range.high) << range.name;
        if (range.kind != RangeKind::number) {
            EXPECT_EQ(range.low, std::trunc(range.low)) << range.name;
            EXPECT_EQ(range.high, std::trunc(range.high)) << range.name;
        }
        // A setting's row reads it as its member's type does: numbers for doubles, whole numbers for ints.
        if (const app::UserSettingField* field = app::findUserSetting(range.name)) {
            const bool isDouble = std::holds_alternative<double app::UserSettings::*>(field->member);
            const bool isInt = std::holds_alternative<int app::UserSettings::*>(field->member);
            EXPECT_TRUE(range.kind == RangeKind::number ? isDouble : isInt) << range.name;
        }
    }
}

TEST(SearchSettingsCheck, DefaultsAreWithinEveryRangeAndReportedRowsHoldTheirDefaults) {
    TestEngine engine;
    const auto& config = engine.svc().config();
    // The defaults produce no out-of-range lines, and checkSearchSettings passes without filing a
    // report.
    EXPECT_EQ(genprg::settingsOutOfRange(config), std::vector<std::string>{});
    EXPECT_TRUE(genprg::checkSearchSettings(config, engine.svc().errors()));
    EXPECT_EQ(engine.svc().errors().count(), 0);
    // The values the readers check themselves start inside the range this table gives them.
    for (const auto& range : genprg::settingRanges()) {
        // Reported rows are left to their readers at run time, but their defaults must still fall
        // inside the row's bounds.
        if (range.kind != RangeKind::reported) continue;
        const int value = config.intValue(range.name);
        EXPECT_TRUE(value >= range.low && value <= range.high) << range.name;
    }
}

TEST(SearchSettingsCheck, EachBoundIsInsideAndTheNextValueOutside) {
    for (const auto& range : genprg::settingRanges()) {
        if (range.kind != RangeKind::whole && range.kind != RangeKind::number) continue;
        for (const bool below : {true, false}) {
            const double bound = below ? range.low : range.high;
            // The bound itself must pass, written as an integer for whole rows or as the shortest
            // double for number rows.
            const std::string inside = range.kind == RangeKind::whole ? std::to_string(static_cast<long long>(bound))
                                                                      : shortest(bound);
            EXPECT_EQ(checkWith(range, inside), std::vector<std::string>{}) << range.name << " " << inside;
            // A whole range ending at INT_MAX has no int above it to try, so only its lower side
            // is tested there.
            if (range.kind == RangeKind::whole && !below && bound >= INT_MAX) continue; // no int above
            const std::string outside = justOutside(range, below);
            const std::string found = joined(checkWith(range, outside));
            // Calling rfind at position 0 tests for a prefix: the message must begin with the
            // name, the exact text tried and "outside its range", whatever reason follows.
            EXPECT_EQ(found.rfind(std::string(range.name) + " is " + outside + ", outside its range ", 0), 0u)
                << range.name << " " << outside << ": " << found;
        }
    }
}

TEST(SearchSettingsCheck, MessagesNameTheValueItsTextAndTheRange) {
    struct Case {
        const char* configFile; // quorvex.ini text
        Overrides overrides;    // variables set after the file (the CLI's --set)
        const char* settings;   // settings file lines
        const char* expected;   // the check's lines
    };
    // Each expected text is the whole output joined line by line. The order and wording of every
    // line must match, and an empty text means the check accepts the values.
    const Case cases[] = {
        {"PopulationSize = 10\n", {}, "",
         "PopulationSize is 0, outside its range 2 to 100000 (selection needs two programs; 100,000 take some 3 GB). "
         "Its text \"= 10\" reads as 0. A configuration file line is the name, blanks and the value, with no equals "
         "sign.\n"},
        {"", {{"PopulationSize", "-5"}}, "",
         "PopulationSize is -5, outside its range 2 to 100000 (selection needs two programs; 100,000 take some 3 GB).\n"},
        {"", {{"MaxTreeDepth", "50"}, {"MaxCrossoverDepth", "50"}}, "",
         "MaxCrossoverDepth is 50, outside its range 1 to 12 (a tree of depth 12 holds at most 8191 nodes, some 6 "
         "MB).\nMaxTreeDepth is 50, outside its range 1 to 10 (a full tree of depth 10 holds 287 nodes; 700 programs "
         "of them some 1 GB).\n"},
        {"TournamentSize 1.5\n", {}, "",
         "TournamentSize is 1, outside its range 2 to 100 (a tournament needs two entrants; each one is a copy of a "
         "program). Its text \"1.5\" reads as 1.\n"},
        {"FitnessStep 1e999\n", {}, "",
         "FitnessStep is 1.7976931348623157e+308, outside its range 0 to 1 (a relative improvement of the best "
         "fitness; 1 asks it to double). Its text \"1e999\" reads as 1.7976931348623157e+308.\n"},
        {"", {}, "annualInt=sz:1e308\ncommFee=sz:-5\n",
         "commFee is -5, outside its range 0 to 20 (the fee per trade).\nannualInt is 1e+308, outside its range 0 to "
         "20 (the annual interest rate, in percent).\n"},
        {"", {}, "commPrcnt=sz:nan\nlongMargPrcnt=sz:0\nTradesAllowed=dword:3\n",
         "TradesAllowed is 3, outside its range 0 to 2 (0 long and short, 1 long only, 2 short only).\ncommPrcnt is "
         "nan, outside its range 0 to 20 (the commission per trade, in percent).\nlongMargPrcnt is 0, outside its "
         "range 1 to 100 (in percent; a margin of 0 would lend without limit).\n"},
        // Values the readers handle themselves pass the check: a wrong selection or an opening
        // balance outside the list.
        {"SelectionType 7\nHistMode 9\n", {}, "openBalIndx=dword:40\n", ""},
        // "inf" is no number: it reads as 0, which is within the range.
        {"FitnessStep inf\n", {}, "", ""},
    };
    // Each case writes its own configuration and settings files into a temporary folder and builds
    // a fresh Services from them, with the overrides applied after the file is read.
    for (const auto& c : cases) {
        TempDir dir;
        app::StartupOptions options;
        options.config.documentsFolder = dir.path();
        options.config.configFile = dir.file("quorvex.ini");
        options.config.settingsFile = dir.file("settings.ini");
        options.config.logSystemInfo = false;
        options.overrides = c.overrides;
        writeFile(options.config.configFile, c.configFile);
        writeFile(options.config.settingsFile, c.settings);
        app::Services svc(options);
        EXPECT_EQ(joined(genprg::settingsOutOfRange(svc.config())), c.expected) << c.configFile << c.settings;
        // One report for all of them, naming the search's start.
        EXPECT_EQ(genprg::checkSearchSettings(svc.config(), svc.errors()), std::string(c.expected).empty());
        EXPECT_EQ(svc.errors().count(), std::string(c.expected).empty() ? 0 : 1);
        if (svc.errors().count() == 1) {
            std::string message = c.expected;
            message.pop_back();
            EXPECT_EQ(svc.errors().lastReport(), "Qvs::runGProg: " + message);
        }
    }
}
