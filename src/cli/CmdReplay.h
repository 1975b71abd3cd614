#pragma once
// quorvex-cli replay.
#include <string>
#include <vector>

namespace cli {

int cmdReplay(const std::vector<std::string>& args);

} // namespace cli
