#pragma once
// A fixed set of worker threads that, together with the calling thread, runs the tasks of one
// batch at a time: the search thread hands it program evaluations, which draw no random numbers
// and read nothing that changes while a batch runs.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace genprg {

class EvaluationPool {
public:
    // The most threads a search asks for ("Threads").
    static constexpr unsigned mostThreads = 256;

    // threads counts the calling thread: threads - 1 workers are started (none for 1).
    explicit EvaluationPool(unsigned threads);
    ~EvaluationPool();
    EvaluationPool(const EvaluationPool&) = delete;
    EvaluationPool& operator=(const EvaluationPool&) = delete;

    unsigned threads() const { return static_cast<unsigned>(workers_.size()) + 1; }
    // Runs task(i) for every i below count on the workers and the calling thread, in no
    // particular order, and returns when all are done; the first exception a task threw is
    // thrown again here.
    void forEach(std::size_t count, const std::function<void(std::size_t)>& task);

private:
    void work();
    void runTasks();

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(std::size_t)>* task_ = nullptr;
    std::size_t count_ = 0;
    std::atomic<std::size_t> next_{0};
    std::uint64_t round_ = 0; // one per batch; a worker takes part in each round once
    std::size_t busy_ = 0;    // workers not yet finished with the current round
    bool stop_ = false;
    std::exception_ptr failure_;
};

} // namespace genprg
