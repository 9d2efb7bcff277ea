#pragma once
#include <string>

#include "game/play/GimmickTweens.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace game {

/// A press-and-release button that grows a target. Each press, once its part
/// is down, grows Target2 by 0.02 on every axis (once until a release has come
/// back up); while Target2 is above its rest size it shrinks by 0.02 each
/// second, never below the rest size (unless shrinkBack is off). When a growth brings its X scale to 0.55
/// it becomes a trap, grows to 1 in 0.5 s and is then deactivated.
class Map28ButtonEvent : public platform::Component {
public:
    /// The part that moves down on a press and up on a release.
    platform::Handle<platform::Transform> Target;
    /// The object that grows and shrinks; expected to rest at kRestScale.
    platform::Handle<platform::Transform> Target2;
    /// False: Target2 keeps every step it grew, so a player counting hops
    /// sees each one stay.
    bool shrinkBack = true;
    /// A clip name: each counted hop then plays it and squashes Target, so the
    /// player knows which hops counted. Empty: hops are silent.
    std::string hopSound;

    static constexpr float kPressedHeight = -1.2208f;
    static constexpr float kReleasedHeight = -1.136f;
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kStep = 0.02f;
    static constexpr float kRestScale = 0.09f;
    static constexpr float kTrapScaleX = 0.55f;
    static constexpr float kTrapGrowSeconds = 0.5f;
    /// Seconds between two shrink steps.
    static constexpr float kShrinkPeriod = 1.0f;
    /// Target's scale at the bottom of a counted hop's squash, and the squash's length.
    static constexpr float kSquashWide = 1.3f, kSquashFlat = 0.55f, kSquashSeconds = 0.25f;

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
    void ShowHop();
    bool AboveRest() const;

    float shrinkTimer = kShrinkPeriod;
    bool pressCounted = false;
    bool warnedNoTarget2 = false;
    bool capRestKnown = false;
    platform::Vector3 capRest;
    GimmickTweens tweens;
};

}  // namespace game
