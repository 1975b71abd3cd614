#pragma once
// The data commands of quorvex-cli.
#include <string>
#include <vector>

namespace cli {

int cmdList(const std::vector<std::string>& args);
int cmdLoad(const std::vector<std::string>& args);
int cmdConvert(const std::vector<std::string>& args);
int cmdIndicator(const std::vector<std::string>& args);

} // namespace cli
