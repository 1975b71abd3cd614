// quorvex-cli: the headless front end of the Quorvex engine.
#include "Args.h"
#include "Commands.h"

#include "app/QvConfigMgr.h"

#include <clocale>
#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    // Money in reports reads as the GUI shows it: the user's monetary locale (numbers stay "C").
    std::setlocale(LC_MONETARY, "");
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << cli::usageText();
        return 2;
    }
    const std::string& name = args.front();
    if (name == "--help" || name == "-h" || name == "help") {
        std::cout << cli::usageText();
        return 0;
    }
    if (name == "--version") {
        std::cout << "quorvex-cli " << app::QvConfigMgr::version() << " (build " << app::QvConfigMgr::build()
                  << ")\n";
        return 0;
    }
    for (const auto& command : cli::commands()) {
        if (name != command.name) continue;
        try {
            return command.run(std::vector<std::string>(args.begin() + 1, args.end()));
        } catch (const cli::UsageError& e) {
            std::cerr << "quorvex-cli " << name << ": " << e.what() << "\n\n" << cli::usageText();
            return 2;
        } catch (const cli::RunError& e) {
            std::cerr << "quorvex-cli " << name << ": " << e.what() << "\n";
            return 1;
        } catch (const std::exception& e) {
            std::cerr << "quorvex-cli " << name << ": " << e.what() << "\n";
            return 1;
        }
    }
    std::cerr << "quorvex-cli: unknown command '" << name << "'\n\n" << cli::usageText();
    return 2;
}
