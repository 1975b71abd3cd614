// quorvex-cli: the headless front end of the Quorvex engine.
#include "Args.h"
#include "Commands.h"
#include "HelpText.h"

#include "app/QvConfigMgr.h"

#include <clocale>
#include <cstdio>
#include <exception>
#include <iostream>

namespace {
// Flushes standard output; false when any of it could not be written (a full disk, a closed pipe).
bool standardOutputWritten() {
    std::cout.flush();
    const bool streamGood = static_cast<bool>(std::cout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) && streamGood;
}

// The exit status of a command that ended with status, once its standard output is written.
int finish(const std::string& name, int status) {
    if (standardOutputWritten()) return status;
    std::cerr << "quorvex-cli " << name << ": standard output cannot be written\n";
    return status == 0 ? 1 : status;
}
} // namespace

int main(int argc, char** argv) {
    // Money in reports and summaries reads as the GUI shows it: the user's monetary locale
    // (numbers, and so every JSON document, stay "C").
    std::setlocale(LC_MONETARY, "");
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << cli::usageHint(nullptr);
        return 2;
    }
    const std::string& name = args.front();
    if (name == "--help" || name == "-h") {
        std::cout << cli::overview();
        return finish(name, 0);
    }
    if (name == "--version") {
        std::cout << "quorvex-cli " << app::QvConfigMgr::version() << " (build " << app::QvConfigMgr::build()
                  << ")\n";
        return finish(name, 0);
    }
    const cli::Command* command = cli::findCommand(name);
    if (!command) {
        std::cerr << "quorvex-cli: unknown command '" << name << "'\n" << cli::usageHint(nullptr);
        return 2;
    }
    int status = 0;
    try {
        const cli::Args parsed(std::vector<std::string>(args.begin() + 1, args.end()), command->options,
                               command->positionals);
        if (parsed.helpAsked())
            std::cout << cli::commandHelp(*command, cli::DocFormat::text);
        else
            status = command->run(parsed);
    } catch (const cli::UsageError& e) {
        std::cerr << "quorvex-cli " << name << ": " << e.what() << "\n" << cli::usageHint(command);
        status = 2;
    } catch (const cli::RunError& e) {
        std::cerr << "quorvex-cli " << name << ": " << e.what() << "\n";
        status = 1;
    } catch (const std::exception& e) {
        std::cerr << "quorvex-cli " << name << ": " << e.what() << "\n";
        status = 1;
    }
    return finish(name, status);
}
