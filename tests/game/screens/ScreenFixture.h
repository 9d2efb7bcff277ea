#pragma once
#include "game/screens/ScreenComponents.h"
#include "game/screens/UI.h"
#include "game/state/GameSet.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Transform.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIComponents.h"

namespace screentest {

/// A fresh world with the UI and screen components registered; frames of 0.05 s
/// so that the animation times fall on frame ends.
class ScreenTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::Screen::Reset();
        platform::RegisterUIComponents();
        game::RegisterScreenComponents();
        game::GameSet::DestroyInstance();
    }
    void TearDown() override {
        EngineTest::TearDown();
        game::GameSet::DestroyInstance();
    }

public:
    static constexpr float kStep = 0.05f;
    void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f), kStep); }

    /// A screen object with a background group and a content node, wired up.
    template <typename T = game::UI> T* MakeScreen(const char* name = "Screen") {
        auto* go = platform::GameObject::Create(name);
        auto* bg = platform::GameObject::Create("bg");
        bg->transform()->SetParent(go->transform(), false);
        auto* content = platform::GameObject::Create("content");
        content->transform()->SetParent(go->transform(), false);
        T* ui = go->AddComponent<T>();
        ui->bg = bg->AddComponent<platform::CanvasGroup>();
        ui->allUI = content->transform();
        return ui;
    }
    static float Alpha(const game::UI* ui) { return ui->bg->alpha; }
    static float Scale(const game::UI* ui) { return ui->allUI->localScale().x; }
};

}  // namespace screentest
