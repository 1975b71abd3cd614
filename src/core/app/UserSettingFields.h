#pragma once
// The per-user settings by name: each value name of the settings store with the member of
// UserSettings that holds it, so front ends and checks can reach a setting from its name.
#include "app/QvConfigMgr.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

using UserSettingMember = std::variant<std::string UserSettings::*, int UserSettings::*, bool UserSettings::*,
                                       double UserSettings::*>;

struct UserSettingField {
    const char* name;
    UserSettingMember member;
};

// Every setting, in the order the store reads and saves them.
const std::vector<UserSettingField>& userSettingFields();
// The field of that name, or null when the name is not a setting.
const UserSettingField* findUserSetting(const std::string& name);
// The value of a number, whole-number or yes/no setting as a double (yes 1, no 0); empty for a
// text setting.
std::optional<double> userSettingNumber(const UserSettings& settings, const UserSettingField& field);

} // namespace app
