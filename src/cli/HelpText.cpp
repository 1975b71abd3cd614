/*
 * Builds every help text of quorvex-cli from the command table, the topics and the setting docs,
 * in the three forms DocFormat names. Running text goes through one pipeline. withSample fills in
 * the sample-data path, blocks splits the text at blank lines into paragraphs and literal blocks,
 * and renderBlocks lays each one out as wrapped terminal text, roff requests or Markdown, escaping
 * through roff or markdown. commandHelp, topicHelp and settingsHelp each make one section, and
 * manual joins them in that order, while overview and usageHint serve only the terminal.
 */
#include "HelpText.h"

#include "SettingsHelp.h"

#include "app/Paths.h"
#include "app/QvConfigMgr.h"

#include <algorithm>
#include <cctype>

namespace cli {

namespace {

// Wrapped lines stay within 79 columns; optionsText also caps its option column at 26, leaving
// help text at least 53 columns.
constexpr std::size_t lineWidth = 79;
// Documents that read the same on every machine name the installed sample data.
const char* const installedSample = "/usr/share/quorvex/Sample Data";
// withHelp appends this to every command's options, so --help is always listed last; each option
// renderer tests for its name to print it as "-h, --help".
const Option helpOption{"help", nullptr, "this help"};

const char* const settingsIntro =
    "--set NAME=VALUE sets one of these for one run; nothing is saved. Configuration variables also come from the "
    "program folder's quorvex.ini and from --config FILE; broker settings from your settings file. A search checks "
    "each value against its range when it starts, and a value outside it ends the run (status 1). The data folder "
    "and the security come from --data and --symbol, and the log file from --log.";

// Replaces every occurrence, resuming the search after the inserted text, so a replacement that
// itself contains from is not replaced again and the loop ends.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Only terminal text shows this machine's sample folder from app::paths::sharedFile; roff and
// Markdown take the fixed installed path.
std::string withSample(const std::string& text, DocFormat format) {
    return replaceAll(text, "@SAMPLE@", format == DocFormat::text ? app::paths::sharedFile("Sample Data") : installedSample);
}

// A paragraph of running text, or lines shown as they stand.
struct Block {
    // True when the block's first line starts with two spaces; its lines then keep their breaks
    // and spacing.
    bool literal;
    std::string text;
};

// Splits at each blank line ("\n\n") and drops empty parts, such as one after a trailing blank
// line. Example: "Intro\n\n  a\n  b" gives a paragraph "Intro" and a literal block "  a\n  b".
std::vector<Block> blocks(const std::string& text) {
    std::vector<Block> out;
    std::size_t from = 0;
    while (from <= text.size()) {
        const auto gap = text.find("\n\n", from);
        const std::string part = text.substr(from, gap == std::string::npos ? std::string::npos : gap - from);
        if (!part.empty()) out.push_back({part.rfind("  ", 0) == 0, part});
        if (gap == std::string::npos) break;
        from = gap + 2;
    }
    return out;
}

// Always returns at least one element: "" gives {""}, and "a\n" gives {"a", ""}, so a trailing
// newline yields an empty last line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const auto feed = text.find('\n', from);
        out.push_back(text.substr(from, feed == std::string::npos ? std::string::npos : feed - from));
        if (feed == std::string::npos) return out;
        from = feed + 1;
    }
}

// The words of text in lines of at most lineWidth, each line after the first indented; the first
// line starts at column `column` (the caller has written what stands before it).
std::string wrap(const std::string& text, std::size_t indent, std::size_t column = 0) {
    std::string out;
    std::size_t at = column;
    bool lineEmpty = true;
    std::size_t from = 0;
    while (from < text.size()) {
        auto space = text.find(' ', from);
        if (space == std::string::npos) space = text.size();
        const std::string word = text.substr(from, space - from);
        from = space + 1;
        // Runs of spaces give empty words, which are skipped, so spacing inside a paragraph
        // collapses to one space.
        if (word.empty()) continue;
        // Breaks only when the line already holds a word, so a word wider than the line stands
        // alone and whole. Example: at column 75 a four-letter word needs 75 + 1 + 4 = 80 > 79, so
        // it starts the next line at indent.
        if (!lineEmpty && at + 1 + word.size() > lineWidth) {
            out += "\n" + std::string(indent, ' ');
            at = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++at;
        }
        out += word;
        at += word.size();
        lineEmpty = false;
    }
    return out + "\n";
}

// Upper-cases only the first byte; the cast through unsigned char keeps std::toupper defined for
// bytes above 127.
std::string capitalized(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

std::string optionWords(const Option& o) { return std::string("--") + o.name + (o.value ? std::string(" ") + o.value : ""); }

// roff: a backslash is \e, every hyphen a minus sign (options read as typed), and a line that
// would start with a control character starts with \& first.
std::string roff(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // The \& guard is added after the escapes, so its backslash is not turned into \e.
    std::string fixed;
    for (const auto& line : lines(out)) {
        if (!fixed.empty()) fixed += '\n';
        if (!line.empty() && (line[0] == '.' || line[0] == '\'')) fixed += "\\&";
        fixed += line;
    }
    return fixed;
}

// Markdown running text: the characters that would start emphasis, HTML or a table cell.
std::string markdown(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // Each such character gets a backslash before it: a|b becomes a\|b.
        if (c == '\\' || c == '*' || c == '<' || c == '|' || c == '`') out += '\\';
        out += c;
    }
    return out;
}

// Each block is preceded by a blank line in text and Markdown, or by .PP in roff. Terminal
// paragraphs are wrapped at column 0 and literal blocks printed as they stand; roff puts literal
// blocks inside .RS 2 with filling off, and Markdown indents their lines two more spaces.
std::string renderBlocks(const std::string& text, DocFormat format) {
    std::string out;
    for (const Block& b : blocks(withSample(text, format))) {
        switch (format) {
        case DocFormat::text: out += "\n" + (b.literal ? b.text + "\n" : wrap(b.text, 0)); break;
        case DocFormat::roff:
            out += b.literal ? ".PP\n.RS 2\n.nf\n" + roff(b.text) + "\n.fi\n.RE\n" : ".PP\n" + roff(b.text) + "\n";
            break;
        case DocFormat::markdown:
            if (b.literal) {
                out += "\n";
                for (const auto& line : lines(b.text)) out += "  " + line + "\n";
            } else {
                out += "\n" + markdown(b.text) + "\n";
            }
            break;
        }
    }
    return out;
}

// Every example line gets two leading spaces so blocks() takes the whole example as one literal
// block; since lines join with "\n  ", even an empty example line never forms a blank line that
// would split it.
std::string exampleBlock(const Command& c, DocFormat format) {
    std::string text;
    for (const auto& line : lines(c.example)) text += (text.empty() ? "  " : "\n  ") + line;
    return renderBlocks("Example:\n\n" + text, format);
}

std::vector<Option> withHelp(const Command& c) {
    std::vector<Option> options = c.options;
    options.push_back(helpOption);
    return options;
}

// The option column is the widest option's words plus 4, at most 26. Example: a widest
// "--indicator SPEC" (16) gives 20; its head "  --indicator SPEC" is 18, and 18 + 2 is not above
// 20, so its help follows on the same line. A longer head ends its line and the help starts under
// the column.
std::string optionsText(const Command& c) {
    const auto options = withHelp(c);
    std::size_t column = 0;
    for (const auto& o : options) column = std::max(column, optionWords(o).size());
    column = std::min<std::size_t>(column + 4, 26);
    std::string out = "\nOptions:\n";
    for (const auto& o : options) {
        std::string head = "  " + (o.name == std::string("help") ? std::string("-h, --help") : optionWords(o));
        if (head.size() + 2 > column) {
            out += head + "\n" + std::string(column, ' ');
        } else {
            out += head + std::string(column - head.size(), ' ');
        }
        // wrap is told the cursor already stands at column, and indents continued lines to it.
        out += wrap(o.help, column, column);
    }
    return out;
}

// Each option is a .TP tagged paragraph: the option in bold, its value word in italic, then the
// help.
std::string optionsRoff(const Command& c) {
    std::string out;
    for (const auto& o : withHelp(c)) {
        out += ".TP\n";
        if (o.name == std::string("help"))
            out += "\\fB\\-h\\fR, \\fB\\-\\-help\\fR\n";
        else
            out += "\\fB" + roff(std::string("--") + o.name) + "\\fR" + (o.value ? " \\fI" + roff(o.value) + "\\fR" : "") + "\n";
        out += roff(o.help) + "\n";
    }
    return out;
}

std::string optionsMarkdown(const Command& c) {
    std::string out = "\n";
    for (const auto& o : withHelp(c))
        out += "- `" + (o.name == std::string("help") ? std::string("-h, --help") : optionWords(o)) + "`: " + markdown(o.help) + "\n";
    return out;
}

// Only commands that list a "set" option get the setting names in their terminal help.
bool takesSettings(const Command& c) {
    return std::any_of(c.options.begin(), c.options.end(), [](const Option& o) { return o.name == std::string("set"); });
}

// The names --set takes, for a command's help in the terminal.
std::string settingNames() {
    std::string names;
    for (const auto& d : settingDocs()) names += (names.empty() ? "" : ", ") + d.name;
    return "\n" + wrap("The names --set takes (quorvex-cli help settings gives their defaults and ranges): " + names + ".", 0);
}

std::string commandTitle(const Command& c) { return std::string("quorvex-cli ") + c.name; }

} // namespace

// Command summaries align two spaces past the longest name; the exit-status topic is appended in
// full.
std::string overview() {
    std::string out = "Usage: quorvex-cli COMMAND [OPTION...]\n"
                      "       quorvex-cli COMMAND --help\n"
                      "       quorvex-cli help [COMMAND | TOPIC]\n"
                      "       quorvex-cli --version\n\n";
    out += wrap(programDescription, 0);
    out += "\nCommands:\n";
    std::size_t column = 0;
    for (const auto& c : commands()) column = std::max(column, std::string(c.name).size());
    for (const auto& c : commands())
        out += "  " + std::string(c.name) + std::string(column + 2 - std::string(c.name).size(), ' ') + c.summary + "\n";
    out += "\n" + wrap("Each command's --help shows its options, what it prints and an example. The topics of quorvex-cli "
                       "help TOPIC: settings (every name --set takes), batch (many searches at once), files, "
                       "exit-status.",
                       0);
    for (const auto& t : topics())
        if (t.key == std::string("exit-status")) out += "\n" + wrap(std::string(t.title) + ": " + t.text, 0);
    out += "\nSample data: " + app::paths::sharedFile("Sample Data") + "\n";
    return out;
}

// Terminal help runs usage, summary, options, description, setting names for commands taking
// --set, and the example; roff and Markdown keep that order without the setting names, which the
// manual's settings section covers.
std::string commandHelp(const Command& c, DocFormat format) {
    switch (format) {
    case DocFormat::text: {
        std::string out = "Usage: quorvex-cli " + std::string(c.synopsis) + "\n\n" + capitalized(c.summary) + ".\n";
        out += optionsText(c);
        out += renderBlocks(c.description, format);
        if (takesSettings(c)) out += settingNames();
        out += exampleBlock(c, format);
        return out;
    }
    case DocFormat::roff:
        return ".SS " + std::string(c.name) + "\n.nf\n\\fB" + roff(std::string("quorvex-cli ") + c.synopsis) +
               "\\fR\n.fi\n.PP\n" + roff(capitalized(c.summary)) + ".\n" + optionsRoff(c) +
               renderBlocks(c.description, format) + exampleBlock(c, format);
    case DocFormat::markdown:
        return "### " + commandTitle(c) + "\n\n    quorvex-cli " + c.synopsis + "\n\n" + markdown(capitalized(c.summary)) +
               ".\n" + optionsMarkdown(c) + renderBlocks(c.description, format) + exampleBlock(c, format);
    }
    // Reached only with a value outside the three DocFormat members.
    return {};
}

// roff upper-cases the title into a .SH section; in Markdown a topic marked readmeSection gets a
// level-two heading, the others level three.
std::string topicHelp(const Topic& t, DocFormat format) {
    const std::string title = t.title;
    switch (format) {
    case DocFormat::text: return title + "\n" + renderBlocks(t.text, format);
    case DocFormat::roff: {
        std::string upper = title;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return ".SH \"" + upper + "\"\n" + renderBlocks(t.text, format);
    }
    case DocFormat::markdown: return (t.readmeSection ? "## " : "### ") + title + "\n" + renderBlocks(t.text, format);
    }
    return {};
}

std::string settingsHelp(DocFormat format) {
    const auto docs = settingDocs();
    std::string out;
    switch (format) {
    case DocFormat::text: out = "Settings\n\n" + wrap(settingsIntro, 0); break;
    case DocFormat::roff: out = ".SH SETTINGS\n.PP\n" + roff(settingsIntro) + "\n"; break;
    case DocFormat::markdown: out = "### Settings\n\n" + markdown(settingsIntro) + "\n"; break;
    }
    // Widths start at the header words' lengths (NAME 4, DEFAULT 7) and grow to the longest name
    // and default over all settings, so both tables share columns. With nameWidth 12, the header's
    // "  NAME" plus 10 spaces and a row's "  " plus name plus padding both put DEFAULT at column
    // 16.
    std::size_t nameWidth = 4, defaultWidth = 7;
    for (const auto& d : docs) {
        nameWidth = std::max(nameWidth, d.name.size());
        defaultWidth = std::max(defaultWidth, d.defaultText.size());
    }
    // Two passes, configuration variables first and broker settings second; each setting lands in
    // the table its brokerSetting flag selects.
    for (const bool broker : {false, true}) {
        const std::string heading = broker ? "Broker settings (stored by the desktop program's configuration dialog)"
                                           : "Configuration variables";
        switch (format) {
        case DocFormat::text:
            out += "\n" + heading + ":\n\n  " + "NAME" + std::string(nameWidth - 2, ' ') + "DEFAULT" +
                   std::string(defaultWidth - 5, ' ') + "RANGE\n";
            break;
        case DocFormat::roff: out += ".SS \"" + roff(heading) + "\"\n"; break;
        case DocFormat::markdown: out += "\n" + markdown(heading) + ":\n\n| Name | Default | Range | Notes |\n|---|---|---|---|\n"; break;
        }
        for (const auto& d : docs) {
            if (d.brokerSetting != broker) continue;
            switch (format) {
            case DocFormat::text:
                out += "  " + d.name + std::string(nameWidth + 2 - d.name.size(), ' ') + d.defaultText +
                       std::string(defaultWidth + 2 - d.defaultText.size(), ' ') + d.range + "\n      " +
                       wrap(d.notes, 6, 6);
                break;
            case DocFormat::roff:
                out += ".TP\n\\fB" + roff(d.name) + "\\fR\n" + roff("Default " + d.defaultText + ", range " + d.range + ": " + d.notes) + ".\n";
                break;
            case DocFormat::markdown:
                out += "| " + d.name + " | " + markdown(d.defaultText) + " | " + markdown(d.range) + " | " + markdown(d.notes) + " |\n";
                break;
            }
        }
    }
    return out;
}

// Only roff gets the header, name, synopsis, description and SEE ALSO; text and Markdown begin
// with the commands. Outside roff a blank line precedes each section except the first command.
std::string manual(DocFormat format) {
    std::string out;
    if (format == DocFormat::roff) {
        out = ".TH QUORVEX\\-CLI 1 \"\" \"Quorvex " + app::QvConfigMgr::version() + "\" \"User Commands\"\n" +
              ".SH NAME\nquorvex\\-cli \\- find stock\\-trading systems by genetic programming, without a display\n" +
              ".SH SYNOPSIS\n.nf\n"
              "\\fBquorvex\\-cli\\fR \\fICOMMAND\\fR [\\fIOPTION\\fR...]\n"
              "\\fBquorvex\\-cli\\fR \\fICOMMAND\\fR \\fB\\-\\-help\\fR\n"
              "\\fBquorvex\\-cli help\\fR [\\fICOMMAND\\fR | \\fITOPIC\\fR] [\\fB\\-\\-man\\fR | \\fB\\-\\-markdown\\fR]\n"
              "\\fBquorvex\\-cli \\-\\-version\\fR\n.fi\n" +
              ".SH DESCRIPTION\n.PP\n" + roff(programDescription) + "\n.SH COMMANDS\n";
    }
    for (const auto& c : commands()) out += (out.empty() || format == DocFormat::roff ? "" : "\n") + commandHelp(c, format);
    out += format == DocFormat::roff ? settingsHelp(format) : "\n" + settingsHelp(format);
    for (const auto& t : topics()) out += format == DocFormat::roff ? topicHelp(t, format) : "\n" + topicHelp(t, format);
    if (format == DocFormat::roff) out += ".SH \"SEE ALSO\"\n.BR quorvex (1),\n.BR parallel (1)\n";
    return out;
}

// With no command, lists every command name; with one, shows its synopsis and points to its own
// --help.
std::string usageHint(const Command* c) {
    if (!c) {
        std::string names;
        for (const auto& command : commands()) names += (names.empty() ? "" : ", ") + std::string(command.name);
        return "Usage: quorvex-cli COMMAND [OPTION...]\nCommands: " + names + "\nTry 'quorvex-cli --help'.\n";
    }
    return "Usage: quorvex-cli " + std::string(c->synopsis) + "\nTry 'quorvex-cli " + c->name + " --help'.\n";
}

} // namespace cli
