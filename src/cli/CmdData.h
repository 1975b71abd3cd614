#pragma once
// The data commands of quorvex-cli.
#include "Args.h"

namespace cli {

int cmdList(const Args& args);
int cmdLoad(const Args& args);
int cmdConvert(const Args& args);
int cmdIndicator(const Args& args);

} // namespace cli
