#include "genprog/Evaluations.h"

#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/ProgressPulse.h"
#include "app/QvConfigMgr.h"
#include "app/Services.h"
#include "genprog/EvaluationPool.h"
#include "genprog/GenProg.h"
#include "nodes/PendingSignals.h"

namespace genprg {

Evaluations::Evaluations(app::Services& services, EvaluationPool* pool, ReplayMemo* memo)
    : services_(services), pool_(pool && pool->threads() > 1 && !evaluationLogs(services) ? pool : nullptr),
      memo_(evaluationLogs(services) ? nullptr : memo) {
    if (pool_) services_.pendingSignals().setDeferring(true);
}

bool Evaluations::evaluationLogs(app::Services& services) {
    // An evaluation writes its rules, its run statistics and its factor line at 1000, and its
    // warnings and errors at 1200 to 1600 (1600 happens: a trade that leaves the cash negative).
    app::Logger& logger = services.logger();
    if (logger.data().enabled(app::level::error) || logger.factor().enabled(app::level::info)) return true;
    const app::QvConfigMgr& config = services.config();
    for (const char* name : {"ShowAcctReport", "ShowMetaStock", "ShowTradeSummary", "ShowTransactions"})
        if (config.flag(name)) return true;
    return false;
}

Evaluations::~Evaluations() {
    if (!pool_) return;
    if (!waiting_.empty()) pool_->discard();
    services_.pendingSignals().setDeferring(false);
}

void Evaluations::add(GenProg& program, std::function<void(double)> then) {
    if (!pool_) {
        then(program.evaluate(false, memo_));
        return;
    }
    Waiting& w = waiting_.emplace_back(Waiting{&program, std::move(then), {}});
    // A program built while no signal waits has every signal (the programs it copied from are
    // the population's); otherwise it waits for the next round of signals.
    const std::size_t pending = services_.pendingSignals().size();
    if (pending == 0 && unresolved_.empty()) {
        submit(w);
        return;
    }
    unresolved_.push_back(&w);
    if (pending >= signalsPerRound) computeSignals();
}

void Evaluations::submit(Waiting& w) {
    pool_->submit([&w, memo = memo_] { w.fitness = w.program->evaluateWithoutPulse(false, memo); });
}

void Evaluations::computeSignals() {
    services_.pendingSignals().compute(
        services_.indctrResults(), services_.bitsetCache(),
        [this](std::size_t count, const std::function<void(std::size_t)>& task) { pool_->forEach(count, task); });
    for (Waiting* w : unresolved_) {
        w->program->resolveSignals();
        submit(*w);
    }
    unresolved_.clear();
}

void Evaluations::add(std::function<void()> then) {
    if (!pool_) {
        then();
        return;
    }
    waiting_.push_back({nullptr, {}, std::move(then)});
}

void Evaluations::finish() {
    if (!pool_) return;
    if (!unresolved_.empty() || services_.pendingSignals().size() > 0) computeSignals();
    pool_->drain();
    app::ProgressPulse& pulse = services_.pulse();
    for (Waiting& w : waiting_) {
        if (!w.program) {
            w.thenAlone();
            continue;
        }
        pulse.pulse(app::ProgressPulse::evaluationKind);
        w.then(w.fitness);
    }
    waiting_.clear();
}

} // namespace genprg
