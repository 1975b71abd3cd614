#pragma once
// The error-report target: logs an error report and queues the error event to the front end.
#include "app/EventSink.h"

#include <atomic>
#include <mutex>
#include <string>

namespace app {

class Logger;

class ErrorReporter {
public:
    explicit ErrorReporter(Logger& logger) : logger_(logger) {}
    void setSink(EventSink* sink) { sink_.store(sink); }
    EventSink* sink() const { return sink_.load(); }
    // Number of reports made so far (front ends and tests use it to notice a report).
    int count() const { return count_.load(); }
    // "Function: message" of the latest report, empty before the first (for headless front ends).
    std::string lastReport() const;
    void report(const std::string& function, const std::string& message);

private:
    Logger& logger_;
    mutable std::mutex mutex_;
    std::string lastReport_;
    std::atomic<EventSink*> sink_{nullptr};
    std::atomic<int> count_{0};
};

// Logs the record and posts event type 3 id 13; never throws, the caller carries on.
void reportError(ErrorReporter& target, const std::string& function, const std::string& message);

// Queues an event to a sink, or prints the diagnostic when no sink is set (the event is dropped).
void queueEvent(EventSink* sink, int type, int id);

} // namespace app
