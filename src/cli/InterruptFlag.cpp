#include "InterruptFlag.h"

#include <csignal>

namespace cli {

namespace {
volatile std::sig_atomic_t interrupted = 0;
struct sigaction previous {};

extern "C" void onInterrupt(int) {
    interrupted = 1;
    // The next Ctrl-C ends the program at once.
    std::signal(SIGINT, SIG_DFL);
}
} // namespace

InterruptFlag::InterruptFlag() {
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous);
}

InterruptFlag::~InterruptFlag() { sigaction(SIGINT, &previous, nullptr); }

bool InterruptFlag::raised() const { return interrupted != 0; }

} // namespace cli
