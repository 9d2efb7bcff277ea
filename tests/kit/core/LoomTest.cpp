/*
 * Pins down the main-thread dispatcher: any thread may queue an action, and the frame runs the
 * immediate ones first and the due delayed ones after them. Work queued from inside a pass waits
 * for a later pass, so an action cannot keep a frame from ending. RunAsync is the other half,
 * running work off the main thread on at most eight places. The tests advance time with Frames and
 * compare the order in which the queued notes ran.
 */
#include "kit/core/Loom.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "kit/KitFixture.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/frame/PlatformSystems.h"

using namespace platform;

namespace kit {
namespace {

class LoomTest : public kittest::KitTest {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    std::vector<std::string> ran;  // main thread only
    // Captures the text by value, since the action runs after the caller's string may be gone, and
    // the fixture by pointer, so it must run before the test ends.
    Loom::Action Note(std::string what) {
        return [this, what](const std::any&) { ran.push_back(what); };
    }
};

TEST_F(LoomTest, MadeOnceOnFirstUseAsAHiddenSurvivor) {
    // Current() is called with no Initialize before it, so this call itself must make the
    // dispatcher. The later Initialize must then find it and not add another.
    Loom* loom = Loom::Current();
    ASSERT_NE(loom, nullptr);
    EXPECT_EQ(loom->gameObject()->name(), Loom::kObjectName);
    EXPECT_EQ(loom->gameObject()->hideFlags(), GameObject::kHideInHierarchy);
    EXPECT_EQ(loom->gameObject()->scene(), World::Get().dontDestroyScene());
    Loom::Initialize();
    EXPECT_EQ(Loom::Current(), loom);
    EXPECT_EQ(GameObject::FindObjectsOfType<Loom>().size(), 1u);

    World::Get().CreateScene("Next", "", 1, false);
    Frames(1);
    EXPECT_EQ(Loom::Current(), loom);
}

TEST_F(LoomTest, ActionsFromSeveralThreadsRunOnTheMainThreadNextFrameInTheirOrder) {
    Loom::Initialize();
    const auto mainId = std::this_thread::get_id();
    constexpr int kThreads = 6, kEach = 500;
    // One list per worker, written only by the actions. As those run on the main thread, the lists
    // need no lock; offMain is atomic because it is raised exactly when that rule is broken.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offMain{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // The loop value travels as the action's parameter, copied into the std::any at
                // queue time, so each action sees its own number.
                Loom::QueueOnMainThread(
                    [&, t](const std::any& p) {
                        if (std::this_thread::get_id() != mainId) ++offMain;
                        seen[t].push_back(std::any_cast<int>(p));
                    },
                    i);
            }
        });
    }
    // After the joins all 6 * 500 = 3000 actions are queued, so one frame is expected to run the
    // lot. Order is checked within each worker only, since the workers interleave freely.
    for (auto& w : workers) w.join();
    for (auto& s : seen) EXPECT_TRUE(s.empty());  // nothing runs before the frame
    Frames(1);
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[t][i], i);
    }
    EXPECT_FALSE(Loom::HasPendingActions());
}

TEST_F(LoomTest, DelayedItemsFollowTheGameClockAfterTheFramesImmediateActions) {
    Loom::Initialize();
    Frames(3);
    const double queuedAt = Time::time();
    double ranAt = -1;
    Loom::QueueOnMainThread([&](const std::any&) { ranAt = Time::time(); ran.push_back("late"); }, {}, 1.5f);
    // The same due time, queued later: runs right behind.
    Loom::QueueOnMainThread(Note("late-2"), {}, 1.5f);
    // 1.5 seconds is about 90 frames of 1/60, so 200 is only a stop against an endless loop.
    int frames = 0;
    while (ran.empty() && frames < 200) {
        Loom::QueueOnMainThread(Note("now"));  // runs in the next frame, before its delayed pass
        Frames(1);
        ++frames;
        // With nothing due, the frame leaves just "now", which is dropped so the loop goes on. In
        // the due frame the list holds three entries, stays filled and ends the loop.
        if (ran.size() == 1) ran.clear();  // a frame with only the immediate action
    }
    ASSERT_GE(ranAt, queuedAt + 1.5 - 1e-6);
    // One frame earlier the item was not yet due, so it ran in the first frame that reached its
    // time.
    EXPECT_LT(ranAt - kDt, queuedAt + 1.5);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "late", "late-2"}));

    // The clock stands still while the game is paused.
    Loom::QueueOnMainThread(Note("paused"), {}, 0.5f);
    Time::set_timeScale(0);
    ran.clear();
    // 120 frames would be two seconds on a running clock, well past the 0.5 delay, yet at scale 0
    // the item stays pending. The 40 frames afterwards give about 0.67 seconds, enough to release
    // it.
    Frames(120);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(Loom::HasPendingDelayed());
    Time::set_timeScale(1);
    Frames(40);
    EXPECT_EQ(ran, std::vector<std::string>{"paused"});
}

// A delay of -1 makes an item due at once but still sends it through the delayed pass. The
// immediate pass runs "first", whose "already-due" item joins the delayed pass still to come in
// that frame. "delayed-runner" adds its item while that pass is under way, so it waits, as does
// the immediate action queued by "first".
TEST_F(LoomTest, WorkQueuedDuringAPassWaitsAFrameButADueDelayedItemRunsInTheSameFrame) {
    Loom::QueueOnMainThread([this](const std::any&) {
        ran.push_back("first");
        Loom::QueueOnMainThread(Note("queued-by-first"));
        Loom::QueueOnMainThread(Note("already-due"), {}, -1.0f);
    });
    Loom::QueueOnMainThread([this](const std::any&) {
        ran.push_back("delayed-runner");
        Loom::QueueOnMainThread(Note("queued-by-delayed"), {}, -1.0f);
    }, {}, -1.0f);
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "delayed-runner", "already-due"}));
    ran.clear();
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"queued-by-first", "queued-by-delayed"}));
}

TEST_F(LoomTest, AThrowingActionIsLoggedAndEveryOtherActionStillRuns) {
    LogCapture log;
    Loom::QueueOnMainThread(Note("a"));
    Loom::QueueOnMainThread([](const std::any&) { throw std::runtime_error("boom"); });
    // Throws something not derived from std::exception, so catching only that type would let it
    // escape and stop the actions behind it.
    Loom::QueueOnMainThread([](const std::any&) { throw 7; });
    Loom::QueueOnMainThread(Note("b"));
    Loom::QueueOnMainThread(Loom::Action{});  // an empty action is skipped
    Loom::QueueOnMainThread(Note("late-a"), {}, -1.0f);
    // Casting the string parameter to int throws std::bad_any_cast, which puts a failure in the
    // delayed pass between two good items.
    Loom::QueueOnMainThread([](const std::any& p) { (void)std::any_cast<int>(p); }, std::string("not an int"), -1.0f);
    Loom::QueueOnMainThread(Note("late-b"), {}, -1.0f);
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "late-a", "late-b"}));
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_TRUE(log.Contains("not a std::exception"));
    // The text of what() is left to the standard library, hence two accepted spellings.
    EXPECT_TRUE(log.Contains("bad any_cast") || log.Contains("bad_any_cast"));
}

TEST_F(LoomTest, DelayedItemsQueuedFromWorkersUseTheGameClock) {
    Loom::Initialize();
    Frames(60);  // one second in
    std::thread([this] { Loom::QueueOnMainThread(Note("from-worker"), {}, 0.5f); }).join();
    // 20 frames are about 0.33 seconds, short of the 0.5 delay; 15 more make about 0.58.
    Frames(20);
    EXPECT_TRUE(ran.empty());
    Frames(15);
    EXPECT_EQ(ran, std::vector<std::string>{"from-worker"});
}

TEST_F(LoomTest, TheNinthRunAsyncWaitsForAPlaceAndAFailingItemFreesItsPlace) {
    Loom::Initialize();
    std::mutex m;
    std::condition_variable cv;
    int released = 0, started = 0;
    // Holds a place until it takes one release. Each waiter lowers the counter under the lock, so
    // released = 1 lets exactly one blocker go even though notify_all wakes them all.
    auto blocker = [&] {
        std::unique_lock lock(m);
        ++started;
        cv.notify_all();
        cv.wait(lock, [&] { return released > 0; });
        --released;
    };
    for (int i = 0; i < 8; ++i) Loom::RunAsync(blocker);
    {
        // Waiting for eight starts makes sure the places are held by running work before the ninth
        // is tried.
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return started == 8; });
    }
    EXPECT_EQ(Loom::RunningThreadCount(), 8);

    std::atomic<bool> ninthQueued{false}, ninthRan{false};
    // RunAsync blocks its caller while no place is free, so the ninth call needs its own thread;
    // on the main thread the test would hang before it could release a blocker.
    std::thread caller([&] {
        Loom::RunAsync([&] {
            ninthRan = true;
            throw std::runtime_error("ninth fails");
        });
        ninthQueued = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_FALSE(ninthQueued.load());  // still waiting for a place
    EXPECT_EQ(Loom::RunningThreadCount(), 8);
    {
        std::lock_guard lock(m);
        // One blocker leaves and the ninth takes its place, keeping the count at 8 until the ninth
        // throws and it drops to 7.
        released = 1;
    }
    cv.notify_all();
    caller.join();
    EXPECT_TRUE(ninthQueued.load());
    while (Loom::RunningThreadCount() > 7) std::this_thread::yield();
    EXPECT_TRUE(ninthRan.load());
    EXPECT_EQ(Loom::RunningThreadCount(), 7);  // the failure gave its place back

    {
        std::lock_guard lock(m);
        // Lets the seven remaining blockers go. They use the mutex, the condition variable and the
        // counters by reference, so the count must reach 0 before these locals are destroyed.
        released = 7;
    }
    cv.notify_all();
    while (Loom::RunningThreadCount() > 0) std::this_thread::yield();
}

TEST_F(LoomTest, QueueingAfterShutdownDoesNothing) {
    Loom* loom = Loom::Current();
    Loom::QueueOnMainThread(Note("never"));
    // Destroying the dispatcher's object is the shutdown. From here on queueing must neither
    // create a new dispatcher nor keep the action, from a worker or from the main thread.
    DestroyImmediate(loom->gameObject());
    EXPECT_EQ(Loom::Current(), nullptr);
    EXPECT_FALSE(Loom::HasPendingActions());  // dropped at shutdown
    std::thread([this] {
        Loom::QueueOnMainThread(Note("late"));
        Loom::QueueOnMainThread(Note("late"), {}, 1.0f);
    }).join();
    Loom::QueueOnMainThread(Note("late"));
    EXPECT_EQ(Loom::Current(), nullptr);  // no second dispatcher
    EXPECT_EQ(GameObject::FindObjectsOfType<Loom>().size(), 0u);
    // 100 frames are about 1.67 seconds, so the item delayed by one second would have shown up
    // too.
    Frames(100);
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(Loom::HasPendingActions());
    EXPECT_FALSE(Loom::HasPendingDelayed());
}

/// Notes its Update and queues an action from it, as a unit answering a callback does.
class QueuesFromUpdate : public Component {
public:
    // Must be set before the first frame, because Update uses it without a check.
    std::vector<std::string>* ran = nullptr;
    void Update() override {
        ran->push_back("update");
        // Copies the list pointer and not this, so the queued action does not depend on the
        // component still being there.
        Loom::QueueOnMainThread([r = ran](const std::any&) { r->push_back("queued by update"); });
    }
};

TEST_F(LoomTest, TheKitsFrameDrainsBeforeEveryUpdateAndAFrameWithoutTheSlotSaysSo) {
    Loom::Initialize();
    GameObject::Create("unit")->AddComponent<QueuesFromUpdate>()->ran = &ran;
    std::thread([this] { Loom::QueueOnMainThread(Note("from a client thread")); }).join();
    Frames(2);
    // Frame one drains the worker's note and then updates; frame two drains what that update
    // queued and updates again. The action queued by the second update is still waiting at this
    // point.
    EXPECT_EQ(ran, (std::vector<std::string>{"from a client thread", "update", "queued by update", "update"}));

    // A host that built its frame without the kit's slot hears it at once, not by waiting for answers.
    World::Get().Reset();
    // Installs the platform's systems alone. Loom is reset after that, so the Initialize below
    // starts afresh and looks for its slot in this frame.
    World::Get().Install(PlatformSystems());
    Loom::ResetForTests();
    ran.clear();
    {
        LogCapture log;
        Loom::Initialize();
        EXPECT_TRUE(log.Contains("no main-thread dispatch slot")) << log.All();
    }
    Loom::QueueOnMainThread(Note("never drained"));
    Frames(3);
    EXPECT_TRUE(ran.empty()) << "no component's Update drains the dispatcher";
    EXPECT_TRUE(Loom::HasPendingActions());
}

}  // namespace
}  // namespace kit
