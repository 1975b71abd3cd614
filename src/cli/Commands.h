#pragma once
// The subcommands of quorvex-cli. Each takes the arguments after its name and returns the exit
// status; it throws UsageError (exit 2) or RunError (exit 1) on failure.
#include <string>
#include <vector>

namespace cli {

using CommandFn = int (*)(const std::vector<std::string>& args);

struct Command {
    const char* name;
    CommandFn run;
    const char* synopsis;
};

// The table of commands, in the order the usage text lists them.
const std::vector<Command>& commands();

std::string usageText();

} // namespace cli
