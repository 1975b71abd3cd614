#pragma once
// The flags through which the GUI and the search thread coordinate. Each flag has one writer
// at a time; readers poll.
#include <atomic>

namespace app {

struct SearchControl {
    std::atomic<bool> securityLoaded{false};
    std::atomic<bool> canStart{false};
    std::atomic<bool> canStop{false};
    std::atomic<bool> canConfigure{true};
    std::atomic<bool> resultsReady{false};
    std::atomic<bool> pauseRequested{false};
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> globalReEval{false};
};

} // namespace app
