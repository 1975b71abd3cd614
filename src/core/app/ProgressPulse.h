#pragma once
// Source of the gauge events: one step per 30 evaluated programs and at every phase change.
#include "app/EventSink.h"

#include <atomic>

namespace app {

class ProgressPulse {
public:
    static constexpr int evaluationKind = 2;

    void pulse(int kind);
    void runFinished();
    void dataLoadDone();
    void dataCheckStep();
    int counter() const { return counter_; }

    void setStatusBarSink(EventSink* sink) { statusBar_.store(sink); }
    void setDataLoadSink(EventSink* sink) { dataLoad_.store(sink); }

private:
    int counter_ = 0; // evaluations since the process started; touched by the search thread only
    std::atomic<EventSink*> statusBar_{nullptr};
    std::atomic<EventSink*> dataLoad_{nullptr};
};

} // namespace app
