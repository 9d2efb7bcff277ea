/*
 * Runs queued tasks on a fixed set of threads: Run pushes under the mutex and wakes one sleeper,
 * and Work pops the top task and calls it with the mutex released, so tasks can overlap and can
 * call Run themselves.
 */
#include "platform/assets/LoaderPool.h"

namespace platform {

LoaderPool::LoaderPool(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

LoaderPool::~LoaderPool() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void LoaderPool::Run(std::function<void()> task, int priority) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push(Task{priority, seq_++, std::move(task)});
    }
    wake_.notify_one();
}

void LoaderPool::Work() {
    for (;;) {
        std::function<void()> fn;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
            if (stop_) return;
            // The ordering reads priority and seq alone, so moving fn out of the const top element
            // leaves the heap valid for pop().
            fn = std::move(const_cast<Task&>(tasks_.top()).fn);
            tasks_.pop();
        }
        fn();
    }
}

}  // namespace platform
