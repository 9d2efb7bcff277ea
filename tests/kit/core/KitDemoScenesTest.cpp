/*
 * Draws or calls the demo scene and the login demo view directly, then checks their effects
 * through the recorded widgets, the recorded service calls and the captured log.
 */
#include <gtest/gtest.h>

#include "kit/KitFixture.h"
#include "kit/core/OtherScene.h"
#include "kit/core/ZBLoginDemoView.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/render/DebugGui.h"
#include "platform/services/Services.h"

using Kind = platform::RecordingDebugGui::Widget::Kind;

namespace kit {
namespace {

class KitDemoScenesTest : public kittest::KitTest {
protected:
    // The base fixture is set up first and torn down last, so the service recorder is reset inside
    // its lifetime and no calls leak between tests.
    void SetUp() override {
        KitTest::SetUp();
        platform::Services::Reset();
    }
    void TearDown() override {
        platform::Services::Reset();
        KitTest::TearDown();
    }
};

TEST_F(KitDemoScenesTest, TestPageDrawsItsTwoButtonsWhileEnabled) {
    platform::GameObject* go = platform::GameObject::Create("OtherScene");
    go->AddComponent<OtherScene>();
    platform::RecordingDebugGui gui;
    // The press is registered before the draw pass, because the button reports it while being
    // drawn.
    gui.Press(OtherScene::EventCaption);
    platform::DebugGui::DrawAll(gui);
    ASSERT_NE(gui.Find(Kind::Button, OtherScene::LoadCaption), nullptr);
    // The buttons share a row with a gap of 20: the first ends at 20 + 300 = 320 and the second
    // starts at 340.
    EXPECT_EQ(gui.Find(Kind::Button, OtherScene::LoadCaption)->rect, (platform::GuiRect{20, 40, 300, 50}));
    EXPECT_EQ(gui.Find(Kind::Button, OtherScene::EventCaption)->rect, (platform::GuiRect{340, 40, 300, 50}));
    auto sent = platform::Services::Recorder().CallsOf("thinkingdata");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().call, "Track");
    EXPECT_EQ(sent.back().args[0], OtherScene::EventName);

    // Deactivating the object is enough to unregister its drawer; the object itself is not
    // destroyed.
    go->SetActive(false);
    EXPECT_FALSE(platform::DebugGui::HasDrawers());
}

TEST_F(KitDemoScenesTest, LoginDemoButtonsLogAndBackHidesThePanel) {
    platform::GameObject* go = platform::GameObject::Create("Login");
    auto* view = go->AddComponent<ZBLoginDemoView>();
    // The capture must exist before the first button call, since it is what the later checks
    // search.
    platform::LogCapture log;
    view->ButtonEvent_PGSLogin();  // the engine log, whatever the switch
    EXPECT_TRUE(log.Contains("Play Games login"));
    view->ButtonEvent_GuestLogin();  // the kit log: silent with the switch off
    EXPECT_FALSE(log.Contains("guest login"));
    // The absence check has to come before this switch: the same call is repeated below and then
    // does leave its line in the log.
    DebugLogOn();
    view->ButtonEvent_GuestLogin();
    EXPECT_TRUE(log.Contains("guest login"));
    view->ButtonEvent_Back();
    // Back only deactivates the object, so the pointer can still be read here.
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
}  // namespace kit
