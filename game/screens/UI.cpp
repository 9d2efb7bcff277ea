#include "game/screens/UI.h"

#include "game/screens/ScreenSounds.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

namespace game {
namespace {

// Screens animate in real time: the menus open and close over a level whose time stands still.

platform::Tween FadeTo(platform::CanvasGroup* group, float end, float seconds) {
    platform::Handle<platform::CanvasGroup> h(group);
    return platform::Tween::To<float>(
        group, [h] { return h ? h->alpha : 0.0f; },
        [h](float a) {
            if (h) h->alpha = a;
        },
        end, seconds).SetIgnoreTimeScale();
}

}  // namespace

void UI::ShowUI() { UIAni(); }
void UI::ShowUI(bool) { UIAni(); }
void UI::ShowUI(std::function<void()>, std::function<void()>) { UIAni(); }
void UI::ShowUI(std::string) { UIAni(); }

void UI::HideUI() {
    StopAnimations();
    gameObject()->SetActive(false);
}

void UI::StopAnimations() {
    // By target, so other screens' and other code's tweens keep running; a killed
    // tween calls no completion, which drops a close's pending hide and an opening's settle.
    if (platform::CanvasGroup* group = bg.get()) platform::Tweens::Kill(group);
    if (platform::Transform* content = allUI.get()) platform::Tweens::Kill(content);
}

void UI::UIAni() {
    StopAnimations();
    gameObject()->SetActive(true);
    platform::CanvasGroup* group = bg.get();
    platform::Transform* content = allUI.get();
    if (!group || !content) platform::Log::Warningf("screen '{}' lacks its {}: that part is not animated", gameObject()->name(),
                                                    !group ? "background group (bg)" : "content node (allUI)");
    if (group) group->alpha = 0;
    if (content) content->set_localScale(platform::Vector3::zero());
    if (group) FadeTo(group, 1.0f, kOpenSeconds);
    if (content) {
        platform::Handle<platform::Transform> h(content);
        platform::Tweens::Scale(content, kPopScale, kOpenSeconds).SetIgnoreTimeScale().OnComplete([h] {
            if (h) platform::Tweens::Scale(h.get(), 1.0f, kSettleSeconds).SetIgnoreTimeScale();
        });
    }
}

void UI::CloseMe() {
    StopAnimations();
    ScreenSounds::PlayCloseButton();
    platform::CanvasGroup* group = bg.get();
    platform::Transform* content = allUI.get();
    if (group) {
        group->alpha = 1;
        FadeTo(group, 0.0f, kCloseSeconds);
    }
    platform::Handle<UI> self(this);
    if (!content) {
        // Nothing to shrink: hide at once rather than stay open for ever.
        HideUI();
        return;
    }
    platform::Tweens::Scale(content, 0.0f, kCloseSeconds).SetIgnoreTimeScale().OnComplete([self] {
        if (self) self->HideUI();
    });
}

}  // namespace game
