/*
 * Forwards pointer presses and releases on a button to the animator found in Start. Without an
 * animator, Start logs a warning and both handlers do nothing.
 */
#include "game/screens/UI_anim_Bt.h"

#include "game/screens/ScreenTexts.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

namespace game {

void UI_anim_Bt::Start() {
    animator = GetComponent<platform::Animator>();
    if (!animator) platform::Log::Warningf("button '{}' has no animator: it shows no press", gameObject()->name());
    // Menu buttons are pressed while the level's time stands still.
    if (platform::Animator* a = animator.get()) a->unscaledTime = true;
}

// Sets a trigger only; no pressed state is kept here, so the release does not check for an earlier
// press.
void UI_anim_Bt::OnPointerDown(const platform::PointerEventData&) {
    if (platform::Animator* a = animator.get()) a->SetTrigger(ScreenTexts::kPressTrigger);
}

void UI_anim_Bt::OnPointerUp(const platform::PointerEventData&) {
    if (platform::Animator* a = animator.get()) a->SetTrigger(ScreenTexts::kReleaseTrigger);
}

}  // namespace game
