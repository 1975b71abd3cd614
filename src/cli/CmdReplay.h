#pragma once
// quorvex-cli replay.
#include "Args.h"

namespace cli {

int cmdReplay(const Args& args);

} // namespace cli
