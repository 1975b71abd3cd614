#pragma once
// The help of quorvex-cli in its three forms, all made from the command table, the topics and
// the engine's setting tables: text for the terminal, roff for the manual page, Markdown for the
// README.
#include "Commands.h"

#include <string>

namespace cli {

enum class DocFormat { text, roff, markdown };

// quorvex-cli --help.
std::string overview();
// COMMAND --help.
std::string commandHelp(const Command& command, DocFormat format);
std::string topicHelp(const Topic& topic, DocFormat format);
// Every name --set takes, with its default, range and notes.
std::string settingsHelp(DocFormat format);
// The whole manual: the manual page (roff), or the README's part on the command line (Markdown).
std::string manual(DocFormat format);

// What a usage error prints after its message: the usage line and where to read more.
std::string usageHint(const Command* command);

} // namespace cli
