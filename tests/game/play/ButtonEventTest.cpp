/*
 * Drops a body onto buttons and checks what each completed press does to the map's shared counter
 * Nm, to the button's animator and to the hero's velocity. The presses run in simulated time, so
 * each wait is chosen to land before or after a known delay. Plain buttons enable their animator
 * and the third press starts the map's shrink, while special ones push the hero instead. The last
 * tests cut a press short or take a reference away.
 */
#include "GimmickFixture.h"

#include <vector>

#include "game/play/ButtonEvent.h"
#include "game/play/Map27.h"
#include "platform/core/Log.h"
#include "platform/engine/World.h"

using namespace platform;

namespace {

/// A map with a Map27 (two objects to shrink, a clearance object at height 2)
/// and three buttons in a row; the toucher drops onto a button to press it.
class ButtonEventTest : public gimmicktest::GimmickTest {
protected:
    void SetUp() override {
        GimmickTest::SetUp();
        record = mapRoot->AddComponent<game::Map27>();
        for (int i = 0; i < 2; ++i) {
            GameObject* wall = GameObject::Create("Wall");
            wall->transform()->set_position({float(i), 5, 0});
            record->AllTrans.emplace_back(wall->transform());
        }
        clearance = GameObject::Create("Clearance")->transform();
        clearance->set_position({0, 2, 0});
        record->Clearance = clearance;
    }

public:
    game::ButtonEvent* Button(int i, bool special = false) {
        // Buttons stand 3 units apart and are 1 wide, so button 2 is at x = 6 and a toucher on one
        // does not reach the next.
        GameObject* b = Box("Button", {3.0f * float(i), 0, 0}, {1, 0.2f, 1});
        GameObject* part = GameObject::Create("Part");
        part->transform()->SetParent(b->transform(), false);
        auto* button = b->AddComponent<game::ButtonEvent>();
        button->Target = part->transform();
        button->animator = AddAnimator(b, "On", false);
        button->special = special;
        return button;
    }
    /// Drops the toucher onto `button` and waits out the 0.6 s press.
    void Press(game::ButtonEvent* button) {
        // The toucher is made on first use and then reused, so a test that has already placed its
        // own keeps that one.
        if (!toucher) toucher = Toucher({});
        toucher->transform()->set_position(button->transform()->position() + Vector3(0, 0.36f, 0));
        // The reused body would otherwise bring its falling speed from the last press into this
        // one.
        toucher->GetComponent<Rigidbody>()->set_velocity({});
        // This ends about 0.1 s after the press completes, well before the 0.8 s clearance delay
        // is over.
        Seconds(0.7f);
    }

    game::Map27* record = nullptr;
    Transform* clearance = nullptr;
    GameObject* toucher = nullptr;
};

TEST_F(ButtonEventTest, ThirdPressShrinksTheMapAndThenMovesTheClearance) {
    game::ButtonEvent* buttons[] = {Button(0), Button(1), Button(2)};
    Press(buttons[0]);
    EXPECT_TRUE(buttons[0]->isPressed());
    EXPECT_FLOAT_EQ(buttons[0]->Target->localPosition().y, game::ButtonEvent::kPressedHeight);
    EXPECT_TRUE(buttons[0]->animator->enabled());
    EXPECT_EQ(record->Nm, 1);

    // The contact has to end first, or the next Press would only continue the old one and prove
    // nothing about a second contact.
    Away(toucher);
    Frames(2);
    Press(buttons[0]);  // one-shot: a second contact does nothing
    EXPECT_EQ(record->Nm, 1);

    Press(buttons[1]);
    EXPECT_TRUE(buttons[1]->animator->enabled());
    EXPECT_EQ(record->Nm, 2);
    EXPECT_FLOAT_EQ(record->AllTrans[0]->localScale().x, 1.0f);

    // The third press completes 0.6 s after contact; the objects shrink in 0.5 s,
    // and 0.8 s after completion the clearance object moves down in 0.5 s.
    toucher->transform()->set_position(buttons[2]->transform()->position() + Vector3(0, 0.36f, 0));
    // Completion comes at about 0.6 s, so only some 0.05 s of the 0.5 s shrink has run here.
    Seconds(0.65f);
    EXPECT_EQ(record->Nm, 3);
    EXPECT_TRUE(buttons[2]->animator->enabled());
    EXPECT_GT(record->AllTrans[0]->localScale().x, 0.0f);  // shrinking
    // About 1.25 s after contact: the shrink ended near 1.1 s and the clearance does not move
    // until about 1.4 s.
    Seconds(0.6f);
    for (auto& t : record->AllTrans) gimmicktest::ExpectNear(t->localScale(), Vector3::zero());
    EXPECT_FLOAT_EQ(clearance->position().y, 2.0f);
    // About 2.05 s after contact, past the end of the move near 1.9 s.
    Seconds(0.8f);
    EXPECT_FLOAT_EQ(clearance->position().y, game::Map27::kClearanceHeight);
}

TEST_F(ButtonEventTest, SpecialButtonsPushOnlyOnTheMapsFirstTwoPresses) {
    game::ButtonEvent* buttons[] = {Button(0, true), Button(1, true), Button(2, true)};
    // 10 is 500 * 0.02 s / 1 kg.
    const float pushes[] = {10, 10, 0};  // force 500 for one step on 1 kg
    for (int i = 0; i < 3; ++i) {
        // Without this reset the second press would read the first push on top of its own.
        heroBody->set_velocity({});
        Press(buttons[i]);
        EXPECT_NEAR(heroBody->velocity().y, pushes[i], 1e-3f) << "press " << i;
        EXPECT_FALSE(buttons[i]->animator->enabled());
        EXPECT_EQ(record->Nm, i + 1);
    }
}

TEST_F(ButtonEventTest, PendingWorkDiesWithTheButton) {
    game::ButtonEvent* first = Button(0);
    toucher = Toucher(first->transform()->position() + Vector3(0, 0.36f, 0));
    Seconds(0.3f);
    ASSERT_TRUE(first->isPressed());
    // The pointer is taken while the button still exists. Only the button component is destroyed
    // below, so the animator on the same object can still be read.
    Animator* anim = first->animator.get();
    World::Get().Destroy(first);  // mid-press: the completion never comes
    Seconds(0.6f);
    EXPECT_FALSE(anim->enabled());
    EXPECT_EQ(record->Nm, 0);

    // Setting the counter by hand makes the next press count as the third.
    record->Nm = 2;
    game::ButtonEvent* last = Button(1);
    Press(last);
    ASSERT_EQ(record->Nm, 3);
    // Only about 0.1 s of the delay has passed since completion, so the move is still pending when
    // its button goes.
    World::Get().Destroy(last->gameObject());  // before the 0.8 s clearance delay
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(clearance->position().y, 2.0f);
}

TEST_F(ButtonEventTest, MissingReferencesLogAndDoNothing) {
    LogCapture log;
    game::ButtonEvent* noTarget = Button(0);
    noTarget->Target = nullptr;
    Press(noTarget);
    EXPECT_FALSE(noTarget->isPressed());
    EXPECT_TRUE(log.Contains("has no Target"));

    // Removed at once rather than at the end of a frame, so the next button finds no record. It
    // still counts as pressed, but gives no push.
    World::Get().DestroyImmediate(record);
    game::ButtonEvent* noRecord = Button(1, true);
    Press(noRecord);
    EXPECT_TRUE(noRecord->isPressed());
    EXPECT_TRUE(log.Contains("no Map27"));
    EXPECT_NEAR(heroBody->velocity().y, 0.0f, 1e-3f);
}

}  // namespace
