#pragma once
// The evaluations of one step of a search (the initial population, creation, the crossover
// passes, mutation, reproduction) and what the step does with each fitness, in its order.
//
// The step builds its programs, with all their random draws, on the search thread and hands
// each over with its follow-up (inserting it, keeping the best of a family, ...). Serially (one
// thread, or whenever evaluations would write to the log), a program is evaluated at once and
// its follow-up runs at once, exactly as the step was written. In parallel, the programs are
// evaluated together on every thread when the step finishes, and then, in the order they came,
// each one's progress pulse is made and its follow-up runs: the same keys inserted in the same
// order, the same pulses, the same draws.
#include <cstddef>
#include <functional>
#include <vector>

namespace app {
class Services;
}

namespace genprg {

class EvaluationPool;
class GenProg;

class Evaluations {
public:
    // Parallel when there is a pool and evaluating writes nothing to the log.
    Evaluations(app::Services& services, EvaluationPool* pool);
    Evaluations(const Evaluations&) = delete;
    Evaluations& operator=(const Evaluations&) = delete;

    // The program must stay alive, and unchanged by anything else, until its follow-up has run.
    void add(GenProg& program, std::function<void(double)> then);
    // A follow-up without an evaluation, kept in its place among the others.
    void add(std::function<void()> then);
    // Evaluates what is waiting and runs the follow-ups in order.
    void finish();

    bool parallel() const { return pool_ != nullptr; }
    // Whether an evaluation can write to the log: then evaluations keep their serial order.
    static bool evaluationLogs(app::Services& services);

private:
    struct Waiting {
        GenProg* program;
        std::function<void(double)> then;
        std::function<void()> thenAlone;
    };

    app::Services& services_;
    EvaluationPool* pool_;
    std::vector<Waiting> waiting_;
    std::vector<double> fitness_;
};

} // namespace genprg
