#pragma once
#include "game/play/GimmickTweens.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace platform {
class Animator;
}

namespace game {

class Map27;

/// A one-shot floor button. The character's first contact presses it for the
/// rest of the level: its part goes down and, when it is down, an ordinary
/// button enables its animator while a special one pushes the character up
/// (only on the map's first two completed presses). Every completed press
/// counts in the map's Map27; from the third on, the map's objects shrink away
/// and, 0.8 s later, its clearance object moves to its set height.
class ButtonEvent : public platform::Component {
public:
    /// The part that moves down when pressed.
    platform::Handle<platform::Transform> Target;
    /// Enabled when an ordinary button's press completes.
    platform::Handle<platform::Animator> animator;
    /// True: push the character up instead of enabling the animator.
    bool special = false;

    static constexpr float kPressedHeight = -1.22f;
    static constexpr float kPressSeconds = 0.6f;
    /// Upward force of a special button, applied for one physics step.
    static constexpr float kPushForce = 500.0f;
    /// Completed presses from which the map clears.
    static constexpr int kClearPresses = 3;
    static constexpr float kShrinkSeconds = 0.5f;
    static constexpr float kClearanceDelay = 0.8f;
    static constexpr float kClearanceSeconds = 0.5f;

    /// Never cleared once set.
    bool isPressed() const { return pressed; }

    void OnCollisionEnter(const platform::Collision& collision) override;
    void OnDestroy() override;

    static void Register();

private:
    void PressCompleted();
    void MoveClearance();
    /// The Map27 of the running level's map, or null (logged).
    Map27* FindRecord() const;

    bool pressed = false;
    GimmickTweens tweens;
};

}  // namespace game
