#pragma once
// The names --set takes, made from the engine's own tables (the configuration defaults, the
// per-user settings and the ranges a search checks), so the help cannot fall behind them.
#include <string>
#include <vector>

namespace cli {

struct SettingDoc {
    std::string name;
    std::string defaultText;
    std::string range; // "2 to 100000", "0 or 1", "any", ...
    std::string notes;
    bool brokerSetting; // a per-user setting, else a configuration variable
};

// Every name --set documents, in the order of the range table (the configuration variables,
// then the broker settings). The names an option chooses (see optionForSetting) and LogFile
// (--log) are left out.
std::vector<SettingDoc> settingDocs();

// The option that chooses a setting --set must not ("--data" for pathToStock, "--symbol" for
// the security's symbol, name and time frame), or null.
const char* optionForSetting(const std::string& name);

} // namespace cli
