#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace platform {
class Animator;
}

namespace game {

/// A screen button's press feedback: a pointer press on the button's object
/// sets the press trigger of its animator, the release the release trigger.
/// The click, its sound and its effect belong to the button's own handler.
class UI_anim_Bt : public platform::Component {
public:
    /// The animator on the same object, taken when the component starts.
    platform::Handle<platform::Animator> animator;

    void Start() override;
    bool HandlesPointerEvents() const override { return true; }
    void OnPointerDown(const platform::PointerEventData&) override;
    void OnPointerUp(const platform::PointerEventData&) override;
};

}  // namespace game
