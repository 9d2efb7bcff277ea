/*
 * Checks the ExtendFun helpers against a live engine: calls delayed by frames or by game seconds,
 * reparenting, cloning and adding a component when it is missing. The delayed calls run on a Host
 * component, and the tests step the engine with Frames to see in which frame a call arrives. The
 * transform tests give parents an offset, a turn or a scale, so that a mix-up of local and world
 * values changes the result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/state/ExtendFun.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Time.h"

using game::ExtendFun;
using platform::GameObject;
using platform::Quaternion;
using platform::Vector3;

namespace {

/// Counts the frames in which its Update ran, to date each delayed call.
class Host : public platform::Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// Has no behaviour; the clone and add tests only need a component type they can look for.
class Marker : public platform::Component {};

class ExtendFunTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::ComponentRegistry::Get().Register<Marker>("ExtendFunTest.Marker");  // copies carry registered types
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    Host* host = nullptr;
};

// Compares by component with a tolerance, for vectors that went through rotation or scale
// arithmetic and need not match to the last bit.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST_F(ExtendFunTest, DelayDoFrameRunsOnTheNthResumption) {
    // A delay of 0 or less runs the action inside DelayDoFrame itself, so -2 expects the count to
    // be 1 with no frame stepped. With 3 the count is still 0 after the second frame and becomes 1
    // in the third.
    const std::pair<int, int> cases[] = {{-2, 0}, {0, 0}, {1, 1}, {3, 3}};  // delay -> frames until the call
    for (auto [delay, frames] : cases) {
        SCOPED_TRACE(delay);
        int calls = 0;
        ExtendFun::DelayDoFrame(host, delay, [&] { ++calls; });
        for (int f = 0; f < frames; ++f) {
            EXPECT_EQ(calls, 0) << "frame " << f;
            Frames(1);
        }
        EXPECT_EQ(calls, 1);
        Frames(3);
        EXPECT_EQ(calls, 1);  // once only
    }
}

TEST_F(ExtendFunTest, DelayDoSecondNeverRunsInsideTheCallAndWaitsForGameTime) {
    int zero = 0, negative = 0, half = 0;
    ExtendFun::DelayDoSecond(host, 0, [&] { ++zero; });
    ExtendFun::DelayDoSecond(host, -1, [&] { ++negative; });
    ExtendFun::DelayDoSecond(host, 0.5f, [&] { ++half; });
    // Unlike DelayDoFrame with 0, a zero or negative delay in seconds still waits for the next
    // frame.
    EXPECT_EQ(zero + negative + half, 0);
    Frames(1);
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(negative, 1);
    Frames(28);  // 29/60 s
    EXPECT_EQ(half, 0);
    // 31 frames make about 0.517 s, past the 0.5 s delay. Frame 30 falls right on the limit, where
    // rounding could decide, so it is not checked.
    Frames(2);
    EXPECT_EQ(half, 1);
}

TEST_F(ExtendFunTest, EqualDelaysShareOneCachedWait) {
    const float delay = 0.37f;  // a value no other test uses: the cache lives for the process
    std::size_t before = ExtendFun::waitCacheSize();
    int calls = 0;
    ExtendFun::DelayDoSecond(host, delay, [&] { ++calls; });
    // Taken after the first call and compared again after the second: an equal pointer shows that
    // the entry was reused, not replaced.
    const ExtendFun::Wait* wait = ExtendFun::CachedWait(delay);
    ASSERT_TRUE(wait);
    EXPECT_FLOAT_EQ(wait->seconds, delay);
    ExtendFun::DelayDoSecond(host, delay, [&] { ++calls; });
    EXPECT_EQ(ExtendFun::CachedWait(delay), wait);
    EXPECT_EQ(ExtendFun::waitCacheSize(), before + 1);
    // The next float above 0.37 gets an entry of its own, so the cache compares exact values and
    // not rounded ones.
    ExtendFun::DelayDoSecond(host, std::nextafter(delay, 1.0f), [&] { ++calls; });  // another exact value
    EXPECT_EQ(ExtendFun::waitCacheSize(), before + 2);
    Frames(30);
    EXPECT_EQ(calls, 3);
}

TEST_F(ExtendFunTest, TimeScaleZeroHoldsSecondsButNotFrames) {
    int seconds = 0, frames = 0;
    ExtendFun::DelayDoSecond(host, 0.1f, [&] { ++seconds; });
    ExtendFun::DelayDoFrame(host, 2, [&] { ++frames; });
    platform::Time::set_timeScale(0);
    // At normal scale these 30 frames would be 0.5 s, well past the 0.1 s delay.
    Frames(30);
    EXPECT_EQ(seconds, 0);
    EXPECT_EQ(frames, 1);
    platform::Time::set_timeScale(1);
    Frames(10);
    EXPECT_EQ(seconds, 1);
}

TEST_F(ExtendFunTest, DelayedCallsDieWithTheirHost) {
    struct Case {
        const char* what;
        void (*end)(Host*);
    };
    const Case cases[] = {
        {"destroyed", [](Host* h) { platform::Destroy(h->gameObject()); }},
        {"deactivated", [](Host* h) { h->gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Handle<Host> h(GameObject::Create("Short-lived")->AddComponent<Host>());
        int calls = 0;
        ExtendFun::DelayDoSecond(h.get(), 0.1f, [&] { ++calls; });
        ExtendFun::DelayDoFrame(h.get(), 2, [&] { ++calls; });
        // After one frame both calls are still pending: the frame call is due in the next one and
        // 0.1 s takes about six. Ending the host now must therefore drop both.
        Frames(1);
        c.end(h.get());
        Frames(1);
        if (h) h->gameObject()->SetActive(true);  // back on: the dropped calls stay dropped
        Frames(20);
        EXPECT_EQ(calls, 0);
    }
    // A call made while the host is inactive starts nothing.
    host->gameObject()->SetActive(false);
    int calls = 0;
    ExtendFun::DelayDoFrame(host, 0, [&] { ++calls; });
    ExtendFun::DelayDoSecond(host, 0, [&] { ++calls; });
    host->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(ExtendFunTest, SetParentKeepsTheWorldPoseOrResetsTheLocalOne) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->set_position(Vector3(1, 2, 3));
    parent->transform()->set_rotation(Quaternion::Euler(Vector3(0, 90, 0)));
    parent->transform()->set_localScale(Vector3(2, 2, 2));
    for (bool init : {false, true}) {
        SCOPED_TRACE(init);
        GameObject* child = GameObject::Create("Child");
        child->transform()->set_position(Vector3(5, 0, 0));
        child->transform()->set_rotation(Quaternion::Euler(Vector3(0, 30, 0)));
        ExtendFun::SetParent(child->transform(), parent->transform(), init);
        EXPECT_EQ(child->transform()->parent(), parent->transform());
        // The parent turns by 90 degrees and doubles the size, so keeping the world pose means the
        // child's local values must change: local scale becomes 0.5 and the local turn -60
        // degrees.
        if (!init) {
            ExpectNear(child->transform()->position(), Vector3(5, 0, 0));
            ExpectNear(child->transform()->lossyScale(), Vector3(1, 1, 1));
            EXPECT_NEAR(child->transform()->eulerAngles().y, 30, 1e-3f);
        } else {
            ExpectNear(child->transform()->position(), Vector3(1, 2, 3));
            EXPECT_EQ(child->transform()->localPosition(), Vector3(0, 0, 0));
            EXPECT_EQ(child->transform()->localScale(), Vector3(1, 1, 1));
            EXPECT_EQ(child->transform()->localRotation(), Quaternion::identity());
        }
    }
    GameObject* loose = GameObject::Create("Loose");
    ExtendFun::SetParent(loose->transform(), parent->transform(), false);
    // A null parent detaches the child, which becomes a root again.
    ExtendFun::SetParent(loose->transform(), nullptr, false);
    EXPECT_EQ(loose->transform()->parent(), nullptr);
}

TEST_F(ExtendFunTest, CloneCopiesInPlaceUnderTheSameParent) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->set_position(Vector3(0, 1, 0));
    parent->transform()->set_localScale(Vector3(3, 3, 3));
    GameObject* go = GameObject::Create("Thing");
    go->AddComponent<Marker>();
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->set_localPosition(Vector3(1, 0, 0));
    go->transform()->set_localRotation(Quaternion::Euler(Vector3(0, 0, 45)));
    go->transform()->set_localScale(Vector3(0.5f, 2, 1));

    GameObject* copy = ExtendFun::Clone(go);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, go);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    // With the parent at height 1 and scale 3, both stand at (3, 1, 0) in the world.
    ExpectNear(copy->transform()->position(), go->transform()->position());
    EXPECT_NEAR(Quaternion::Angle(copy->transform()->rotation(), go->transform()->rotation()), 0, 1e-3f);
    EXPECT_EQ(copy->transform()->localScale(), go->transform()->localScale());
    EXPECT_TRUE(copy->GetComponent<Marker>());

    Marker* m = ExtendFun::Clone<Marker>(go);
    ASSERT_TRUE(m);
    EXPECT_NE(m->gameObject(), go);
    EXPECT_EQ(ExtendFun::Clone<Host>(go), nullptr);  // no such component: none, the copy stays
    // The original, the plain copy, the Marker copy and the copy left behind by the failed Host
    // request.
    EXPECT_EQ(parent->transform()->childCount(), 4);
}

TEST_F(ExtendFunTest, Get2AddCompontAddsOnlyWhenMissing) {
    GameObject* go = GameObject::Create("Box");
    Marker* added = ExtendFun::Get2AddCompont<Marker>(go);
    ASSERT_TRUE(added);
    EXPECT_EQ(ExtendFun::Get2AddCompont<Marker>(go), added);
    EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);
}
