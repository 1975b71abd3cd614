/*
 * Follows a running search. Events and observer callbacks arrive on the search thread, while the
 * main thread later reads the kept generations and the last published best. One mutex guards the
 * last status text, the bar flag, the generation list and the published best, and errorReported_
 * is atomic instead. The progress line is redrawn in place, and a status print or finish clears it
 * first so no text lands inside it.
 */
#include "SearchProgress.h"

#include "app/DataUtility.h"
#include "app/Events.h"
#include "app/ProgressPulse.h"
#include "app/SearchStatus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cli {

SearchProgress::SearchProgress(const app::SearchStatus& status, const app::ProgressPulse& pulse, std::ostream& err,
                               bool showStatus, bool showBar, int lastGeneration)
    : status_(status), pulse_(pulse), err_(err), showStatus_(showStatus), showBar_(showBar),
      lastGeneration_(lastGeneration), evaluationsAtStart_(pulse.counter()) {}

void SearchProgress::post(int type, int id) {
    if (type == app::events::typeError) errorReported_ = true;
    if (type == app::events::typeRefresh && id == app::events::idStatusChanged) printStatus();
}

void SearchProgress::printStatus() {
    if (!showStatus_) return;
    // The status text is read before the lock is taken. A text equal to the last one printed is
    // dropped, so repeated status-changed events print it once.
    const std::string text = status_.text();
    std::lock_guard lock(mutex_);
    if (text == lastStatus_) return;
    lastStatus_ = text;
    clearBar();
    err_ << text << "\n" << std::flush;
}

void SearchProgress::generationReported(const genprg::GenerationFigures& figures) {
    std::lock_guard lock(mutex_);
    generations_.push_back(figures);
    if (showBar_) drawBar(figures);
}

void SearchProgress::bestPublished(int generation, double fitness, int lastImprovement) {
    std::lock_guard lock(mutex_);
    published_ = Published{generation, fitness, lastImprovement};
}

void SearchProgress::drawBar(const genprg::GenerationFigures& figures) {
    const double seconds = elapsedSeconds();
    // Called on the search thread, the only writer of the counter.
    const int evaluations = pulse_.counter() - evaluationsAtStart_;
    // Zero seconds gives a rate of 0 instead of dividing by zero.
    const double rate = seconds > 0.0 ? evaluations / seconds : 0.0;
    // The evolved generations take alike; the initial population's time is not one of them.
    if (!firstReportSeconds_) firstReportSeconds_ = seconds;
    std::optional<double> left;
    // Time left scales the time per evolved generation by the generations still possible. For
    // example, 30 s after generation 0's report, at generation 10 of 50, gives 3 s × 40 = 120 s.
    // Generation 0 gets no estimate, and max keeps the estimate at 0 past the last generation.
    if (figures.generation > 0)
        left = (seconds - *firstReportSeconds_) / figures.generation * std::max(0, lastGeneration_ - figures.generation);
    err_ << "\r\033[K" << progressText(figures.generation, lastGeneration_, figures.best, rate, seconds, left)
         << std::flush;
    barShown_ = true;
}

void SearchProgress::clearBar() {
    // Called with mutex_ already held, by printStatus and finish.
    if (!barShown_) return;
    err_ << "\r\033[K";
    barShown_ = false;
}

void SearchProgress::finish() {
    std::lock_guard lock(mutex_);
    clearBar();
    err_ << std::flush;
}

std::vector<genprg::GenerationFigures> SearchProgress::generations() const {
    std::lock_guard lock(mutex_);
    return generations_;
}

std::optional<SearchProgress::Published> SearchProgress::lastPublished() const {
    std::lock_guard lock(mutex_);
    return published_;
}

double SearchProgress::elapsedSeconds() const {
    // Measured on the steady clock from construction, so wall-clock changes do not affect it.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

std::string progressText(int generation, int lastGeneration, double best, double evaluationsPerSecond,
                         double seconds, std::optional<double> secondsLeft) {
    std::string text = "generation " + std::to_string(generation) + " of " + std::to_string(lastGeneration) + "  best " +
                       app::DataUtility::amountText(best) + "  " + std::to_string(std::lround(evaluationsPerSecond)) +
                       " evaluations/s  " + clockText(seconds) + " taken";
    // Without an estimate the line ends after the time taken.
    if (secondsLeft) text += "  at most " + clockText(*secondsLeft) + " left";
    return text;
}

std::string clockText(double seconds) {
    // Fractions of a second are cut off; for example, 3725.9 s gives 01:02:05.
    const long total = static_cast<long>(seconds);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    return buffer;
}

} // namespace cli
