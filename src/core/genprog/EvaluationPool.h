#pragma once
// A fixed set of worker threads that run the jobs the search thread hands them, in the order
// they came, while the search thread goes on: program evaluations, which draw no random numbers
// and read nothing the search thread changes while they wait or run. The search thread joins in
// when it has nothing else to do (drain).
#include <condition_variable>
#include <cstddef>
#include <deque>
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
    // Queues a job; a worker starts it as soon as one is free.
    void submit(std::function<void()> job);
    // Runs queued jobs on the calling thread too and returns when every job submitted so far has
    // finished; the first exception a job threw since the last drain is thrown again here.
    void drain();
    // Drops the jobs not yet started and waits for the running ones, forgetting their failures:
    // for a caller leaving early (a search unwinding from an interruption).
    void discard();
    // Runs task(i) for every i below count, in no particular order, and returns when all are
    // done, throwing again the first exception a task threw.
    void forEach(std::size_t count, const std::function<void(std::size_t)>& task);

private:
    void work();
    // Runs a job taken from the queue (the lock held on entry and on return).
    void run(std::function<void()> job, std::unique_lock<std::mutex>& lock);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_; // a job was queued, or the pool stops
    std::condition_variable idle_; // the last running job finished with none queued
    std::deque<std::function<void()>> queue_;
    std::size_t running_ = 0;
    bool stop_ = false;
    std::exception_ptr failure_;
};

} // namespace genprg
