#pragma once
// The subcommands of quorvex-cli with the words of their help: what each takes, what it prints,
// an example. The help, the usage lines, the manual page and the README's command sections are
// all made from this table. Each command takes its parsed arguments and returns the exit
// status; it throws UsageError (exit 2) or RunError (exit 1) on failure.
#include "Args.h"

#include <string>
#include <vector>

namespace cli {

using CommandFn = int (*)(const Args& args);

struct Command {
    const char* name;
    CommandFn run;
    const char* synopsis; // after "quorvex-cli "
    const char* summary;  // a few words for the list of commands
    std::vector<Option> options;
    std::size_t positionals; // arguments that stand alone (summary's DIR, help's TOPIC)
    // Paragraphs separated by blank lines; a paragraph whose lines start with two blanks is
    // shown as it stands. "@SAMPLE@" stands for the sample data folder.
    const char* description;
    const char* example; // shell lines, shown as they stand
};

// The table of commands, in the order the help lists them.
const std::vector<Command>& commands();
// The command of that name, or null.
const Command* findCommand(const std::string& name);

// A topic of the manual that belongs to no single command.
struct Topic {
    const char* key;   // quorvex-cli help KEY
    const char* title;
    const char* text;  // as Command::description
    bool readmeSection; // a section of its own in the README, not a part of the command line's
};
// Exit status, files, many searches; the settings are made from the engine's tables
// (SettingsHelp).
const std::vector<Topic>& topics();
const Topic* findTopic(const std::string& key);

// The paragraph under the manual's DESCRIPTION and at the top of --help.
extern const char* const programDescription;

} // namespace cli
