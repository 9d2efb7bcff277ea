#pragma once
#include <any>
#include <atomic>
#include <functional>
#include <thread>

#include "platform/engine/Component.h"

namespace kit {

/// The kit's one bridge between threads: any thread queues actions, the main
/// thread runs them once per frame; RunAsync runs work on pool threads, at most
/// `maxThreads` at once.
///
/// Threads: QueueOnMainThread and RunAsync may be called from any thread once
/// the dispatcher exists; its creation (the first Current, Initialize,
/// QueueOnMainThread or RunAsync) must happen on the main thread, because it
/// makes an engine object. Drain runs on the main thread only.
///
/// Frame: the frame's main-thread dispatch slot drains it once per frame,
/// before any component's Update (KitSystems fills that slot; a frame without
/// it never runs queued actions, so making the dispatcher there is logged as
/// an error). Drain runs the immediate queue, then the delayed items due by the
/// game clock (scaled time), each pass in queue order. Items queued while a
/// pass runs wait for the next frame (a delayed item already due when the
/// immediate pass queues it runs in the same frame's delayed pass). An action
/// that throws is logged and the rest still run.
///
/// Lifetime: after the current dispatcher is disabled (shutdown), queueing does
/// nothing and no new dispatcher is made; ResetForTests undoes that.
class Loom : public platform::Component {
public:
    /// An action taking one object (its queued argument).
    using Action = std::function<void(const std::any&)>;

    struct NoDelayedQueueItem {
        Action action;
        std::any param;
    };
    struct DelayedQueueItem {
        double time = 0;  // due at this game time, seconds
        Action action;
        std::any param;
    };

    /// Name of the hosting object Initialize makes.
    static constexpr const char* kObjectName = "[Loom]";

    /// Cap on RunAsync work items running at once.
    static inline std::atomic<int> maxThreads{8};

    /// Initialize(), then the current dispatcher (null after shutdown).
    static Loom* Current();
    /// Makes the dispatcher (a hidden object kept across scene loads) unless one
    /// exists or was made before.
    static void Initialize();

    /// Queues `action(param)`; `time` seconds of game time later when `time` is
    /// not 0, else at the next drain. Does nothing after shutdown.
    static void QueueOnMainThread(Action action, std::any param, float time);
    static void QueueOnMainThread(Action action, std::any param = {}) { QueueOnMainThread(std::move(action), std::move(param), 0.0f); }

    /// Runs `action` on a pool thread; blocks the caller, testing every 100 ms,
    /// while `maxThreads` items run. A failure of the action is logged and frees
    /// its place. Returns an empty thread handle (the pool owns its threads).
    static std::thread RunAsync(std::function<void()> action);
    /// Work items started by RunAsync and not finished.
    static int RunningThreadCount();

    /// Does nothing; kept for callers of the kit's older start-up.
    void JiveoGamesInit() {}

    /// One frame's work: the immediate pass, then the delayed pass. Returns the
    /// number of actions run. No lock and no allocation when nothing is queued.
    /// The frame's main-thread dispatch slot (KitSystems) is its one caller in a run.
    static int DrainCurrent();

    /// Queued and not yet run (immediate, delayed). Any thread.
    static bool HasPendingActions();
    static bool HasPendingDelayed();

    /// Forgets the dispatcher, its queued items and the shutdown mark, so the
    /// next use makes a fresh one (tests: the world is reset between cases).
    static void ResetForTests();

    void Awake() override;
    void OnDisable() override;
};

}  // namespace kit
