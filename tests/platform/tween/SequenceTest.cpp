/*
 * Builds sequences of tweens, steps game time and checks where the parts stand at chosen moments.
 * The order of the Append and Join calls fixes the timeline, and from then on the sequence plays
 * the parts. Looping, a target destroyed midway and a part killed through its own handle are
 * covered too.
 */
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/EngineFixture.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {

class SequenceTest : public enginetest::EngineTest {
public:
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
};

// Captures `v` by reference, so the variable must outlive the tween's updates.
Tween Linear(float& v, float end, float duration) {
    return Tween::To<float>([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
}

TEST_F(SequenceTest, AppendJoinIntervalAndCallbackKeepTheirPlaces) {
    float a = 0, b = 0, c = 0;
    double calledAt = -1, doneAt = -1;
    Sequence s = Sequence::Create();
    // Timeline: a runs from 0 to 1 s and b from 0 to 0.5, the interval ends at 1.5 where the
    // callback sits, and c runs from 1.5 to 2.5.
    s.Append(Linear(a, 1, 1))
        .Join(Linear(b, 1, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback([&] { calledAt = Time::time(); })
        .Append(Linear(c, 1, 1));
    s.OnComplete([&] { doneAt = Time::time(); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);  // the parts play only inside the sequence

    Wait(0.5f);
    EXPECT_NEAR(a, 0.5f, 0.02f);
    EXPECT_EQ(b, 1);
    Wait(0.75f);  // 1.25 s: in the interval
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 0);
    EXPECT_LT(calledAt, 0);
    Wait(0.75f);  // 2.0 s
    EXPECT_NEAR(calledAt, 1.5, 0.02);
    EXPECT_NEAR(c, 0.5f, 0.02f);
    Wait(0.6f);
    EXPECT_EQ(c, 1);
    EXPECT_NEAR(doneAt, 2.5, 0.02);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, EachPartReadsItsStartWhenTheTimelineReachesIt) {
    GameObject* go = GameObject::Create("Button");
    Transform* t = go->transform();
    Sequence s = Sequence::Create();
    s.Append(Tweens::LocalMoveY(t, 1, 0.5f).SetEase(Ease::Linear)).Append(Tweens::LocalMoveY(t, 3, 0.5f).SetEase(Ease::Linear));
    // The second part is 0.25 s into its 0.5 s: from 1 to 3 that gives 2, while a start read at
    // creation would give 1.5.
    Wait(0.75f);
    EXPECT_NEAR(t->localPosition().y, 2, 0.05f);  // halfway from 1, not from 0
    // A long frame passes both parts at once and still ends right.
    Frames(1, 0.3f);
    EXPECT_EQ(t->localPosition().y, 3);
}

TEST_F(SequenceTest, RestartLoopsReplayPartsAndCallbacks) {
    float v = 0;
    int calls = 0, completes = 0;
    Sequence s = Sequence::Create();
    s.Append(Linear(v, 1, 0.5f)).AppendCallback([&] { ++calls; });
    s.SetLoops(3).OnComplete([&] { ++completes; });
    // One full play and half of the next. The callback sits at the end of a play, so it has run
    // once.
    Wait(0.75f);
    EXPECT_NEAR(v, 0.5f, 0.05f);  // second play started again from 0
    EXPECT_EQ(calls, 1);
    Wait(1);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(v, 1);
}

TEST_F(SequenceTest, ASequenceDiesWithTheTargetOfAnyPart) {
    GameObject* go = GameObject::Create("Coin");
    bool called = false;
    Sequence s = Sequence::Create();
    s.Append(Tweens::MoveX(go->transform(), 5, 1)).AppendCallback([&] { called = true; });
    Wait(0.5f);
    // This is 0.5 s in, before the callback's place at 1 s. The callback has no target of its own,
    // yet it must go with the sequence.
    DestroyImmediate(go);
    Wait(1);
    EXPECT_FALSE(called);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(SequenceTest, KillingAPartKillsItsSequenceAndPlayingTweensCannotJoin) {
    float a = 0, b = 0;
    Tween playing = Linear(b, 1, 1);
    // One frame sets this tween playing, which is why Append refuses it below.
    Frames(1);
    Tween part = Linear(a, 1, 1);
    Sequence s = Sequence::Create();
    {
        LogCapture captured;
        s.Append(part).Append(playing);
        EXPECT_TRUE(captured.Contains("cannot be added"));
    }
    // The refused tween adds no time; had it been accepted, the duration would be 2.
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    EXPECT_TRUE(playing.IsActive());  // left as it was
    Wait(0.5f);
    part.Kill();
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(playing.IsActive());
}

}  // namespace
