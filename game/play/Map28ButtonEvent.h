#pragma once
#include "game/play/GimmickTweens.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace game {

/// A press-and-release button that grows a target. Each press, once its part
/// is down, grows Target2 by 0.02 on every axis (once until a release has come
/// back up); while Target2 is above its rest size it shrinks by 0.02 each
/// second, never below the rest size. When a growth brings its X scale to 0.55
/// it becomes a trap, grows to 1 in 0.5 s and is then deactivated.
class Map28ButtonEvent : public platform::Component {
public:
    /// The part that moves down on a press and up on a release.
    platform::Handle<platform::Transform> Target;
    /// The object that grows and shrinks; expected to rest at kRestScale.
    platform::Handle<platform::Transform> Target2;

    static constexpr float kPressedHeight = -1.2208f;
    static constexpr float kReleasedHeight = -1.136f;
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kStep = 0.02f;
    static constexpr float kRestScale = 0.09f;
    static constexpr float kTrapScaleX = 0.55f;
    static constexpr float kTrapGrowSeconds = 0.5f;
    /// Seconds between two shrink steps.
    static constexpr float kShrinkPeriod = 1.0f;

    /// Seconds left until Target2 next shrinks.
    float shrinkTimerLeft() const { return shrinkTimer; }
    /// The growth of the current press has been applied.
    bool pressCountedNow() const { return pressCounted; }

    void Update() override;
    void OnCollisionEnter(const platform::Collision& collision) override;
    void OnCollisionExit(const platform::Collision& collision) override;
    void OnDestroy() override;

    static void Register();

private:
    void Grow();
    bool AboveRest() const;

    float shrinkTimer = kShrinkPeriod;
    bool pressCounted = false;
    bool warnedNoTarget2 = false;
    GimmickTweens tweens;
};

}  // namespace game
