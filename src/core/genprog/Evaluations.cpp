#include "genprog/Evaluations.h"

#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/ProgressPulse.h"
#include "app/QvConfigMgr.h"
#include "app/Services.h"
#include "genprog/EvaluationPool.h"
#include "genprog/GenProg.h"

#include <algorithm>

namespace genprg {

Evaluations::Evaluations(app::Services& services, EvaluationPool* pool)
    : services_(services), pool_(pool && pool->threads() > 1 && !evaluationLogs(services) ? pool : nullptr) {}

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

void Evaluations::add(GenProg& program, std::function<void(double)> then) {
    if (!pool_) {
        then(program.evaluate());
        return;
    }
    waiting_.push_back({&program, std::move(then), {}});
}

void Evaluations::add(std::function<void()> then) {
    if (!pool_) {
        then();
        return;
    }
    waiting_.push_back({nullptr, {}, std::move(then)});
}

void Evaluations::finish() {
    // A slice at a time, so that only a slice of evaluated programs (with their signals) waits
    // for its follow-ups, which may let them go.
    constexpr std::size_t slice = 256;
    app::ProgressPulse& pulse = services_.pulse();
    fitness_.resize(slice);
    for (std::size_t from = 0; from < waiting_.size(); from += slice) {
        const std::size_t count = std::min(slice, waiting_.size() - from);
        pool_->forEach(count, [this, from](std::size_t i) {
            if (GenProg* program = waiting_[from + i].program) fitness_[i] = program->evaluateWithoutPulse();
        });
        for (std::size_t i = 0; i < count; ++i) {
            Waiting& w = waiting_[from + i];
            if (!w.program) {
                w.thenAlone();
                continue;
            }
            pulse.pulse(app::ProgressPulse::evaluationKind);
            w.then(fitness_[i]);
        }
    }
    waiting_.clear();
}

} // namespace genprg
