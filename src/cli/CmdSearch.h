#pragma once
// quorvex-cli search and bench.
#include <string>
#include <vector>

namespace cli {

int cmdSearch(const std::vector<std::string>& args);
int cmdBench(const std::vector<std::string>& args);

} // namespace cli
