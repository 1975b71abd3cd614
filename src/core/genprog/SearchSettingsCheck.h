#pragma once
// The check a search makes before it starts: every configuration variable and user setting
// within its range (SettingRanges.h), whatever its source.
#include <string>
#include <vector>

namespace app {
class ErrorReporter;
class QvConfigMgr;
} // namespace app

namespace genprg {

// One line per value outside its range, naming the value, what it was read from and the range.
std::vector<std::string> settingsOutOfRange(const app::QvConfigMgr& config);

// True when every value is within its range; otherwise one error report lists each bad value.
bool checkSearchSettings(const app::QvConfigMgr& config, app::ErrorReporter& errors);

} // namespace genprg
