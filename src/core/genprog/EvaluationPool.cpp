/*
 * Workers sleep on wake_ until jobs are queued, and run() executes each job outside the mutex.
 * running_ is counted so that drain and discard can wait on idle_ until nothing runs, and only the
 * first exception is kept in failure_. The destructor discards what is still queued, then sets
 * stop_ and joins the workers.
 */
#include "genprog/EvaluationPool.h"

#include <utility>

namespace genprg {

EvaluationPool::EvaluationPool(unsigned threads) {
    // i starts at 1 because the calling thread counts as one, so a count of 0 or 1 starts no
    // worker.
    for (unsigned i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

EvaluationPool::~EvaluationPool() {
    // Emptying the queue first makes each worker return at its next wake instead of running the
    // leftover jobs.
    discard();
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
}

void EvaluationPool::submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void EvaluationPool::run(std::function<void()> job, std::unique_lock<std::mutex>& lock) {
    ++running_;
    // The job runs unlocked so other threads can queue and take jobs meanwhile. Catching its
    // exception keeps it from escaping a worker thread, which would terminate the program.
    lock.unlock();
    std::exception_ptr failed;
    try {
        job();
    } catch (...) {
        failed = std::current_exception();
    }
    job = nullptr; // whatever the job holds goes before the caller hears it finished
    lock.lock();
    if (failed && !failure_) failure_ = failed;
    if (--running_ == 0 && queue_.empty()) idle_.notify_all();
}

void EvaluationPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        // A wake with an empty queue can only mean stop_, while a stopping worker with jobs still
        // queued runs them first.
        if (queue_.empty()) return; // stopping
        std::function<void()> job = std::move(queue_.front());
        queue_.pop_front();
        run(std::move(job), lock);
    }
}

void EvaluationPool::drain() {
    std::unique_lock lock(mutex_);
    while (!queue_.empty()) {
        std::function<void()> job = std::move(queue_.front());
        queue_.pop_front();
        run(std::move(job), lock);
    }
    // The queue is empty here, but jobs that workers took may still be running.
    idle_.wait(lock, [this] { return running_ == 0; });
    // exchange clears the failure, so the next drain reports only newer exceptions.
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void EvaluationPool::discard() {
    std::unique_lock lock(mutex_);
    queue_.clear();
    idle_.wait(lock, [this] { return running_ == 0; });
    failure_ = nullptr;
}

void EvaluationPool::forEach(std::size_t count, const std::function<void(std::size_t)>& task) {
    // Capturing task by reference holds because drain waits for running_ to reach zero before it
    // returns or throws.
    for (std::size_t i = 0; i < count; ++i) submit([&task, i] { task(i); });
    drain();
}

} // namespace genprg
