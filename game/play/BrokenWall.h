#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace platform {
class Animator;
}

namespace game {

/// A wall that switches its animator's break parameter on when the character
/// hits it and off 3 s after each hit. The resets are not guarded: each hit
/// schedules its own, so the parameter is off 3 s after the first hit even if a
/// later hit is still within its 3 s.
class BrokenWall : public platform::Component {
public:
    /// The animator whose bool break parameter is switched.
    platform::Handle<platform::Animator> animator;

    /// Seconds from a hit to its reset.
    static constexpr float kResetDelay = 3.0f;

    void OnCollisionEnter(const platform::Collision& collision) override;

    static void Register();
};

}  // namespace game
