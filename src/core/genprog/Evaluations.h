#pragma once
// The evaluations of one step of a search (the initial population, creation, the crossover
// passes, mutation, reproduction) and what the step does with each fitness, in its order.
//
// The step builds its programs, with all their random draws, on the search thread and hands
// each over with its follow-up (inserting it, keeping the best of a family, ...). Serially (one
// thread, or whenever evaluations would write to the log), a program is evaluated at once and
// its follow-up runs at once, exactly as the step was written. In parallel, the workers evaluate
// each program as soon as it is handed over, while the search thread builds the next ones; when
// the step finishes, the search thread helps with what is left and then, in the order the
// programs came, makes each one's progress pulse and runs its follow-up: the same keys inserted
// in the same order, the same pulses, the same draws.
//
// In parallel, new indicator nodes also leave their indicators' results and signals for later
// (nodes::PendingSignals): every few dozen nodes, and when the step finishes, they are computed
// on every thread, and the programs that wait for them go to the workers.
//
// The programs and whatever the follow-ups use must outlive the Evaluations object: declare them
// before it, so that an interruption unwinding the step waits for the running evaluations first.
#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

namespace app {
class Services;
}

namespace genprg {

class EvaluationPool;
class GenProg;
class ReplayMemo;

class Evaluations {
public:
    // Parallel when there is a pool and evaluating writes nothing to the log. With a memo, a
    // program that trades as one replayed before takes that replay, unless evaluations log.
    Evaluations(app::Services& services, EvaluationPool* pool, ReplayMemo* memo = nullptr);
    // Waits for the evaluations still running (a step left early).
    ~Evaluations();
    Evaluations(const Evaluations&) = delete;
    Evaluations& operator=(const Evaluations&) = delete;

    // The program must stay alive, and unchanged by anything else, until its follow-up has run.
    // In parallel a worker may start on it at once.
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
        double fitness = 0.0; // written by the worker that evaluates the program
    };
    // New nodes whose signals wait before they are computed together.
    static constexpr std::size_t signalsPerRound = 32;

    void submit(Waiting& w);
    // Computes the signals that wait and hands the programs that need them to the workers.
    void computeSignals();

    app::Services& services_;
    EvaluationPool* pool_;
    ReplayMemo* memo_;
    // A deque: adding one leaves the others in place while workers write their fitness.
    std::deque<Waiting> waiting_;
    std::vector<Waiting*> unresolved_; // built since signals were left for later
};

} // namespace genprg
