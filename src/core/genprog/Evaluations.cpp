#include "genprog/Evaluations.h"

#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/ProgressPulse.h"
#include "app/QvConfigMgr.h"
#include "app/Services.h"
#include "genprog/EvaluationPool.h"
#include "genprog/GenProg.h"


namespace genprg {

Evaluations::Evaluations(app::Services& services, EvaluationPool* pool, ReplayMemo* memo)
    : services_(services), pool_(pool && pool->threads() > 1 && !evaluationLogs(services) ? pool : nullptr),
      memo_(evaluationLogs(services) ? nullptr : memo) {}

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
    if (pool_ && !waiting_.empty()) pool_->discard();
}

void Evaluations::add(GenProg& program, std::function<void(double)> then) {
    if (!pool_) {
        then(program.evaluate(false, memo_));
        return;
    }
    Waiting& w = waiting_.emplace_back(Waiting{&program, std::move(then), {}});
    pool_->submit([&w, memo = memo_] { w.fitness = w.program->evaluateWithoutPulse(false, memo); });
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
