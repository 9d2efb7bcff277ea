#include "GimmickFixture.h"

#include "game/play/Map28ButtonEvent.h"
#include "platform/core/Log.h"
#include "platform/engine/World.h"

using namespace platform;
using Button = game::Map28ButtonEvent;

namespace {

/// A press-and-release button with its part at the released height and a
/// growing target (a trigger volume) at rest size.
class Map28ButtonEventTest : public gimmicktest::GimmickTest {
protected:
    void SetUp() override {
        GimmickTest::SetUp();
        GameObject* b = Box("Button", {0, 0, 0}, {1, 0.2f, 1});
        GameObject* part = GameObject::Create("Part");
        part->transform()->SetParent(b->transform(), false);
        part->transform()->set_localPosition({0, Button::kReleasedHeight, 0});
        target2 = Box("Spike", {5, 0, 0}, {1, 1, 1});
        target2->GetComponent<BoxCollider>()->isTrigger = true;
        target2->transform()->set_localScale(Vector3::one() * Button::kRestScale);
        button = b->AddComponent<Button>();
        button->Target = part->transform();
        button->Target2 = target2->transform();
    }

public:
    float Size() const { return target2->transform()->localScale().x; }
    void StandOn() {
        if (!toucher) toucher = Toucher({});
        toucher->transform()->set_position({0, 0.36f, 0});
    }

    Button* button = nullptr;
    GameObject* target2 = nullptr;
    GameObject* toucher = nullptr;
};

TEST_F(Map28ButtonEventTest, HoldingGrowsOnceAndTimeShrinksBackToRest) {
    StandOn();
    Seconds(0.65f);  // the toucher lands and the 0.5 s press completes
    EXPECT_NEAR(Size(), 0.11f, 1e-6f);
    EXPECT_TRUE(button->pressCountedNow());
    Seconds(1.0f);  // one second off rest: one shrink step, and no second growth while held
    EXPECT_NEAR(Size(), 0.09f, 1e-6f);
    EXPECT_FLOAT_EQ(button->shrinkTimerLeft(), 1.0f);
    Seconds(2.0f);
    EXPECT_NEAR(Size(), 0.09f, 1e-6f);
    EXPECT_FLOAT_EQ(button->shrinkTimerLeft(), 1.0f);

    Away(toucher);
    Seconds(0.65f);  // the release tween comes back up
    EXPECT_FALSE(button->pressCountedNow());
    EXPECT_FLOAT_EQ(button->Target->localPosition().y, Button::kReleasedHeight);
    StandOn();
    Seconds(0.65f);
    EXPECT_NEAR(Size(), 0.11f, 1e-6f);
}

// A pump that shows its hops: each counted hop squashes the part, which
// springs back, and every step stays on the target, so hops can be counted.
TEST_F(Map28ButtonEventTest, AShowingPumpSquashesOnEachCountedHopAndKeepsEveryStep) {
    button->shrinkBack = false;
    button->hopSound = "Pump";
    for (int hop = 1; hop <= 3; ++hop) {
        StandOn();
        const float grown = Button::kRestScale + hop * Button::kStep;
        for (int f = 0; f < 60 && Size() < grown - 1e-5f; ++f) Frames(1);  // lands, the press completes
        EXPECT_NEAR(Size(), grown, 1e-5f) << "hop " << hop;
        EXPECT_LT(button->Target->localScale().y, 1.0f) << "hop " << hop << ": the part is squashed";
        EXPECT_GT(button->Target->localScale().x, 1.0f);
        Away(toucher);
        Seconds(1.5f);  // released; a shrinking pump would have lost a step by now
        gimmicktest::ExpectNear(button->Target->localScale(), Vector3::one(), 1e-5f);
        EXPECT_NEAR(Size(), Button::kRestScale + hop * Button::kStep, 1e-5f) << "hop " << hop << " stays";
    }
}

TEST_F(Map28ButtonEventTest, APlainPumpNeitherSquashesNorKeepsSteps) {
    StandOn();
    Seconds(0.55f);
    gimmicktest::ExpectNear(button->Target->localScale(), Vector3::one(), 1e-6f);
    Away(toucher);
    Seconds(1.5f);
    EXPECT_NEAR(Size(), Button::kRestScale, 1e-6f);
}

struct GrowCase {
    float start;
    bool trap;
};

class Map28Growth : public Map28ButtonEventTest, public ::testing::WithParamInterface<GrowCase> {};

// 0.09 + 23 * 0.02 = 0.55: the growth that reaches 0.55 makes the trap.
TEST_P(Map28Growth, GrowthToTheThresholdMakesATrapThatThenDisappears) {
    const GrowCase& c = GetParam();
    target2->transform()->set_localScale(Vector3::one() * c.start);
    StandOn();
    Seconds(0.65f);
    EXPECT_EQ(target2->CompareTag(game::PlayTexts::kTrapTag), c.trap);
    Seconds(0.6f);
    EXPECT_EQ(target2->activeSelf(), !c.trap);
    if (c.trap) {
        EXPECT_FLOAT_EQ(Size(), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Map28ButtonEvent, Map28Growth,
                         ::testing::Values(GrowCase{0.52f, false}, GrowCase{0.53f, true}, GrowCase{0.8f, true}));

struct ShrinkCase {
    float start;
    float after;
};

class Map28Shrink : public Map28ButtonEventTest, public ::testing::WithParamInterface<ShrinkCase> {};

// The shrink stops at the rest size, also from sizes off the 0.02 grid, and
// leaves a target below it alone.
TEST_P(Map28Shrink, ShrinkStopsAtRestSize) {
    target2->transform()->set_localScale(Vector3::one() * GetParam().start);
    Seconds(2.5f);
    gimmicktest::ExpectNear(target2->transform()->localScale(), Vector3::one() * GetParam().after, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Map28ButtonEvent, Map28Shrink,
                         ::testing::Values(ShrinkCase{0.13f, 0.09f}, ShrinkCase{0.1f, 0.09f},
                                           ShrinkCase{0.15f, 0.11f}, ShrinkCase{0.05f, 0.05f}));

TEST_F(Map28ButtonEventTest, DestroyedMidPressGrowsNothing) {
    StandOn();
    Seconds(0.2f);
    World::Get().Destroy(button);
    Seconds(1.0f);
    EXPECT_NEAR(Size(), 0.09f, 1e-6f);
}

TEST_F(Map28ButtonEventTest, MissingTargetsLogAndDoNothing) {
    LogCapture log;
    button->Target = nullptr;
    button->Target2 = nullptr;
    StandOn();
    Seconds(1.0f);
    EXPECT_FALSE(button->pressCountedNow());
    EXPECT_TRUE(log.Contains("has no Target:"));
    EXPECT_TRUE(log.Contains("has no Target2"));
}

}  // namespace
