#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <vector>

namespace platform {

/// A stand-in's own thread, for the callbacks a real client makes from its own
/// thread. Tasks run one at a time, by due time, and in posting order among
/// equal due times. The callbacks it runs must hand their results to the main
/// thread themselves (the kit's dispatcher does).
///
/// Destruction runs every task already due, drops the later ones, and joins.
class ClientThread {
public:
    explicit ClientThread(std::string name);
    ~ClientThread();
    ClientThread(const ClientThread&) = delete;
    ClientThread& operator=(const ClientThread&) = delete;

    /// Runs `task` on this thread after `delaySeconds` of real time (a client's
    /// latency). Any thread may post, also a running task.
    void Post(std::function<void()> task, double delaySeconds = 0);
    /// Blocks until every task posted so far has run (tests, a run's end).
    /// Must not be called from a task.
    void WaitIdle();
    /// Blocks until no task is running and none is due yet. Must not be called from a task.
    void WaitDue();
    /// WaitDue on every client thread alive, until all are settled at once: a
    /// headless run calls it before each frame, so answers without latency
    /// reach the frame after their call, however busy the machine is.
    static void SettleAll();
    /// True on this client's thread (a stand-in checking where it runs).
    bool OnThisThread() const { return std::this_thread::get_id() == thread_.get_id(); }
    const std::string& name() const { return name_; }

private:
    struct Task {
        std::chrono::steady_clock::time_point due;
        std::uint64_t seq;
        std::function<void()> run;
        bool operator>(const Task& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    void Loop();
    /// A task runs or is due; mutex_ held.
    bool BusyLocked() const;

    std::string name_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::priority_queue<Task, std::vector<Task>, std::greater<>> tasks_;
    std::uint64_t nextSeq_ = 0;
    bool running_ = false;  // a task is running now
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform
