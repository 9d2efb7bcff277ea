/*
 * Checks coroutines run by the engine: when each kind of wait resumes, how nested routines follow
 * one another, and how routines end. Host offers the routines and keeps notes of when they ran,
 * and the tests start them with StartCoroutine, step frames and read the notes. A routine runs up
 * to its first wait inside StartCoroutine itself, which the expected counts take into account. Its
 * frame must be torn down before its host goes, since the routines refer to the host through this.
 */
#include <functional>
#include <memory>

#include "EngineFixture.h"
#include "platform/core/Log.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Routine.h"

using namespace platform;
using enginetest::EngineTest;

namespace {

/// Sets a flag when it goes, to see when a routine's frame is torn down.
struct Guard {
    std::function<void()> onExit;
    ~Guard() {
        if (onExit) onExit();
    }
};

class Host : public Component {
public:
    std::vector<std::string> notes;
    std::int64_t resumedAt = -1;
    bool resumedInFixedStep = false;
    // Shared, so a test can keep its own reference and see whether a routine ticked after the host
    // was freed.
    std::shared_ptr<int> ticks = std::make_shared<int>(0);  // read after the host is gone
    bool guardGone = false;
    // Points to a variable of the test, which has to outlive the host.
    bool* guardGoneAtOnDestroy = nullptr;  // written by OnDestroy

    void Update() override { notes.push_back("update"); }
    void LateUpdate() override { notes.push_back("late"); }
    void OnDestroy() override {
        // Copies the flag out while the host still exists; afterwards it could not be read.
        if (guardGoneAtOnDestroy) *guardGoneAtOnDestroy = guardGone;
    }

    // The function is taken by value, so it lives in the coroutine's frame and is still there when
    // the body calls it.
    Routine WaitOnce(std::function<RoutineWaitAwaiter()> wait) {
        co_await wait();
        resumedAt = Time::frameCount();
        resumedInFixedStep = Time::inFixedStep();
    }
    // Touches the host on every resume: ASan reports a resume into a freed host.
    Routine TickForever() {
        // A local of the coroutine that never leaves its loop, so the guard goes only when the
        // frame is destroyed. It writes to the host, which must still be alive then.
        Guard g{[this] { guardGone = true; }};
        for (;;) {
            ++*ticks;
            notes.push_back("tick");
            co_await NextFrame();
        }
    }
    Routine EndOfFrameTwice() {
        co_await WaitForEndOfFrame();
        notes.push_back("eof" + std::to_string(Time::frameCount()));
        co_await WaitForEndOfFrame();
        notes.push_back("eof" + std::to_string(Time::frameCount()));
    }
    Routine Inner(int frames) {
        notes.push_back("inner start");
        for (int i = 0; i < frames; ++i) co_await NextFrame();
        notes.push_back("inner end " + std::to_string(Time::frameCount()));
    }
    Routine Outer(int innerFrames) {
        notes.push_back("outer start");
        co_await Inner(innerFrames);
        notes.push_back("outer end " + std::to_string(Time::frameCount()));
    }
    // Takes a pointer because the id is not known until StartCoroutine returns. It is read after
    // the first wait, when the caller has stored the id.
    Routine StopsItself(RoutineId* self) {
        notes.push_back("before");
        co_await NextFrame();
        // Stopping from inside does not cut the body off here: it runs on to the next wait and is
        // not resumed from there.
        StopCoroutine(*self);
        co_await NextFrame();
        notes.push_back("after stop");
    }
};

/// An operation that completes when the test says so.
class ManualOperation : public AsyncOperation {
public:
    void Finish() { Complete(true); }
};

// The wait is held as a function, so that it is created inside the running routine and not while
// the table is built.
struct WaitCase {
    const char* name;
    float timeScale;
    std::function<RoutineWaitAwaiter()> wait;
    std::int64_t resumeFrame;  // -1: never within the run
    bool inFixedStep;
};

class RoutineTest : public EngineTest {
protected:
    Host* NewHost(const char* name = "host") { return GameObject::Create(name)->AddComponent<Host>(); }
};

// Frames run at 60 per second; the first fixed step (0.02 s) falls in frame 2.
TEST_F(RoutineTest, EachWaitResumesOnItsFrame) {
    const std::vector<WaitCase> cases = {
        {"next frame", 1, [] { return NextFrame(); }, 1, false},
        {"game seconds", 1, [] { return WaitForSeconds(0.25f); }, 15, false},
        {"game seconds at half time scale", 0.5f, [] { return WaitForSeconds(0.25f); }, 30, false},
        {"game seconds stand still at time scale 0", 0, [] { return WaitForSeconds(0.25f); }, -1, false},
        {"zero seconds still waits a frame", 1, [] { return WaitForSeconds(0); }, 1, false},
        {"real seconds ignore time scale 0", 0, [] { return WaitForSecondsRealtime(0.25f); }, 15, false},
        {"fixed update", 1, [] { return WaitForFixedUpdate(); }, 2, true},
        {"until", 1, [] { return WaitUntil([] { return Time::frameCount() >= 5; }); }, 5, false},
        {"while", 1, [] { return WaitWhile([] { return Time::frameCount() < 7; }); }, 7, false},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the frame count again from 0, which the absolute resume frames in the table rely
        // on. At 60 frames per second 0.25 s is 15 frames, or 30 at half time scale.
        World::Get().Reset();
        Time::set_timeScale(c.timeScale);
        Host* h = NewHost();
        ASSERT_NE(h->StartCoroutine(h->WaitOnce(c.wait)), 0u);
        EXPECT_EQ(h->resumedAt, -1) << "a wait never resumes at once";
        Frames(60);
        EXPECT_EQ(h->resumedAt, c.resumeFrame);
        EXPECT_EQ(h->resumedInFixedStep, c.inFixedStep);
    }
}

TEST_F(RoutineTest, WaitOnOperationResumesTheFrameAfterItIsDone) {
    Host* h = NewHost();
    auto op = std::make_shared<ManualOperation>();
    h->StartCoroutine(h->WaitOnce([op] { return WaitForOperation(op); }));
    Frames(3);
    EXPECT_EQ(h->resumedAt, -1);
    // Completed between frames 3 and 4, so the routine resumes in frame 4 and not inside Finish.
    op->Finish();
    Frames(1);
    EXPECT_EQ(h->resumedAt, 4);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOncePerFrame) {
    Host* h = NewHost();
    Frames(1);
    // Drops the notes of frame 1, so that the list below begins with frame 2.
    h->notes.clear();
    h->StartCoroutine(h->EndOfFrameTwice());
    Frames(2);
    // Started between frames: the first end of frame is frame 2's, the next frame 3's.
    EXPECT_EQ(h->notes, (std::vector<std::string>{"update", "late", "eof2", "update", "late", "eof3"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    Host* h = NewHost();
    h->StartCoroutine(h->Outer(2));
    // The inner routine waits twice and ends in frame 2, and the outer goes on in that same frame
    // without a wait of its own.
    Frames(3);
    std::erase(h->notes, "update");
    std::erase(h->notes, "late");
    EXPECT_EQ(h->notes, (std::vector<std::string>{"outer start", "inner start", "inner end 2", "outer end 2"}));

    // An inner routine that never waits lets the outer go on at once.
    h->notes.clear();
    // No frame is stepped after this: both ends are noted inside StartCoroutine, with the frame
    // count still at 3.
    h->StartCoroutine(h->Outer(0));
    EXPECT_EQ(h->notes, (std::vector<std::string>{"outer start", "inner start", "inner end 3", "outer end 3"}));
}

TEST_F(RoutineTest, StoppingTheOuterRoutineStopsTheNestedOne) {
    Host* h = NewHost();
    RoutineId id = h->StartCoroutine(h->Outer(5));
    Frames(1);
    // By now the inner routine is in its second of five waits; ten more frames would let both end
    // if either were still running.
    h->StopCoroutine(id);
    Frames(10);
    EXPECT_FALSE(World::Get().IsRoutineRunning(id));
    EXPECT_EQ(std::count_if(h->notes.begin(), h->notes.end(), [](auto& n) { return n.find("end") != std::string::npos; }), 0);
}

TEST_F(RoutineTest, StopOneStopAllAndStopFromInside) {
    Host* a = NewHost("a");
    Host* b = NewHost("b");
    RoutineId a1 = a->StartCoroutine(a->TickForever());
    a->StartCoroutine(a->TickForever());
    b->StartCoroutine(b->TickForever());
    Frames(2);
    // Each routine ticks once when started and once per frame, so two routines over two frames
    // give 2 x 3.
    EXPECT_EQ(*a->ticks, 6);

    a->StopCoroutine(a1);
    b->StopCoroutine(a1);  // another host's id: no effect on it
    Frames(1);
    // Only the second routine of a still ticks, 6 + 1, while b goes from 3 to 4.
    EXPECT_EQ(*a->ticks, 7);
    EXPECT_EQ(*b->ticks, 4);
    EXPECT_TRUE(a->guardGone) << "a stopped routine's locals go at once";

    a->StopAllCoroutines();
    Frames(2);
    EXPECT_EQ(*a->ticks, 7);
    EXPECT_EQ(*b->ticks, 6);

    // Set to 0 first, as the routine holds its address from the start and the real id arrives when
    // StartCoroutine returns.
    RoutineId self = 0;
    self = b->StartCoroutine(b->StopsItself(&self));
    Frames(3);
    EXPECT_FALSE(World::Get().IsRoutineRunning(self));
    EXPECT_EQ(std::count(b->notes.begin(), b->notes.end(), "after stop"), 0);
}

// How a routine's host can go away, mid-frame (from another component's Update)
// or between frames; after it the routine never runs again.
TEST_F(RoutineTest, RoutineEndsWithItsHostAndNeverResumesIntoIt) {
    struct Ender {
        const char* name;
        std::function<void(Host&)> end;
        bool hostSurvives;
    };
    const std::vector<Ender> enders = {
        {"Destroy object", [](Host& h) { Destroy(h.gameObject()); }, false},
        {"Destroy component", [](Host& h) { Destroy(&h); }, false},
        {"DestroyImmediate object", [](Host& h) { DestroyImmediate(h.gameObject()); }, false},
        {"deactivate object", [](Host& h) { h.gameObject()->SetActive(false); }, true},
        {"deactivate parent", [](Host& h) { h.transform()->parent()->gameObject()->SetActive(false); }, true},
    };
    class Trigger : public Component {
    public:
        std::function<void()> onUpdate;
        void Update() override {
            // Empties the member before the call, so the action runs in one frame only. The lambda
            // set below refers to locals of the loop and must not run again later.
            if (onUpdate) std::exchange(onUpdate, nullptr)();
        }
    };
    for (const Ender& e : enders) {
        for (bool midFrame : {false, true}) {
            SCOPED_TRACE(std::string(e.name) + (midFrame ? " mid-frame" : " between frames"));
            World::Get().Reset();
            GameObject* parent = GameObject::Create("parent");
            Host* h = NewHost();
            h->transform()->SetParent(parent->transform());
            // Turns null when the host is destroyed, which tells a surviving host from a freed one
            // without touching freed memory.
            Handle<Host> handle(h);
            std::shared_ptr<int> ticks = h->ticks;
            h->StartCoroutine(h->TickForever());
            Frames(2);
            // One tick at the start and one in each of two frames.
            ASSERT_EQ(*ticks, 3);
            if (midFrame) {
                GameObject::Create("trigger")->AddComponent<Trigger>()->onUpdate = [&] {
                    if (Host* live = handle.get()) e.end(*live);
                };
            } else {
                e.end(*h);
            }
            Frames(1);  // mid-frame: the routine may still run this frame, the host still being there
            int after = *ticks;
            // Ended between frames, the count stays at 3; ended mid-frame, the routine may have
            // had its turn already, which makes 4.
            EXPECT_LE(after, 4);
            if (Host* live = handle.get()) {
                EXPECT_TRUE(e.hostSurvives);
                EXPECT_TRUE(live->guardGone);
                // Both the host and its parent are activated, so the host is active again
                // whichever of the two was switched off.
                live->gameObject()->SetActive(true);
                if (live->transform()->parent()) live->transform()->parent()->gameObject()->SetActive(true);
            } else {
                EXPECT_FALSE(e.hostSurvives);
            }
            Frames(5);
            EXPECT_EQ(*ticks, after) << "reactivation does not restart a routine either";
            // The routine has to be removed and not just paused, or it would still be counted
            // here.
            EXPECT_EQ(World::Get().routineCount(), 0u);
        }
    }
}

TEST_F(RoutineTest, RoutineLocalsGoBeforeTheHostsOnDestroy) {
    Host* h = NewHost();
    bool seen = false;
    h->guardGoneAtOnDestroy = &seen;
    h->StartCoroutine(h->TickForever());
    Frames(1);
    Destroy(h->gameObject());
    Frames(1);
    EXPECT_TRUE(seen) << "the routine's frame must go while its host still exists";
}

TEST_F(RoutineTest, RoutinesDoNotStartOnInactiveHostsNorWhenEmpty) {
    Host* h = NewHost();
    h->gameObject()->SetActive(false);
    LogCapture log;
    EXPECT_EQ(h->StartCoroutine(h->TickForever()), 0u);
    // Calling TickForever only creates the routine; its body has not run, or this would be 1.
    EXPECT_EQ(*h->ticks, 0);
    EXPECT_TRUE(log.Contains("routine not started"));
    EXPECT_EQ(h->StartCoroutine(Routine()), 0u);
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEnds) {
    struct Thrower : Component {
        Routine Run() {
            co_await NextFrame();
            throw std::runtime_error("boom");
        }
    };
    auto* t = GameObject::Create("t")->AddComponent<Thrower>();
    LogCapture log;
    RoutineId id = t->StartCoroutine(t->Run());
    // The exception is thrown in frame 1, on the first resume. It must not escape from Frames, and
    // the later frames must not resume the routine.
    Frames(3);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_FALSE(World::Get().IsRoutineRunning(id));
}

}  // namespace
