#pragma once
// What quorvex-cli search shows while a search runs, and what it keeps for the final outputs:
// the status texts as they change and a progress line on stderr, the figures of every
// generation report, the fitness of the last published best program, and whether an error was
// reported. Its callbacks run on the search thread; the main thread reads after the search.
#include "app/EventSink.h"
#include "genprog/SearchObserver.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {
class ProgressPulse;
class SearchStatus;
} // namespace app

namespace cli {

class SearchProgress : public app::EventSink, public genprg::SearchObserver {
public:
    struct Published {
        int generation = 0;
        double fitness = 0.0;
        int lastImprovement = 0;
    };

    // showStatus: print the status texts; showBar: keep a progress line (stderr is a terminal);
    // lastGeneration: the number of the last generation the search may reach.
    SearchProgress(const app::SearchStatus& status, const app::ProgressPulse& pulse, std::ostream& err,
                   bool showStatus, bool showBar, int lastGeneration);

    void post(int type, int id) override;
    void generationReported(const genprg::GenerationFigures& figures) override;
    void bestPublished(int generation, double fitness, int lastImprovement) override;

    bool errorReported() const { return errorReported_.load(); }
    // Ends the progress line so what follows starts on a line of its own.
    void finish();

    std::vector<genprg::GenerationFigures> generations() const;
    std::optional<Published> lastPublished() const;
    double elapsedSeconds() const;

private:
    void printStatus();
    void drawBar(const genprg::GenerationFigures& figures);
    void clearBar();

    const app::SearchStatus& status_;
    const app::ProgressPulse& pulse_;
    std::ostream& err_;
    const bool showStatus_;
    const bool showBar_;
    const int lastGeneration_;
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::optional<double> firstReportSeconds_; // when generation 0 was reported
    const int evaluationsAtStart_;
    std::atomic<bool> errorReported_{false};

    mutable std::mutex mutex_;
    std::string lastStatus_;
    bool barShown_ = false;
    std::vector<genprg::GenerationFigures> generations_;
    std::optional<Published> published_;
};

// Elapsed seconds as HH:MM:SS.
std::string clockText(double seconds);

// The progress line: "generation G of LAST  best F  R evaluations/s  HH:MM:SS taken" and, once
// the time of a generation is known, "  at most HH:MM:SS left" (a search may stop early).
std::string progressText(int generation, int lastGeneration, double best, double evaluationsPerSecond,
                         double seconds, std::optional<double> secondsLeft);

} // namespace cli
