/*
 * Runs one search on the generate thread and keeps the control flags and status in step with it.
 * runGProg checks the settings and builds and reports the initial population. It then repeats:
 * publish the best, honour a pause or stop, run a generation, report it. The loop ends on the
 * generation count, the no-improvement limit or a stop. The search mutex is held throughout and is
 * released only while a pause waits on wakeUp_. Once the settings check passes, finishRun runs at
 * thread exit to restore the flags and empty the population.
 */
#include "genprog/Qvs.h"

#include "app/ErrorReporter.h"
#include "app/Events.h"
#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/ProgressPulse.h"
#include "app/QvConfigMgr.h"
#include "app/SearchControl.h"
#include "app/SearchStatus.h"
#include "app/Services.h"
#include "data/DataContainer.h"
#include "genprog/GenDataCache.h"
#include "genprog/Population.h"
#include "genprog/PopulationReports.h"
#include "genprog/SearchObserver.h"
#include "genprog/SearchSettingsCheck.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/thread/thread.hpp>

#include <cstdio>

namespace qvs {

using app::SearchState;
namespace pt = boost::posix_time;

namespace {
// A paused search re-tests its flags this often, so a wake-up sent between the test and the
// wait is never lost (the GUI does not take the search mutex to notify).
const boost::chrono::milliseconds pauseRecheck(50);

// For example, 1 hour, 2 minutes and 3 seconds give 01:02:03; hours beyond 99 take more digits.
std::string elapsedText(const pt::time_duration& d) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02ld:%02ld:%02ld", static_cast<long>(d.hours()),
                  static_cast<long>(d.minutes()), static_cast<long>(d.seconds()));
    return buffer;
}
} // namespace

Qvs::Qvs(app::Services& services) : svc_(services), reports_(services) {}

void Qvs::runGProg() {
    app::QvConfigMgr& config = svc_.config();
    app::SearchControl& control = svc_.control();
    app::Log& log = svc_.logger().data();
    genprg::Population& pop = svc_.population();
    genprg::GenDataCache& cache = svc_.genDataCache();
    app::SearchStatus& status = svc_.status();
    const app::InterruptionPoints& interruption = svc_.interruptionPoints();

    const pt::ptime started = pt::second_clock::local_time();
    if (app::LogRecord r{log, app::level::fatal})
        r << pt::to_simple_string(started) << " Running " << config.settings().dataFileName << " ("
          << config.settings().stockSym << ") from " << svc_.data().startDateTextInUse() << " to "
          << svc_.data().endDateTextInUse() << "\n";

    // Settings out of range end the search before it changes anything or draws a number.
    if (!genprg::checkSearchSettings(config, svc_.errors())) return;

    // Registered only after the check, so a search refused for its settings leaves the control
    // flags and status as they were.
    boost::this_thread::at_thread_exit([this] { threadExit(); });

    control.resultsReady = false;
    cache.reset();

    // Held for the whole search; waitWhilePaused is the only place that releases it.
    boost::unique_lock<boost::mutex> lock(searchMutex_);

    control.canStart = false;
    control.canConfigure = false;
    control.canStop = true;
    status.updateStatus(SearchState::creating);
    control.globalReEval = false;

    interruption.pass();
    pop.initialize();
    interruption.pass();

    if (!pop.setBestSoFar())
        if (app::LogRecord r{log, app::level::warn}) r << "In Qvs::runGProg, pop.setBestSoFar returned false.\n";

    if (app::LogRecord r{log, app::level::info}) r << "Initial population created:\n";
    // Report 0 re-evaluates the best while keeping its records, which the first publishBest in the
    // loop hands to the cache.
    report(0);

    const int generations = config.intValue("NumberOfGenerations");
    int withoutImprovement = 0;
    int lastGen = 0;

    control.globalReEval = config.intValue("GlobalReEval") != 0;
    control.resultsReady = true;
    config.setSettingsLoaded(true);
    const int stopAfter = config.intValue("GenCountStop");

    // Generation 0 is the initial population, so NumberOfGenerations 50 runs generations 1 to 49.
    for (int gen = 1; gen < generations; ++gen) {
        cache.setGeneration(gen);
        // Publishes the result of the previous report before a pause or stop is honoured.
        publishBest(gen, lastGen);
        waitWhilePaused(lock);
        if (control.stopRequested) {
            status.updateStatus(SearchState::preparingToStop);
            break;
        }
        interruption.pass();
        status.updateStatus(SearchState::running);

        pop.generate();
        interruption.pass();

        if (pop.setBestSoFar()) {
            withoutImprovement = 0;
            lastGen = gen;
        } else {
            ++withoutImprovement;
        }
        interruption.pass();

        report(gen);
        // For example, GenCountStop 10 ends the search after ten generations in a row without
        // improvement. lastGen holds the generation of the last improvement, or 0 when none came.
        if (withoutImprovement >= stopAfter) {
            status.updateStatus(SearchState::finishedPreparing);
            break;
        }
    }

    reports_.printSummary(lastGen);
    control.globalReEval = false;
    // Published again after the summary's re-evaluation, under the last generation number set in
    // the cache.
    publishBest(cache.getGeneration(), lastGen);

    if (app::LogRecord r{log, app::level::fatal})
        r << "Generation run elapsed time: " << elapsedText(pt::second_clock::local_time() - started) << "\n";
}

void Qvs::report(int generation) {
    const genprg::GenerationFigures figures = reports_.createGenerationReport(generation);
    // observer_ is loaded once per call; when none is set, the report is only logged.
    if (auto* observer = observer_.load()) observer->generationReported(figures);
}

void Qvs::publishBest(int generation, int lastGen) {
    reports_.loadBestResults();
    // Skipped for an empty population, for which bestOfPopFitness would report an error.
    if (auto* observer = observer_.load(); observer && !svc_.population().population().empty())
        observer->bestPublished(generation, svc_.population().bestOfPopFitness(), lastGen);
}

void Qvs::waitWhilePaused(boost::unique_lock<boost::mutex>& lock) {
    const auto& paused = svc_.control().pauseRequested;
    // The outer loop marks the status stopped again whenever a wake-up arrives while the pause
    // still holds.
    while (paused) {
        svc_.status().updateStatus(SearchState::stopped);
        // Interruptible; releases the search mutex while waiting. Wakes when notified, or when
        // the flag was cleared without a notification that reached this wait.
        while (paused && wakeUp_.wait_for(lock, pauseRecheck) == boost::cv_status::timeout) {
        }
    }
}

void Qvs::threadExit() {
    if (app::LogRecord r{svc_.logger().data(), app::level::info}) r << "Generate thread exiting.\n";
    finishRun();
}

void Qvs::finishRun() {
    app::SearchControl& control = svc_.control();
    control.canStart = true;
    control.canConfigure = true;
    control.canStop = false;
    // An interrupted search skips the end of runGProg, which clears it; nothing copies programs
    // between searches with indicator steps on.
    control.globalReEval = false;
    // A stop request is consumed here so the next search starts without it. Only a search that
    // ends on its own queues the attention event.
    if (control.stopRequested) {
        svc_.status().updateStatus(SearchState::halted);
        control.stopRequested = false;
    } else {
        svc_.status().updateStatus(SearchState::finished);
        app::queueEvent(attentionSink_.load(), app::events::typeAttention, app::events::idAttention);
    }
    svc_.pulse().runFinished();
    // Emptying the population frees its programs between searches; initialize builds a new one.
    svc_.population().clear();
}

} // namespace qvs
