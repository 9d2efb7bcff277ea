#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace platform {
class Animator;
}

namespace game {

/// A trigger that enables an animator when anything enters it; nothing
/// disables it again.
class EventWall : public platform::Component {
public:
    /// Enabled on entry; when left empty, the animator on the same object.
    platform::Handle<platform::Animator> ani;

    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;

    static void Register();
};

}  // namespace game
