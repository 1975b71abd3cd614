#pragma once
// quorvex-cli help: the overview, a command's help, a topic, or the whole manual.
#include "Args.h"

namespace cli {

int cmdHelp(const Args& args);

} // namespace cli
