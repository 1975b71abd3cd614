#include "Commands.h"

#include "CmdData.h"
#include "CmdReplay.h"
#include "CmdSearch.h"

namespace cli {

const std::vector<Command>& commands() {
    static const std::vector<Command> table = {
        {"list", cmdList, "list --data DIR"},
        {"load", cmdLoad, "load --data DIR --symbol SYM [--start DATE] [--end DATE]"},
        {"convert", cmdConvert,
         "convert --csv FILE --data DIR --symbol SYM --name NAME [--fields 5|6|7] [--file-number N]"},
        {"indicator", cmdIndicator,
         "indicator --data DIR --symbol SYM [--start DATE] [--end DATE] --indicator SPEC"},
        {"replay", cmdReplay,
         "replay --data DIR --symbol SYM [--start DATE] [--end DATE] --signals FILE [--set ...] [--length N]"},
        {"search", cmdSearch,
         "search --data DIR --symbol SYM [--start DATE] [--end DATE] [--config FILE] [--set ...]\n"
         "         [--report FILE.htm] [--save-results] [--json FILE] [--quiet]"},
        {"bench", cmdBench, "bench [--data DIR --symbol SYM] [--start DATE] [--end DATE]"},
    };
    return table;
}

std::string usageText() {
    std::string text =
        "Usage: quorvex-cli COMMAND [OPTIONS]\n"
        "       quorvex-cli --help | --version\n"
        "\n"
        "Quorvex searches for mechanical stock-trading systems by genetic programming.\n"
        "This is its headless front end.\n";
    if (!commands().empty()) {
        text += "\nCommands:\n";
        for (const auto& c : commands()) text += std::string("  ") + c.synopsis + "\n";
    }
    text += "\nCommon options:\n"
            "  --data DIR         a MetaStock data directory\n"
            "  --symbol SYM       the security, by its symbol (case-sensitive)\n"
            "  --start/--end DATE narrow the range in use (YYYY-MM-DD)\n"
            "  --set NAME=VALUE   override a configuration variable or user setting for this run\n"
            "\nExit status: 0 success, 1 the run failed, 2 wrong usage.\n";
    return text;
}

} // namespace cli
