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
            "  --config FILE      read FILE after the program folder's quorvex.ini: its lines add to\n"
            "                     that file's and win over them; --set wins over both\n"
            "\nSearch settings: a search checks every configuration variable and user setting\n"
            "against its range before it starts; a value outside it ends the run (status 1) with\n"
            "a message naming the value and the range.\n"
            "\nDates: a --start after --end (once both are moved to trading days) is wrong usage.\n"
            "\nOutput files (--report, --json, --save-results: Quorvex_Results_SYM.htm in the program\n"
            "folder): each path is checked before the work starts; a path that is a folder, a\n"
            "device or a pipe, or whose folder cannot be written, or two options naming one file,\n"
            "ends the run at once (status 1). A symbolic link is followed and the file it names is\n"
            "replaced whole. When one output cannot be written the others still are, and the run\n"
            "ends with status 1 naming every failure. --report and --save-results write both files.\n"
            "\nExit status: 0 success; 1 the run failed (an error report, a setting out of range, a\n"
            "file that cannot be read or written, standard output that cannot be written, a load or\n"
            "a directory read that failed: list and load still print their document); 2 wrong usage.\n";
    return text;
}

} // namespace cli
