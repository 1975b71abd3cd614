/*
 * Checks and applies the NAME=VALUE pairs of --set. checkSetNames rejects names an option owns,
 * unknown names, and configuration values of the wrong kind. applySettingOverrides then writes
 * only the pairs naming a per-user setting, choosing the conversion from the member's type through
 * a visitor.
 */
#include "SettingOverrides.h"

#include "Args.h"
#include "SettingsHelp.h"

#include "app/QvConfigMgr.h"
#include "app/UserSettingFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <variant>

namespace cli {

namespace {

// Succeeds only when the whole text parses, so "12x", "" and out-of-range values fail, and out
// keeps its value on failure. For doubles, from_chars takes no leading '+' or spaces.
template <class T> bool parseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

} // namespace

void checkSetNames(const std::vector<std::pair<std::string, std::string>>& sets) {
    const auto& defaults = app::QvConfigMgr::defaultsTable();
    for (const auto& [name, text] : sets) {
        if (const char* option = optionForSetting(name))
            throw UsageError("--set " + name + ": " + option + " chooses it, not --set");
        // Values of user settings are checked later, by applySettingOverrides.
        if (isUserSetting(name)) continue;
        const auto variable =
            std::find_if(defaults.begin(), defaults.end(), [&](const auto& d) { return name == d.first; });
        if (variable == defaults.end())
            throw UsageError("--set " + name + ": not a configuration variable or user setting");
        // A variable takes values of its default's kind; "LogFile" (a path) takes any text.
        int whole = 0;
        double number = 0.0;
        // The default's text decides the kind. A whole-number default needs a whole number, a
        // number default needs a finite number, and a default that parses as neither accepts any
        // text.
        if (parseWhole(std::string(variable->second), whole)) {
            if (!parseWhole(text, whole)) throw UsageError("--set " + name + " needs a whole number, got '" + text + "'");
        } else if (parseWhole(std::string(variable->second), number)) {
            if (!parseWhole(text, number) || !std::isfinite(number))
                throw UsageError("--set " + name + " needs a number, got '" + text + "'");
        }
    }
}

bool isUserSetting(const std::string& name) { return app::findUserSetting(name) != nullptr; }

void applySettingOverrides(app::UserSettings& settings, const std::vector<std::pair<std::string, std::string>>& sets) {
    for (const auto& [name, text] : sets) {
        const app::UserSettingField* field = app::findUserSetting(name);
        // Names that are not per-user settings are skipped here.
        if (!field) continue;
        const auto bad = [&](const char* what) {
            return UsageError("--set " + name + " needs " + what + ", got '" + text + "'");
        };
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(settings.*member)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    settings.*member = text;
                } else if constexpr (std::is_same_v<T, bool>) {
                    if (text != "0" && text != "1") throw bad("0 or 1");
                    settings.*member = text == "1";
                } else if constexpr (std::is_same_v<T, int>) {
                    int value = 0;
                    if (!parseWhole(text, value)) throw bad("a whole number");
                    settings.*member = value;
                } else {
                    double value = 0.0;
                    // isfinite turns away "inf" and "nan", which from_chars accepts.
                    if (!parseWhole(text, value) || !std::isfinite(value)) throw bad("a number");
                    settings.*member = value;
                }
            },
            field->member);
    }
}

} // namespace cli
