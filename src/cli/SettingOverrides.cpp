#include "SettingOverrides.h"

#include "Args.h"

#include "app/QvConfigMgr.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <variant>

namespace cli {

namespace {

using Member = std::variant<std::string app::UserSettings::*, int app::UserSettings::*, bool app::UserSettings::*,
                            double app::UserSettings::*>;

const std::map<std::string, Member>& members() {
    using S = app::UserSettings;
    static const std::map<std::string, Member> table = {
        {"pathToStock", &S::pathToStock},       {"stockSym", &S::stockSym},
        {"timeFrame", &S::timeFrame},           {"dataFileName", &S::dataFileName},
        {"openBalIndx", &S::openBalIndx},       {"TradesAllowed", &S::TradesAllowed},
        {"fractionalShares", &S::fractionalShares}, {"commFeeEnabled", &S::commFeeEnabled},
        {"commFee", &S::commFee},               {"commPrcntEnabled", &S::commPrcntEnabled},
        {"commPrcnt", &S::commPrcnt},           {"annualInt", &S::annualInt},
        {"minimumShort", &S::minimumShort},     {"maintenancePrice", &S::maintenancePrice},
        {"maintPercent", &S::maintPercent},     {"longMargPrcnt", &S::longMargPrcnt},
        {"shortMargPrcnt", &S::shortMargPrcnt}, {"brokerPercent", &S::brokerPercent},
    };
    return table;
}

template <class T> bool parseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

} // namespace

void checkSetNames(const std::vector<std::pair<std::string, std::string>>& sets) {
    const auto& defaults = app::QvConfigMgr::defaultsTable();
    for (const auto& [name, text] : sets) {
        if (isUserSetting(name)) continue;
        const auto variable =
            std::find_if(defaults.begin(), defaults.end(), [&](const auto& d) { return name == d.first; });
        if (variable == defaults.end())
            throw UsageError("--set " + name + ": not a configuration variable or user setting");
        // A variable takes values of its default's kind; "LogFile" (a path) takes any text.
        int whole = 0;
        double number = 0.0;
        if (parseWhole(std::string(variable->second), whole)) {
            if (!parseWhole(text, whole)) throw UsageError("--set " + name + " needs a whole number, got '" + text + "'");
        } else if (parseWhole(std::string(variable->second), number)) {
            if (!parseWhole(text, number) || !std::isfinite(number))
                throw UsageError("--set " + name + " needs a number, got '" + text + "'");
        }
    }
}

bool isUserSetting(const std::string& name) { return members().count(name) != 0; }

void applySettingOverrides(app::UserSettings& settings, const std::vector<std::pair<std::string, std::string>>& sets) {
    for (const auto& [name, text] : sets) {
        const auto it = members().find(name);
        if (it == members().end()) continue;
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
                    if (!parseWhole(text, value)) throw bad("a number");
                    settings.*member = value;
                }
            },
            it->second);
    }
}

} // namespace cli
