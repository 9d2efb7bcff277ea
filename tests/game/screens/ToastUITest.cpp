/*
 * Tests the toast message using the game's own template file. Each test copies the template under
 * a canvas node, shows a text and steps time past the moment when the copy should destroy itself.
 * Handles tell whether a copy is still alive, and the template itself must outlast its copies.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/screens/ScreenFixture.h"
#include "game/screens/ToastUI.h"
#include "platform/engine/GameObjectTemplate.h"
#include "platform/engine/SceneData.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

class ToastUITest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        std::string error;
        tpl = GameObjectTemplate::FromFile(std::string(TL_SOURCE_DIR) + "/data/res/ui/ToastUI.json", &error);
        ASSERT_TRUE(tpl) << error;
        top = GameObject::Create("TopUINode");
        top->AddComponent<Canvas>();
    }
    // Gives null when the copy cannot be made or carries no ToastUI. Every call makes a separate
    // toast under the same node.
    game::ToastUI* Copy() {
        GameObject* go = Instantiate(tpl.get(), top->transform());
        return go ? go->GetComponent<game::ToastUI>() : nullptr;
    }
    std::shared_ptr<GameObjectTemplate> tpl;
    GameObject* top = nullptr;
};

TEST_F(ToastUITest, ShowsItsTextAndDestroysItsCopyThreeSecondsLater) {
    game::ToastUI* toast = Copy();
    ASSERT_NE(toast, nullptr);
    ASSERT_TRUE(toast->msg);
    // The handle turns false once the object is destroyed, so it can be tested after the raw toast
    // pointer has become invalid.
    Handle<GameObject> copy(toast->gameObject());
    // Without an overload of its own, a literal would pick ShowUI(bool), because pointer to bool
    // is a built-in conversion and wins over building a std::string.
    toast->ShowUI("Saved!");  // a literal reaches the text overload
    EXPECT_EQ(toast->msg->text, "Saved!");
    EXPECT_FLOAT_EQ(Alpha(toast), 0.0f);  // the open animation has started
    Seconds(0.3f);
    EXPECT_NEAR(Scale(toast), 1.0f, 1e-4f);
    Seconds(2.6f);  // 2.9 s
    EXPECT_TRUE(copy);
    EXPECT_FALSE(tpl->root()->destroyQueued());
    // 0.3 + 2.6 + 0.15 = 3.05 s, one frame past the three-second life.
    Seconds(0.15f);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(tpl->root());  // the template stays
}

TEST_F(ToastUITest, TwoToastsLiveIndependentlyUnderTheSameNode) {
    game::ToastUI* first = Copy();
    first->ShowUI(std::string("one"));
    Handle<GameObject> a(first->gameObject());
    Seconds(1.0f);
    // Shown at 1 s, so it is due to go at 4 s. The checks at 3.05 s and 4.05 s each fall just
    // after one toast's end.
    game::ToastUI* second = Copy();
    second->ShowUI(std::string());
    Handle<GameObject> b(second->gameObject());
    EXPECT_EQ(top->transform()->childCount(), 2);
    EXPECT_EQ(first->msg->text, "one");
    EXPECT_EQ(second->msg->text, "");
    Seconds(2.05f);  // 3.05 s after the first
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    Seconds(1.0f);
    EXPECT_FALSE(b);
}

TEST_F(ToastUITest, ToastDestroyedEarlyLeavesNothingPending) {
    game::ToastUI* toast = Copy();
    toast->ShowUI(std::string("bye"));
    Seconds(1.0f);
    // Two of the toast's three seconds are left here. The frames that follow run past its due
    // time, where a leftover timer would act on a destroyed object.
    Destroy(top);  // the level reloads
    Seconds(3.0f);
    EXPECT_EQ(GameObject::Find("ToastUI(Clone)"), nullptr);
}

TEST_F(ToastUITest, ToastNeverTakesPointersFromTheControlsBelow) {
    game::ToastUI* toast = Copy();
    toast->ShowUI(std::string("hi"));
    // Lets the toast reach full size first; at zero scale a miss would prove nothing.
    Seconds(0.3f);
    EXPECT_TRUE(EventSystem::Get().RaycastAll({540, 1160}).empty());
}

}  // namespace
