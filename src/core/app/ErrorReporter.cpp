/*
 * Logs a fatal-level report, keeps "function: message" under the mutex for lastReport(), counts it
 * and posts the error event to a sink that another thread may set or clear. queueEvent posts when
 * a sink is set and otherwise writes one stderr line per kind of event.
 */
#include "app/ErrorReporter.h"

#include "app/Events.h"
#include "app/Logger.h"

#include <atomic>
#include <cstdint>
#include <cstdio>

namespace app {

void queueEvent(EventSink* sink, int type, int id) {
    if (sink) {
        sink->post(type, id);
        return;
    }
    // The event is dropped; say so once per kind of event rather than once per event.
    static std::atomic<std::uint64_t> reported{0};
    // Each type and id pair maps to one of 64 bits; type 3 id 13 gives (48 + 13) % 64 = 61, so a
    // second dropped error report finds bit 61 set and prints nothing.
    const std::uint64_t bit = std::uint64_t{1} << ((type * 16 + id) % 64);
    if (!(reported.fetch_or(bit) & bit))
        std::fprintf(stderr, "need an object to queue event for (type %d, id %d)\n", type, id);
}

void ErrorReporter::report(const std::string& function, const std::string& message) {
    if (LogRecord r{logger_.data(), level::fatal})
        r << "\n\n---> An error has been reported:\n"
          << "---> In Function: " << function << "\n"
          << "---> Error Message: " << message << "\n"
          << "\n";
    {
        std::lock_guard lock(mutex_);
        lastReport_ = function + ": " + message;
    }
    // The count rises only after lastReport_ is stored.
    ++count_;
    queueEvent(sink(), events::typeError, events::idErrorReport);
}

std::string ErrorReporter::lastReport() const {
    std::lock_guard lock(mutex_);
    return lastReport_;
}

void reportError(ErrorReporter& target, const std::string& function, const std::string& message) {
    target.report(function, message);
}

} // namespace app
