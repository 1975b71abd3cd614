#pragma once
// The current status text and colour, shared by the search thread and the GUI thread.
#include "app/EventSink.h"

#include <atomic>
#include <mutex>
#include <string>

namespace app {

class ErrorReporter;
class QvConfigMgr;

struct Rgb {
    unsigned char red, green, blue;
    bool operator==(const Rgb&) const = default;
};

// Codes 1..9 understood by SearchStatus::updateStatus.
enum class SearchState : int {
    notReady = 1,
    selected = 2,
    creating = 3,
    running = 4,
    preparingToStop = 5,
    stopped = 6,
    halted = 7,
    finishedPreparing = 8,
    finished = 9,
};

class SearchStatus {
public:
    SearchStatus(ErrorReporter& errors, const QvConfigMgr& config) : errors_(errors), config_(config) {}

    void updateStatus(int code);
    void updateStatus(SearchState state) { updateStatus(static_cast<int>(state)); }
    std::string text() const;
    Rgb colour() const;
    // Text and colour read together under one lock.
    std::pair<std::string, Rgb> snapshot() const;
    // The last code set (0 before the first call; a wrong code is kept too).
    int code() const { return code_.load(); }

    void setSink(EventSink* sink) { sink_.store(sink); }

private:
    ErrorReporter& errors_;
    const QvConfigMgr& config_;
    std::atomic<EventSink*> sink_{nullptr};
    mutable std::mutex mutex_;
    std::string text_ = "--**--";
    Rgb colour_{255, 255, 255};
    std::atomic<int> code_{0};
};

} // namespace app
