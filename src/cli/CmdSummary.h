#pragma once
// quorvex-cli summary: a table of the searches in a results folder.
#include "Args.h"

namespace cli {

int cmdSummary(const Args& args);

} // namespace cli
