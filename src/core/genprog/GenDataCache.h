#pragma once
// Hands the search's results (generation, best trade log, rule texts) from the search thread to
// the front end. The search thread fills a working set and notify() publishes it as an immutable
// snapshot, then queues the cache-update event; readers take the snapshot under a short lock.
#include "genprog/GenSnapshot.h"

#include <memory>
#include <mutex>
#include <vector>

namespace app {
class QvConfigMgr;
struct EventSink;
} // namespace app

namespace genprg {

class GenDataCache {
public:
    explicit GenDataCache(const app::QvConfigMgr& config);

    // Front end, before any search: a page that wants the update events.
    void registerHandler(app::EventSink* handler);
    // Front end, while no search runs: a page that is going away.
    void unregisterHandler(app::EventSink* handler);

    // Search thread.
    void reset();
    void setGeneration(int generation);
    // Keeps the log as the best one and compiles its trades list and equity curve.
    void setBestTradeLog(std::shared_ptr<invest::TradeLog> log);
    void clearFormulas() { working_.formulas.clear(); }
    void swapFormulas(FormulasMap& other) { working_.formulas.swap(other); }
    // Publishes the working set and queues the update event to every handler, in order.
    void notify();

    // Any thread: the last publication.
    std::shared_ptr<const GenSnapshot> snapshot() const;
    int getGeneration() const { return snapshot()->generation; }
    // The texts of a kind, or four "No results yet" when nothing of that kind was published.
    Formulas getFormulas(int kind) const;
    // The same from a publication already taken, so a reader uses one publication throughout.
    Formulas getFormulas(const GenSnapshot& shot, int kind) const;
    std::shared_ptr<const invest::TradeLog> bestTradeLog() const { return snapshot()->bestTradeLog; }

private:
    struct Working {
        int generation = 0;
        FormulasMap formulas;
        std::shared_ptr<invest::TradeLog> bestTradeLog;
    };

    const app::QvConfigMgr& config_;
    Working working_;
    mutable std::mutex mutex_; // guards published_ and eventHndlrVector
    std::shared_ptr<const GenSnapshot> published_;
    std::vector<app::EventSink*> eventHndlrVector;
};

} // namespace genprg
