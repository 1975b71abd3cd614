/*
 * Pairs each UserSettings member with its name through a pointer to member, so that callers can
 * find a setting by name and read it without knowing its type. findUserSetting searches the table,
 * and userSettingNumber turns the int, bool and double members into a double.
 */
#include "app/UserSettingFields.h"

#include <type_traits>

namespace app {

const std::vector<UserSettingField>& userSettingFields() {
    using S = UserSettings;
    // Same names and same order as the settings store's value list in QvConfigMgrSettings.cpp.
    static const std::vector<UserSettingField> fields = {
        {"pathToStock", &S::pathToStock},
        {"stockSym", &S::stockSym},
        {"timeFrame", &S::timeFrame},
        {"dataFileName", &S::dataFileName},
        {"openBalIndx", &S::openBalIndx},
        {"TradesAllowed", &S::TradesAllowed},
        {"fractionalShares", &S::fractionalShares},
        {"commFeeEnabled", &S::commFeeEnabled},
        {"commFee", &S::commFee},
        {"commPrcntEnabled", &S::commPrcntEnabled},
        {"commPrcnt", &S::commPrcnt},
        {"annualInt", &S::annualInt},
        {"minimumShort", &S::minimumShort},
        {"maintenancePrice", &S::maintenancePrice},
        {"maintPercent", &S::maintPercent},
        {"longMargPrcnt", &S::longMargPrcnt},
        {"shortMargPrcnt", &S::shortMargPrcnt},
        {"brokerPercent", &S::brokerPercent},
    };
    return fields;
}

// A linear, exact, case-sensitive match; an unknown name gives nullptr. The returned pointer stays
// valid because the static table never changes.
const UserSettingField* findUserSetting(const std::string& name) {
    for (const auto& field : userSettingFields())
        if (name == field.name) return &field;
    return nullptr;
}

// Text members give an empty optional; others are cast, so commFee 10.95 gives 10.95 and
// fractionalShares false gives 0.0.
std::optional<double> userSettingNumber(const UserSettings& settings, const UserSettingField& field) {
    return std::visit(
        [&settings](auto member) -> std::optional<double> {
            using T = std::remove_cvref_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<T, std::string>)
                return std::nullopt;
            else
                return static_cast<double>(settings.*member);
        },
        field.member);
}

} // namespace app
