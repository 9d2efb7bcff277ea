#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/screens/RegisterScreens.h"
#include "game/screens/ScreenFixture.h"
#include "game/screens/UI_anim_Bt.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/GameObjectTemplate.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"

using namespace platform;

namespace {

/// The game's press button, from its template, on a canvas of the reference size.
class UI_anim_BtTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        RegisterAnimComponents();
        game::RegisterScreens();
        sound = &AudioOutput::UseRecording();
        std::string error;
        tpl = GameObjectTemplate::FromFile(std::string(TL_SOURCE_DIR) + "/data/res/ui/PressButton.json", &error);
        ASSERT_TRUE(tpl) << error;
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        button = Instantiate(tpl->root(), canvas->transform());
        button->GetComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        Frames(1, kStep);  // starts: the animator is found
    }
    void Pointer(PointerEvent::Kind kind) {
        Input::PushPointer({kind, 0, Vector2(540, 960)});  // the canvas centre, where the button sits
        Frames(1, kStep);
    }
    float ScaleNow() const { return button->transform()->localScale().x; }
    std::string State() const { return button->GetComponent<Animator>()->currentStateName(); }

    std::shared_ptr<GameObjectTemplate> tpl;
    GameObject* button = nullptr;
    RecordingAudioBackend* sound = nullptr;
    int clicks = 0;
};

TEST_F(UI_anim_BtTest, PressShrinksAndReleaseSpringsBack) {
    ASSERT_NE(button->GetComponent<game::UI_anim_Bt>()->animator.get(), nullptr);
    EXPECT_EQ(State(), "Normal");

    Pointer(PointerEvent::Kind::Down);
    EXPECT_EQ(State(), "Pressed");
    Seconds(0.15f);  // the 0.1 s press clip has run: it holds its last key
    EXPECT_NEAR(ScaleNow(), 0.9f, 1e-4f);
    EXPECT_EQ(clicks, 0);

    Pointer(PointerEvent::Kind::Up);
    EXPECT_EQ(State(), "Released");
    float top = ScaleNow();
    for (int i = 0; i < 6; ++i) {  // 0.3 s: past the 0.2 s spring-back
        Frames(1, kStep);
        top = std::max(top, ScaleNow());
    }
    EXPECT_GT(top, 1.0f);  // it overshoots before it settles
    EXPECT_EQ(State(), "Normal");
    EXPECT_NEAR(ScaleNow(), 1.0f, 1e-4f);
    // The click is the button's own business; the press feedback makes no sound.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(sound->Plays().empty());
}

TEST_F(UI_anim_BtTest, WithoutAnAnimatorPressesAreIgnored) {
    auto* bare = GameObject::Create("Bare");
    auto* anim = bare->AddComponent<game::UI_anim_Bt>();
    Frames(1, kStep);
    EXPECT_EQ(anim->animator.get(), nullptr);
    PointerEventData data;
    anim->OnPointerDown(data);  // nothing to drive: no crash, nothing happens
    anim->OnPointerUp(data);
}

}  // namespace
