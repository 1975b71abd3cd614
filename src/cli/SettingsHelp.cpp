/*
 * Builds the --set help rows from the range table, adding each name's default, its range text and,
 * for openBalIndx, the list of opening balances.
 */
#include "SettingsHelp.h"

#include "app/DataUtility.h"
#include "app/QvConfigMgr.h"
#include "app/UserSettingFields.h"
#include "genprog/SettingRanges.h"

#include <climits>
#include <cmath>

namespace cli {

namespace {

// Whole numbers in full ("1000000", not "1e+06").
std::string number(double value) {
    // Whole values under 1e15 print as integers through long long; fractions and larger magnitudes
    // go through doubleToText.
    if (value == std::floor(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
    return app::DataUtility::doubleToText(value);
}

std::string defaultOf(const std::string& name, const app::UserSettingField* field) {
    if (field) {
        // A user setting's default is read from a default-constructed UserSettings. A member with
        // no numeric value gives an empty default.
        const auto value = app::userSettingNumber(app::UserSettings{}, *field);
        return value ? number(*value) : std::string();
    }
    // Configuration variables take their default text from the defaults table; an unknown name
    // gives an empty text.
    for (const auto& [variable, text] : app::QvConfigMgr::defaultsTable())
        if (name == variable) return text;
    return {};
}

bool isFlag(const app::UserSettingField* field) {
    return field && std::holds_alternative<bool app::UserSettings::*>(field->member);
}

std::string rangeOf(const genprg::SettingRange& r, const app::UserSettingField* field) {
    // An unchecked range reads "0 or 1" for a bool member and "any" otherwise. A high bound at or
    // above INT_MAX is printed as having no upper limit.
    if (r.kind == genprg::RangeKind::unchecked) return isFlag(field) ? "0 or 1" : "any";
    if (r.high >= INT_MAX) return number(r.low) + " or more";
    return number(r.low) + " to " + number(r.high);
}

// The opening balance of each openBalIndx, from the account's own list.
std::string openingBalances() {
    const auto& amounts = app::QvConfigMgr::openingBalanceAmounts();
    std::string text = "the opening balance: ";
    for (std::size_t i = 0; i < amounts.size(); ++i)
        text += (i ? ", " : "") + std::to_string(i) + " is " + std::to_string(amounts[i]);
    return text;
}

} // namespace

const char* optionForSetting(const std::string& name) {
    if (name == "pathToStock") return "--data";
    if (name == "stockSym" || name == "dataFileName" || name == "timeFrame") return "--symbol";
    return nullptr;
}

std::vector<SettingDoc> settingDocs() {
    std::vector<SettingDoc> docs;
    for (const auto& r : genprg::settingRanges()) {
        const std::string name = r.name;
        if (optionForSetting(name) || name == "LogFile") continue;
        const app::UserSettingField* field = app::findUserSetting(name);
        std::string notes = r.why;
        if (name == "openBalIndx") notes = openingBalances() + "; " + notes;
        docs.push_back({name, defaultOf(name, field), rangeOf(r, field), notes, field != nullptr});
    }
    return docs;
}

} // namespace cli
