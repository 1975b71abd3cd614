#pragma once
// --set for the per-user settings: a NAME=VALUE whose name is a settings member sets it for
// this run (the configuration variables are set by the start-up overrides).
#include <string>
#include <utility>
#include <vector>

namespace app {
struct UserSettings;
}

namespace cli {

// Throws UsageError for a name that is neither a configuration variable nor a settings member,
// and for a variable's value that is not of the kind of its default (a whole number, a number).
void checkSetNames(const std::vector<std::pair<std::string, std::string>>& sets);
// True when the name is a member of the per-user settings.
bool isUserSetting(const std::string& name);
// Sets the members named in sets; UsageError when a value does not fit its member (a whole
// number, 0 or 1, a number).
void applySettingOverrides(app::UserSettings& settings, const std::vector<std::pair<std::string, std::string>>& sets);

} // namespace cli
