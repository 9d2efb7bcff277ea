/*
 * Passes work to the main thread and to a thread pool. Callers append actions under a lock to an
 * immediate or a delayed list and raise that list's flag; DrainCurrent takes the due items out
 * under the lock and runs them after releasing it. RunAsync first claims one of a limited number
 * of places, then hands the work to the pool, which frees the place when the work ends. Awake
 * opens the queues and OnDisable closes them, so a dispatcher must exist before anything is
 * accepted.
 */
#include "kit/core/Loom.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace kit {
namespace {

// The queues live apart from the component, for the life of the process, so a
// worker queueing while the main thread tears the dispatcher down never touches
// freed memory; `open` says whether queued items are still taken.
struct Queues {
    std::mutex actionsLock;
    std::vector<Loom::NoDelayedQueueItem> pendingActions;
    // Changed under actionsLock together with the list, but read without it, so an idle frame
    // costs one atomic load and no lock.
    std::atomic<bool> hasActions{false};

    std::mutex delayedLock;
    std::vector<Loom::DelayedQueueItem> pendingDelayed;
    std::atomic<bool> hasDelayed{false};

    // Main thread only: the work lists, reused from frame to frame.
    std::vector<Loom::NoDelayedQueueItem> currentActions;
    std::vector<Loom::DelayedQueueItem> currentDelayed;

    // Producers test this twice: once without a lock as a quick way out, and again under the
    // queue's lock, where the answer is binding.
    std::atomic<bool> open{false};
    std::atomic<bool> initialized{false};  // set once a dispatcher exists or was made
    std::atomic<Loom*> current{nullptr};
    // Game time for callers off the main thread: the clock as of the last drain.
    std::atomic<double> clock{0};
    std::atomic<std::thread::id> mainThread{};
    // Makes a drain called from inside a running action return 0; otherwise it would clear the
    // work list that the outer drain is still walking.
    bool draining = false;  // main thread only
};

Queues& Q() {
    static Queues q;
    return q;
}

// Off the main thread the time can be up to a frame old. If the last drain was at 10.0, a worker
// asking for 0.5 seconds gets an item due at 10.5, whenever within the frame it asked.
double GameNow() {
    Queues& q = Q();
    if (std::this_thread::get_id() == q.mainThread.load(std::memory_order_relaxed)) return platform::Time::time();
    return q.clock.load(std::memory_order_acquire);
}

// An empty action is skipped here, though DrainCurrent still includes it in the number it returns.
void RunGuarded(const Loom::Action& action, const std::any& param) {
    if (!action) return;
    try {
        action(param);
    } catch (const std::exception& e) {
        platform::Log::Errorf("Loom: a main-thread action failed: {}", e.what());
    } catch (...) {
        platform::Log::Error("Loom: a main-thread action failed (not a std::exception)");
    }
}

// Counts claimed places, not busy threads: it rises in RunAsync before the work reaches the pool
// and falls at the end of RunAction.
std::atomic<int> runningThreadCount{0};

// RunAsync's threads: started as needed up to the cap, joined at exit (queued
// work not yet started is dropped then).
class Pool {
public:
    ~Pool() {
        {
            // The stop mark is set under the mutex so that a worker between testing its condition
            // and going to sleep cannot miss the wake-up. The lock is released before the joins
            // because workers need it to leave their wait; work already running is finished first.
            std::lock_guard lock(mutex_);
            stop_ = true;
            tasks_.clear();
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }
    void Run(std::function<void()> task) {
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
            // The cap may have been lowered since RunAsync claimed its place. Keeping at least 1
            // means that a task never sits in a pool without any thread.
            const int wanted = std::max(1, Loom::maxThreads.load(std::memory_order_relaxed));
            // A thread is added only when none is waiting. Threads already started stay until the
            // pool is destroyed, even if the cap falls.
            if (idle_ == 0 && static_cast<int>(threads_.size()) < wanted) threads_.emplace_back([this] { Work(); });
        }
        wake_.notify_one();
    }

private:
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            wake_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
            --idle_;
            if (stop_) return;
            auto task = std::move(tasks_.front());
            tasks_.pop_front();
            // Unlocked while the task runs so that other workers and Run can go on. The task must
            // not throw, as an exception leaving the thread function ends the process; RunAction
            // catches them.
            lock.unlock();
            task();
            lock.lock();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> threads_;
    int idle_ = 0;
    bool stop_ = false;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

void RunAction(const std::function<void()>& action) {
    try {
        if (action) action();
    } catch (const std::exception& e) {
        platform::Log::Errorf("Loom: a pool work item failed: {}", e.what());
    } catch (...) {
        platform::Log::Error("Loom: a pool work item failed (not a std::exception)");
    }
    // Placed after the handlers so that a failed or empty action frees its place too.
    runningThreadCount.fetch_sub(1, std::memory_order_acq_rel);
}

}  // namespace

Loom* Loom::Current() {
    Initialize();
    return Q().current.load(std::memory_order_acquire);
}

void Loom::Initialize() {
    Queues& q = Q();
    bool expected = false;
    // The mark is set before the object is made and stays set after shutdown, so a late call
    // cannot create a second dispatcher.
    if (!q.initialized.compare_exchange_strong(expected, true)) return;
    if (!platform::World::Get().system(platform::SystemSlot::Dispatch))
        platform::Log::Error(
            "Loom: the frame has no main-thread dispatch slot, so queued actions will never run "
            "(build the frame's systems with kit::KitSystems)");
    platform::GameObject* host = platform::GameObject::Create(kObjectName);
    host->set_hideFlags(platform::GameObject::kHideInHierarchy);
    host->AddComponent<Loom>();  // Awake registers it
    platform::DontDestroyOnLoad(host);
}

void Loom::QueueOnMainThread(Action action, std::any param, float time) {
    Queues& q = Q();
    if (!Current() || !q.open.load(std::memory_order_acquire)) return;
    // Only exactly 0 takes the immediate path. A negative time goes to the delayed list with a due
    // time already past, so it runs in that list's next pass.
    if (time != 0) {
        DelayedQueueItem item{GameNow() + time, std::move(action), std::move(param)};
        std::lock_guard lock(q.delayedLock);
        // OnDisable closes the queues before taking this lock. An item therefore either gets in
        // first and is swept out there, or is refused here.
        if (!q.open.load(std::memory_order_relaxed)) return;
        q.pendingDelayed.push_back(std::move(item));
        q.hasDelayed.store(true, std::memory_order_release);
        return;
    }
    std::lock_guard lock(q.actionsLock);
    if (!q.open.load(std::memory_order_relaxed)) return;
    q.pendingActions.push_back(NoDelayedQueueItem{std::move(action), std::move(param)});
    q.hasActions.store(true, std::memory_order_release);
}

std::thread Loom::RunAsync(std::function<void()> action) {
    Initialize();
    for (;;) {
        int n = runningThreadCount.load(std::memory_order_acquire);
        if (n < maxThreads.load(std::memory_order_relaxed)) {
            // With a cap of 8, a caller that sees 7 claims the eighth place by changing 7 to 8. If
            // another thread changed the count first, the exchange fails and the loop reads it
            // again.
            if (runningThreadCount.compare_exchange_weak(n, n + 1, std::memory_order_acq_rel)) break;
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ThePool().Run([action = std::move(action)] { RunAction(action); });
    // The handle is not joinable, and calling join on it throws; completion has to be signalled by
    // the action itself.
    return {};
}

int Loom::RunningThreadCount() { return runningThreadCount.load(std::memory_order_acquire); }

int Loom::DrainCurrent() {
    Queues& q = Q();
    if (!q.current.load(std::memory_order_relaxed) || q.draining) return 0;
    q.draining = true;
    const double now = platform::Time::time();
    q.clock.store(now, std::memory_order_release);
    int ran = 0;

    if (q.hasActions.load(std::memory_order_acquire)) {
        {
            std::lock_guard lock(q.actionsLock);
            q.currentActions.clear();
            // The swap keeps the lock short and reuses both buffers. Actions run unlocked, so they
            // may queue more, which lands in the pending list for the next frame.
            q.currentActions.swap(q.pendingActions);
            q.hasActions.store(false, std::memory_order_relaxed);
        }
        for (const auto& item : q.currentActions) RunGuarded(item.action, item.param);
        ran += static_cast<int>(q.currentActions.size());
        q.currentActions.clear();  // lets go of what the actions captured
    }

    if (q.hasDelayed.load(std::memory_order_acquire)) {
        {
            std::lock_guard lock(q.delayedLock);
            q.currentDelayed.clear();
            auto& pending = q.pendingDelayed;
            std::size_t kept = 0;
            // Splits the list in place and keeps the order on both sides. With now = 5 and due
            // times 4, 7, 5, 9, the items for 4 and 5 move out to run, 7 shifts to index 0 and 9
            // to index 1, and kept ends at 2.
            for (std::size_t i = 0; i < pending.size(); ++i) {
                if (pending[i].time <= now) {
                    q.currentDelayed.push_back(std::move(pending[i]));
                } else {
                    if (kept != i) pending[kept] = std::move(pending[i]);
                    ++kept;
                }
            }
            pending.resize(kept);
            // Stays raised while later items remain, so the next frames keep testing them.
            q.hasDelayed.store(kept > 0, std::memory_order_relaxed);
        }
        for (const auto& item : q.currentDelayed) RunGuarded(item.action, item.param);
        ran += static_cast<int>(q.currentDelayed.size());
        q.currentDelayed.clear();
    }
    q.draining = false;
    return ran;
}

bool Loom::HasPendingActions() { return Q().hasActions.load(std::memory_order_acquire); }
bool Loom::HasPendingDelayed() { return Q().hasDelayed.load(std::memory_order_acquire); }

void Loom::ResetForTests() {
    Queues& q = Q();
    q.open.store(false);
    // The old component is not destroyed here. If it is disabled later, it no longer matches the
    // current dispatcher and leaves the queues alone.
    q.current.store(nullptr);
    {
        std::lock_guard lock(q.actionsLock);
        q.pendingActions.clear();
        q.hasActions.store(false);
    }
    {
        std::lock_guard lock(q.delayedLock);
        q.pendingDelayed.clear();
        q.hasDelayed.store(false);
    }
    q.clock.store(0);
    q.initialized.store(false);
}

void Loom::Awake() {
    Queues& q = Q();
    q.mainThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
    q.clock.store(platform::Time::time(), std::memory_order_release);
    q.current.store(this, std::memory_order_release);
    q.initialized.store(true);
    // Opened last, with release order, so a producer that sees the queues open also sees the
    // thread id, clock and dispatcher stored above.
    q.open.store(true, std::memory_order_release);
}

void Loom::OnDisable() {
    Queues& q = Q();
    Loom* self = this;
    // Only the current dispatcher may close the queues; disabling any other Loom component changes
    // nothing.
    if (!q.current.compare_exchange_strong(self, nullptr)) return;
    // Shutdown: what is still queued will never run; later requests are dropped.
    q.open.store(false, std::memory_order_release);
    // Items are swapped into locals so that whatever their actions captured is destroyed after the
    // locks are released; a destructor that queues an action would otherwise need a lock its own
    // thread holds.
    std::vector<NoDelayedQueueItem> actions;
    std::vector<DelayedQueueItem> delayed;
    {
        std::lock_guard lock(q.actionsLock);
        actions.swap(q.pendingActions);
        q.hasActions.store(false);
    }
    {
        std::lock_guard lock(q.delayedLock);
        delayed.swap(q.pendingDelayed);
        q.hasDelayed.store(false);
    }
    if (!actions.empty() || !delayed.empty())
        platform::Log::Infof("Loom: shut down with {} queued actions not run", actions.size() + delayed.size());
}

}  // namespace kit
