#pragma once
// quorvex-cli search and bench.
#include "Args.h"

namespace cli {

int cmdSearch(const Args& args);
int cmdBench(const Args& args);

} // namespace cli
