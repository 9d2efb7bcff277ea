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
///
/// Latencies are real seconds, unless the clients are driven by the frame: a
/// headless run's game time outpaces real time, so there every client's
/// latency is counted in the time AdvanceTo gives, and each frame runs what
/// has come due by its start, which makes such a run the same every time.
class ClientThread {
public:
    /// Every client's latencies in the time AdvanceTo gives (from 0), not real
    /// seconds. Set before any client posts (tasks already waiting keep the clock
    /// they were posted on).
    static void SetDrivenClock(bool driven);
    static bool drivenClock();
    /// With the driven clock: the time is now `seconds`; returns once every
    /// client has run each task due by then, also the ones those tasks post
    /// (SettleAll). Main thread; never from a task.
    static void AdvanceTo(double seconds);

    explicit ClientThread(std::string name);
    ~ClientThread();
    ClientThread(const ClientThread&) = delete;
    ClientThread& operator=(const ClientThread&) = delete;

    /// Runs `task` on this thread after `delaySeconds` (a client's latency, on
    /// the clock in use). Any thread may post, also a running task.
    void Post(std::function<void()> task, double delaySeconds = 0);
    /// Blocks until every task posted so far has run (tests, a run's end).
    /// Must not be called from a task.
    void WaitIdle();
    /// Blocks until no task is running and none is due yet (on the clock in
    /// use). Must not be called from a task.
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
        double due;  // seconds on the clock in use (Now)
        std::uint64_t seq;
        std::function<void()> run;
        bool operator>(const Task& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    void Loop();
    /// Seconds on the clock in use: the driven time, or real time.
    static double Now();
    /// A task runs or is due; mutex_ held.
    bool BusyLocked() const { return running_ || (!tasks_.empty() && tasks_.top().due <= Now()); }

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
