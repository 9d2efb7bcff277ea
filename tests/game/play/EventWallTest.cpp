#include "GimmickFixture.h"

#include "game/play/EventWall.h"

using namespace platform;

namespace {

using EventWallTest = gimmicktest::GimmickTest;

// Any object entering, not only the character, enables the animator; with no
// animator set, the one on the same object is taken.
TEST_F(EventWallTest, AnyEntryEnablesTheAnimatorForGood) {
    GameObject* wall = Box("EventWall", {0, 0, 0}, {2, 2, 2});
    wall->GetComponent<BoxCollider>()->isTrigger = true;
    Animator* anim = AddAnimator(wall, "Go", false);
    auto* eventWall = wall->AddComponent<game::EventWall>();
    EXPECT_EQ(eventWall->ani.get(), anim);

    GameObject* crate = Box("Crate", {0, 5, 0}, {0.5f, 0.5f, 0.5f}, true);
    Frames(3);
    EXPECT_FALSE(anim->enabled());
    crate->transform()->set_position({0, 0, 0});
    Frames(2);
    EXPECT_TRUE(anim->enabled());
    Away(crate);
    Frames(3);
    EXPECT_TRUE(anim->enabled());
}

TEST_F(EventWallTest, EnablesTheAnimatorItWasGiven) {
    GameObject* door = GameObject::Create("Door");
    Animator* doorAnim = AddAnimator(door, "Open", false);
    GameObject* wall = Box("EventWall", {0, 0, 0}, {2, 2, 2});
    wall->GetComponent<BoxCollider>()->isTrigger = true;
    wall->SetActive(false);  // so the setting is in place before it wakes, as with map data
    auto* eventWall = wall->AddComponent<game::EventWall>();
    eventWall->ani = doorAnim;
    wall->SetActive(true);
    Toucher({0, 0, 0}, false);
    Frames(2);
    EXPECT_TRUE(doorAnim->enabled());
}

}  // namespace
