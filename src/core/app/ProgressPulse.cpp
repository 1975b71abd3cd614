/*
 * Turns search and data-load phases into gauge events. Search steps and the run's end go to the
 * status-bar sink, and data-load events go to the data-load sink. When the matching sink is null,
 * queueEvent drops the event.
 */
#include "app/ProgressPulse.h"

#include "app/ErrorReporter.h"
#include "app/Events.h"

namespace app {

void ProgressPulse::pulse(int kind) {
    // Only evaluations are thinned: the 30th, 60th and later evaluations post a step. Every other
    // kind posts each time.
    if (kind == evaluationKind) {
        ++counter_;
        if (counter_ % 30 != 0) return;
    }
    queueEvent(statusBar_.load(), events::typeProgress, events::idProgressStep);
}

void ProgressPulse::runFinished() { queueEvent(statusBar_.load(), events::typeProgress, events::idRunFinished); }

void ProgressPulse::dataLoadDone() { queueEvent(dataLoad_.load(), events::typeProgress, events::idDataLoadDone); }

void ProgressPulse::dataCheckStep() { queueEvent(dataLoad_.load(), events::typeProgress, events::idDataCheckStep); }

} // namespace app
