#pragma once
// The search driver: runs one whole search on the search thread (initial population, the
// generations, publication of the best program, pause and stop requests, early stop) and
// hands the final results to the front end.
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

#include <atomic>

#include "genprog/PopulationReports.h"

namespace app {
struct EventSink;
class Services;
} // namespace app
namespace genprg {
class SearchObserver;
}
namespace qvdata {
struct BarWindow;
}

namespace qvs {

class Qvs {
public:
    explicit Qvs(app::Services& services);

    // The whole search; must run on a boost::thread (its end-of-run step is a thread-exit hook).
    void runGProg();
    // The end-of-run step: flags, final status, search-done event, population cleared.
    void finishRun();
    void threadExit();
    // Wakes a paused search after pauseRequested or stopRequested changed.
    void notifyAll() { wakeUp_.notify_all(); }

    // Where the search-done event (type 6, id 5) goes: the main frame.
    void setAttentionSink(app::EventSink* sink) { attentionSink_.store(sink); }
    void setObserver(genprg::SearchObserver* observer) { observer_.store(observer); }

private:
    void waitWhilePaused(boost::unique_lock<boost::mutex>& lock);
    void report(int generation);
    void publishBest(int generation, int lastGen);
    // Replays the final best program on the held-out bars and publishes the outcome.
    void checkOutOfSample(const qvdata::BarWindow& heldOut);

    app::Services& svc_;
    genprg::PopulationReports reports_;
    boost::mutex searchMutex_;
    boost::condition_variable wakeUp_;
    std::atomic<app::EventSink*> attentionSink_{nullptr};
    std::atomic<genprg::SearchObserver*> observer_{nullptr};
};

} // namespace qvs
