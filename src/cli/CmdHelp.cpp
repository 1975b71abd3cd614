/*
 * Prints the help asked for on standard output: with no topic the overview, or the whole manual in
 * roff or Markdown; otherwise a command's help, the settings help or a named topic.
 */
#include "CmdHelp.h"

#include "HelpText.h"

#include <iostream>

namespace cli {

int cmdHelp(const Args& args) {
    if (args.has("man") && args.has("markdown")) throw UsageError("--man and --markdown ask for two forms: choose one");
    const DocFormat format = args.has("man") ? DocFormat::roff : args.has("markdown") ? DocFormat::markdown : DocFormat::text;
    if (args.positionals().empty()) {
        std::cout << (format == DocFormat::text ? overview() : manual(format));
        return 0;
    }
    const std::string& topic = args.positionals().front();
    // Commands are looked up before "settings" and the topics, so a command wins over a topic of
    // the same name.
    if (const Command* command = findCommand(topic)) {
        std::cout << commandHelp(*command, format);
    } else if (topic == "settings") {
        std::cout << settingsHelp(format);
    } else if (const Topic* t = findTopic(topic)) {
        std::cout << topicHelp(*t, format);
    } else {
        throw UsageError("no command or topic '" + topic + "'");
    }
    return 0;
}

} // namespace cli
