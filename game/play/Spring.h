#pragma once
#include "game/play/GimmickTweens.h"
#include "platform/engine/Component.h"

namespace game {

/// A spring pad of a level map. When the character's contact begins it rises
/// to its pressed height and, once up, pushes the level's character along the
/// pad's up axis; when the contact ends it sinks back to its rest height. One
/// push per contact.
class Spring : public platform::Component {
public:
    /// Strength of the push (a plain force for one physics step).
    float Forece = 800;

    /// Local heights, absolute: a press raises the pad from rest by 0.1277.
    static constexpr float kPressedHeight = -2.0f;
    static constexpr float kRestHeight = -2.1277f;
    static constexpr float kMoveSeconds = 0.1f;

    /// True from a character contact's begin until it ends.
    bool isPressedNow() const { return isPressed; }

    void OnCollisionEnter(const platform::Collision& collision) override;
    void OnCollisionExit(const platform::Collision& collision) override;
    void OnDestroy() override;

    static void Register();

private:
    void Push();

    bool isPressed = false;
    GimmickTweens tweens;
};

}  // namespace game
