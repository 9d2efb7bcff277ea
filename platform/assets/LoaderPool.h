#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace platform {

/// The package's loader threads: runs tasks, higher priority first (then in
/// order). Destruction drops queued tasks and joins the threads.
class LoaderPool {
public:
    explicit LoaderPool(int threads);
    ~LoaderPool();
    LoaderPool(const LoaderPool&) = delete;
    LoaderPool& operator=(const LoaderPool&) = delete;

    /// Thread-safe.
    void Run(std::function<void()> task, int priority = 0);

private:
    struct Task {
        int priority;
        std::uint64_t seq;
        std::function<void()> fn;
        bool operator<(const Task& o) const { return priority != o.priority ? priority < o.priority : seq > o.seq; }
    };
    void Work();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::priority_queue<Task> tasks_;
    std::uint64_t seq_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

/// Work finished elsewhere, waiting for the main thread. Thread-safe; Drain
/// runs the actions outside the lock, actions posted meanwhile wait.
class MainThreadQueue {
public:
    void Post(std::function<void()> action) {
        std::lock_guard lock(mutex_);
        actions_.push_back(std::move(action));
    }
    int Drain() {
        std::vector<std::function<void()>> run;
        {
            std::lock_guard lock(mutex_);
            run.swap(actions_);
        }
        for (auto& a : run) a();
        return static_cast<int>(run.size());
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> actions_;
};

}  // namespace platform
