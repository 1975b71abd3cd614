#pragma once
// The interruption points of the search thread. Each is a boost interruption point; a watcher
// (tests use one) is called on the search thread just before each is passed, so it can stop the
// search at a chosen point as the GUI would, by interrupting the thread. The watcher draws no
// random number and changes nothing a search computes.
#include <functional>

namespace app {

class InterruptionPoints {
public:
    using Watcher = std::function<void()>;

    // Set while no search runs.
    void setWatcher(Watcher watcher) { watcher_ = std::move(watcher); }
    // Throws boost::thread_interrupted when the thread has been interrupted.
    void pass() const;

private:
    Watcher watcher_;
};

} // namespace app
