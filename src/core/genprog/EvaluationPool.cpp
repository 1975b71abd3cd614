#include "genprog/EvaluationPool.h"

namespace genprg {

EvaluationPool::EvaluationPool(unsigned threads) {
    for (unsigned i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

EvaluationPool::~EvaluationPool() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
}

void EvaluationPool::forEach(std::size_t count, const std::function<void(std::size_t)>& task) {
    {
        std::lock_guard lock(mutex_);
        task_ = &task;
        count_ = count;
        next_.store(0);
        failure_ = nullptr;
        ++round_;
        busy_ = workers_.size();
    }
    wake_.notify_all();
    runTasks();
    std::unique_lock lock(mutex_);
    // Every worker has left the round before the task goes out of scope.
    done_.wait(lock, [this] { return busy_ == 0; });
    task_ = nullptr;
    if (failure_) std::rethrow_exception(failure_);
}

void EvaluationPool::work() {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || round_ != seen; });
            if (stop_) return;
            seen = round_;
        }
        runTasks();
        std::lock_guard lock(mutex_);
        if (--busy_ == 0) done_.notify_one();
    }
}

void EvaluationPool::runTasks() {
    for (;;) {
        const std::size_t i = next_.fetch_add(1);
        if (i >= count_) return;
        try {
            (*task_)(i);
        } catch (...) {
            std::lock_guard lock(mutex_);
            if (!failure_) failure_ = std::current_exception();
        }
    }
}

} // namespace genprg
