/*
 * Runs single tweens against stepped game time and checks their values, their callbacks and what
 * ends them. A tween reads its start through a getter, writes through a setter, and can be bound
 * to a GameObject or Transform whose destruction ends it without any callback. Killing it through
 * its handle is the explicit way out, and there `OnKill` does run. Values checked midway get a
 * tolerance because time moves in whole frames, but end values are mostly compared exactly.
 */
#include <string>
#include <vector>

#include "platform/engine/EngineFixture.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {

class TweenTest : public enginetest::EngineTest {
public:
    /// Steps 60 fps frames until `seconds` of game time have passed.
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
};

// Holds `v` by reference, so the variable has to outlive the tween's updates. Linear easing keeps
// the expected numbers simple: 0 to 10 over 1 s stands at 5 after 0.5 s.
Tween Linear(float& v, float end, float duration) {
    return Tween::To<float>([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
}

TEST_F(TweenTest, ValueTypesReachTheirEndExactly) {
    float f = 0;
    int i = 0;
    Vector2 v2;
    Vector3 v3;
    Color c = Color::black();
    Tween::To<float>([&] { return f; }, [&](float x) { f = x; }, 2.5f, 0.5f);
    Tween::To<int>([&] { return i; }, [&](int x) { i = x; }, 7, 0.5f);
    Tween::To<Vector2>([&] { return v2; }, [&](Vector2 x) { v2 = x; }, Vector2(1, -2), 0.5f);
    Tween::To<Vector3>([&] { return v3; }, [&](Vector3 x) { v3 = x; }, Vector3(1, 2, 3), 0.5f);
    Tween::To<Color>([&] { return c; }, [&](Color x) { c = x; }, Color(1, 0.5f, 0, 0), 0.5f);
    std::vector<int> seen;
    // The getter returns 0 whatever the setter stored, and the setter records what it is given.
    // The whole numbers must climb without stepping back and finish on 3.
    Tween::To<int>([&] { return 0; }, [&](int x) { seen.push_back(x); }, 3, 0.5f).SetEase(Ease::Linear);
    Wait(0.6f);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(v2, Vector2(1, -2));
    EXPECT_EQ(v3, Vector3(1, 2, 3));
    EXPECT_EQ(c, Color(1, 0.5f, 0, 0));
    ASSERT_FALSE(seen.empty());
    for (std::size_t k = 1; k < seen.size(); ++k) EXPECT_LE(seen[k - 1], seen[k]);
    EXPECT_EQ(seen.back(), 3);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseAppliesAndTheStartValueIsReadWhenTheDelayEnds) {
    EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad);
    float v = 0;
    Tween t = Tween::To<float>([&] { return v; }, [&](float x) { v = x; }, 10, 1).SetDelay(0.5f);
    Wait(0.25f);
    EXPECT_EQ(v, 0);  // untouched during the delay
    v = 4;            // someone else moves it before the tween starts
    // That makes 1 s in all, 0.5 of delay and 0.5 of tween. OutQuad gives 1 - (1 - 0.5)^2 = 0.75,
    // so v is 4 + 6 * 0.75 = 8.5; a start read at creation would give 7.5.
    Wait(0.25f + 0.5f);
    EXPECT_NEAR(v, 4 + 6 * 0.75f, 0.15f);  // OutQuad at 0.5 from 4 towards 10
    EXPECT_NEAR(t.Elapsed(), 0.5f, 0.02f);
    Wait(0.6f);
    EXPECT_EQ(v, 10);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        LoopType type;
        float at1_25, end;
    };
    // At 1.25 s the second loop is a quarter done: Restart has climbed from 0 to 2.5, and Yoyo has
    // come back from 10 to 7.5. Two Yoyo loops lead back to the start, so that case ends on 0.
    for (Case c : {Case{LoopType::Restart, 2.5f, 10}, Case{LoopType::Yoyo, 7.5f, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        World::Get().Reset();
        float v = 0;
        int steps = 0, completes = 0;
        Linear(v, 10, 1).SetLoops(2, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
        Wait(1.25f);
        EXPECT_NEAR(v, c.at1_25, 0.2f);
        EXPECT_EQ(steps, 1);
        Wait(1.0f);
        EXPECT_EQ(v, c.end);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    float v = 0;
    bool completed = false;
    Tween t = Linear(v, 1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    // 5.1 / 0.5 = 10.2, so ten loops are done, and the extra 0.1 s keeps the count clear of the
    // loop boundary.
    Wait(5.1f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(t.CompletedLoops(), 10);
    EXPECT_FALSE(completed);
    // Time alone brings an endless tween no completion; passing true is what makes `OnComplete`
    // run here.
    t.Kill(true);  // finishes the loop it is in
    EXPECT_TRUE(completed);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CallbacksComeInOrder) {
    std::vector<std::string> log;
    float v = 0;
    Linear(v, 1, 0.1f)
        .SetLoops(2)
        .OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] { log.push_back("update"); })
        .OnStepComplete([&] { log.push_back("step"); })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    Wait(0.5f);
    // Guards the index and the `end() - 4` below, which would be undefined on too short a log.
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(log.front(), "start");
    EXPECT_EQ(log[1], "update");
    // The last frame still reports its update before the step, and kill follows complete even when
    // the tween ends by itself.
    std::vector<std::string> tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"update", "step", "complete", "kill"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "step"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "start"), 1);
}

TEST_F(TweenTest, KillStopsWithOrWithoutCompleting) {
    float a = 0, b = 0;
    std::vector<std::string> log;
    Tween ta = Linear(a, 10, 1).OnComplete([&] { log.push_back("a complete"); }).OnKill([&] { log.push_back("a kill"); });
    Tween tb = Linear(b, 10, 1).OnComplete([&] { log.push_back("b complete"); }).OnKill([&] { log.push_back("b kill"); });
    Wait(0.5f);
    // A plain Kill leaves `a` near 5 and skips `OnComplete`. Kill(true) jumps `b` to 10 and runs
    // `OnComplete` before `OnKill`.
    ta.Kill();
    tb.Kill(true);
    EXPECT_NEAR(a, 5, 0.2f);
    EXPECT_EQ(b, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
    Wait(1);
    EXPECT_NEAR(a, 5, 0.2f);
    ta.Kill(true);  // an ended tween stays ended
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    float game = 0, real = 0;
    Linear(game, 1, 0.5f);
    Linear(real, 1, 0.5f).SetIgnoreTimeScale();
    Time::set_timeScale(0);
    Wait(1);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
}

TEST_F(TweenTest, ATweenDiesWithItsTargetMidway) {
    GameObject* go = GameObject::Create("Mover");
    int updates = 0, completes = 0, kills = 0;
    Tween t = Tweens::MoveX(go->transform(), 10, 1)
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    Wait(0.5f);
    int before = updates;
    Destroy(go);
    Frames(1);  // the object goes at the end of this frame; the tween still sees it alive here
    Wait(1);
    EXPECT_LE(updates, before + 1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 0);  // no call at all into a gone target
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, ASceneReloadNeverCallsIntoTheOldScene) {
    World::Get().CreateScene("Level", "", 1, false);
    GameObject* goal = GameObject::Create("Goal");
    GameObject* screen = GameObject::Create("Screen");
    Transform* goalTransform = goal->transform();
    bool called = false;
    Tweens::Scale(goalTransform, 0, 1).OnComplete([&] {
        called = true;
        goalTransform->set_localScale(Vector3::one());  // would be a use after free
    });
    float alpha = 0;
    // The getter and setter touch just a local float, so passing `screen` as the owner is what
    // ties this tween to the scene. Without an owner it would have no object to die with.
    Tween::To<float>(screen, [&] { return alpha; }, [&](float a) { alpha = a; }, 1, 1).OnComplete([&] { called = true; });
    Wait(0.5f);
    World::Get().CreateScene("Level", "", 1, false);  // the reload: every old object is destroyed
    Wait(1);
    EXPECT_FALSE(called);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, ACallbackMayDestroyItsTargetOrStartNewTweens) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    int aUpdates = 0;
    Tweens::MoveX(a->transform(), 5, 1).OnUpdate([&] {
        ++aUpdates;
        DestroyImmediate(a);  // gone in the middle of the tween's own update
    });
    // A chain started from completion, as a screen's pop-and-settle does.
    bool settled = false;
    Tweens::Scale(b->transform(), 1.1f, 0.2f).OnComplete([&] {
        // The 1 s delay keeps `b` alive for the follow-up tween, which ends at about 0.3 s, and
        // for the scale check at 0.5 s.
        Destroy(b, 1.0f);
        Tweens::Scale(b->transform(), 1, 0.1f).OnComplete([&] { settled = true; });
    });
    Wait(0.5f);
    // The tween must stop at once when its own callback has destroyed the target, so there is no
    // second update.
    EXPECT_EQ(aUpdates, 1);
    EXPECT_TRUE(settled);
    EXPECT_NEAR(b->transform()->localScale().x, 1, 1e-5);
}

TEST_F(TweenTest, KillByTargetCoversTheObjectAndItsComponents) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    float v = 0;
    Tweens::MoveX(a->transform(), 1, 1);
    Tween::To<float>(a, [&] { return v; }, [&](float x) { v = x; }, 1, 1);
    Tween onB = Tweens::MoveX(b->transform(), 1, 1);
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::Kill(b->transform()), 1);
    EXPECT_FALSE(onB.IsActive());
    // Two tweens count for `a`: one bound to its Transform and one to the object itself. Passing
    // true also completes them, which puts both values at 1.
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_EQ(a->transform()->position().x, 1);
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, TransformShortcutsWorkInWorldAndLocalSpace) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform(), false);
    parent->transform()->set_position({10, 0, 0});
    // The parent slides and turns while the child moves. A parent write carries the child along,
    // so the child's world position comes out right when its own write follows the parent's in the
    // same update.
    Tweens::LocalMoveY(parent->transform(), -2, 0.2f);
    Tweens::LocalRotate(parent->transform(), {0, 0, 90}, 0.2f);
    Tweens::Move(child->transform(), {0, 1, 0}, 0.2f);  // made last, so it writes last in each update
    Wait(0.3f);
    // The child ends where it was sent in world space, however its parent moved.
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, 1, 1e-4);
    EXPECT_EQ(parent->transform()->localPosition(), Vector3(10, -2, 0));
    EXPECT_NEAR(parent->transform()->localEulerAngles().z, 90, 1e-3);
    // A null target yields a tween that is already inactive, so callers can still use the handle.
    EXPECT_FALSE(Tweens::Move(nullptr, {}, 1).IsActive());
}

}  // namespace
