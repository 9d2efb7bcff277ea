#pragma once
#include "platform/core/Vector3.h"
#include "platform/engine/Component.h"

namespace game {

/// A trigger that turns every entering rigid body so that the body's up axis
/// points along the trigger's forward axis. No tag test and no cooldown: each
/// entry applies the rule again, and a body already turned so is left alone.
class Test : public platform::Component {
public:
    /// Turns `tr` by the shortest rotation (in world space) that takes its up
    /// axis onto `newUpDirection`; below 0.0001 degrees apart, nothing changes.
    /// Exactly opposite directions give a half turn. Position and scale stay;
    /// a null `tr` or a zero direction changes nothing.
    static void FlipDirection(const platform::Vector3& newUpDirection, platform::Transform* tr);

    /// Angle in degrees between two directions, 0 when either has no length.
    static float AngleBetween(const platform::Vector3& a, const platform::Vector3& b);

    void OnTriggerEnter(platform::Collider& other) override;

    static void Register();
};

}  // namespace game
