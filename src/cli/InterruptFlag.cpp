/*
 * The constructor clears a namespace-scope flag and routes SIGINT and SIGTERM to onInterrupt,
 * saving the earlier actions for the destructor to restore; raised() reads the flag. The flag and
 * saved actions are shared by every InterruptFlag object.
 */
#include "InterruptFlag.h"

#include <csignal>

namespace cli {

namespace {
// volatile sig_atomic_t lets the handler's write be seen by raised().
volatile std::sig_atomic_t interrupted = 0;
struct sigaction previousInt {};
struct sigaction previousTerm {};

extern "C" void onInterrupt(int) {
    interrupted = 1;
    // The next Ctrl-C or SIGTERM ends the program at once.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}
} // namespace

InterruptFlag::InterruptFlag() {
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

InterruptFlag::~InterruptFlag() {
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
}

bool InterruptFlag::raised() const { return interrupted != 0; }

} // namespace cli
