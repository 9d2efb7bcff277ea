/*
 * Checks calls scheduled by method name on a component: single and repeating ones, their
 * cancelling, and what holds them back. SetUp registers Probe, which makes "Ping" known by name,
 * and the tests step frames and read the pings counter. Delays are counted in game time, so the
 * expected frame depends on the time scale.
 */
#include "EngineFixture.h"
#include "Probe.h"
#include "platform/core/Log.h"

using namespace platform;
using enginetest::EngineTest;
using enginetest::Probe;

namespace {

class InvokeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Probe::Register();
        probe = GameObject::Create("p")->AddComponent<Probe>();
    }
    Probe* probe = nullptr;
};

// 60 frames per second: 0.5 s of game time is frame 30.
TEST_F(InvokeTest, InvokeCallsOnceAfterTheDelayOfGameTime) {
    probe->Invoke("Ping", 0.5f);
    EXPECT_TRUE(probe->IsInvoking("Ping"));
    Frames(29);
    EXPECT_EQ(probe->pings, 0);
    Frames(1);
    EXPECT_EQ(probe->pings, 1);
    Frames(60);
    EXPECT_EQ(probe->pings, 1);
    EXPECT_FALSE(probe->IsInvoking("Ping"));
}

TEST_F(InvokeTest, InvokeFollowsTheTimeScale) {
    // Each frame now adds half as much game time, so 0.5 s is reached at frame 60 instead of 30.
    Time::set_timeScale(0.5f);
    probe->Invoke("Ping", 0.5f);
    Frames(59);
    EXPECT_EQ(probe->pings, 0);
    Frames(1);
    EXPECT_EQ(probe->pings, 1);

    Time::set_timeScale(0);
    probe->Invoke("Ping", 0.1f);
    Frames(30);
    EXPECT_EQ(probe->pings, 1) << "no game time passes at time scale 0";
}

TEST_F(InvokeTest, InvokeRepeatingCallsAtEachPeriodUntilCancelled) {
    // Calls at 0.1, 0.35, 0.6 and 0.85 s within the first second.
    probe->InvokeRepeating("Ping", 0.1f, 0.25f);
    Frames(60);
    EXPECT_EQ(probe->pings, 4);
    probe->CancelInvoke("Ping");
    EXPECT_FALSE(probe->IsInvoking("Ping"));
    Frames(60);
    EXPECT_EQ(probe->pings, 4);
}

TEST_F(InvokeTest, CancelInvokeWithoutNameCancelsEveryCallOfThatComponentOnly) {
    Probe* other = GameObject::Create("q")->AddComponent<Probe>();
    probe->Invoke("Ping", 0.1f);
    probe->InvokeRepeating("Ping", 0.2f, 0.2f);
    other->Invoke("Ping", 0.1f);
    probe->CancelInvoke();
    // Half a second is long enough for the single call and two of the repeats, so a missed cancel
    // would show.
    Frames(30);
    EXPECT_EQ(probe->pings, 0);
    EXPECT_EQ(other->pings, 1);
}

TEST_F(InvokeTest, NoCallIntoDestroyedOrInactiveTargets) {
    Probe* gone = GameObject::Create("gone")->AddComponent<Probe>();
    gone->Invoke("Ping", 0.1f);
    Destroy(gone->gameObject());  // between frames: at once
    probe->Invoke("Ping", 0.1f);
    probe->gameObject()->SetActive(false);
    Frames(30);  // ASan would report a call into the freed probe
    EXPECT_EQ(probe->pings, 0);
    probe->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(probe->pings, 1) << "a due call waits for its object to be active again";
}

TEST_F(InvokeTest, UnregisteredMethodIsRefusedWithAnError) {
    LogCapture log;
    // The capture has to exist before this call, as the error is logged here and not when the
    // delay runs out.
    probe->Invoke("NoSuchMethod", 0);
    EXPECT_TRUE(log.Contains("no method 'NoSuchMethod'"));
    EXPECT_FALSE(probe->IsInvoking("NoSuchMethod"));
    Frames(2);
}

}  // namespace
