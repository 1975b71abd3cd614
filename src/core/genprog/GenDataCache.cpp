/*
 * The search thread edits a private working set without locking, and notify() copies it into a
 * fresh snapshot that replaces the published one under the mutex. Readers only ever copy the
 * published pointer under that mutex. The handler list shares the same mutex, and events are
 * queued only after it is released.
 */
#include "genprog/GenDataCache.h"

#include "app/ErrorReporter.h"
#include "app/Events.h"
#include "invest/TradeLog.h"

#include <algorithm>

namespace genprg {

// Starts with an empty publication, so snapshot() is never null and getGeneration() can
// dereference it before any notify().
GenDataCache::GenDataCache(const app::QvConfigMgr& config)
    : config_(config), published_(std::make_shared<const GenSnapshot>()) {}

void GenDataCache::registerHandler(app::EventSink* handler) {
    std::lock_guard lock(mutex_);
    eventHndlrVector.push_back(handler);
}

void GenDataCache::unregisterHandler(app::EventSink* handler) {
    std::lock_guard lock(mutex_);
    std::erase(eventHndlrVector, handler);
}

void GenDataCache::reset() {
    working_ = Working{};
    notify();
}

void GenDataCache::setGeneration(int generation) { working_.generation = generation; }

void GenDataCache::setBestTradeLog(std::shared_ptr<invest::TradeLog> log) {
    // A log compiles once: a compiled log may already be in a reader's hands.
    if (log && log->tradesVect().empty()) log->compileTrades();
    working_.bestTradeLog = std::move(log);
}

void GenDataCache::notify() {
    auto next = std::make_shared<GenSnapshot>();
    next->generation = working_.generation;
    next->formulas = working_.formulas;
    next->bestTradeLog = working_.bestTradeLog;
    std::vector<app::EventSink*> handlers;
    {
        std::lock_guard lock(mutex_);
        published_ = std::move(next);
        // Copied under the lock so the events are queued unlocked; a handler registered meanwhile
        // is not in this copy and first hears of the next publication.
        handlers = eventHndlrVector;
    }
    for (app::EventSink* handler : handlers) app::queueEvent(handler, app::events::typeRefresh, app::events::idNewGeneration);
}

std::shared_ptr<const GenSnapshot> GenDataCache::snapshot() const {
    std::lock_guard lock(mutex_);
    return published_;
}

Formulas GenDataCache::getFormulas(int kind) const { return getFormulas(*snapshot(), kind); }

Formulas GenDataCache::getFormulas(const GenSnapshot& shot, int kind) const {
    const auto found = shot.formulas.find(kind);
    return found != shot.formulas.end() ? found->second : Formulas(config_);
}

} // namespace genprg
