#pragma once
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace game {

/// Keeps its object upright on the surface found below a probe point: each
/// frame a ray runs from the probe along the probe's down direction, and when
/// it meets a surface the object is rolled about its forward axis so that its
/// up axis follows the surface normal, keeping its heading and clearing its
/// pitch. A floor stands it upright, a wall beside it stands it on the wall, a
/// ceiling hangs it upside down. Only turns the object; without a hit nothing changes.
class ClimbOnWalls : public platform::Component {
public:
    /// Roll in degrees (-180, 180] that takes world up onto the normal `n`
    /// projected across the forward axis `f`; the sign follows the turn about `f`.
    /// A normal along `f` gives 0, a ceiling +180.
    static float RollFor(const platform::Vector3& n, const platform::Vector3& f);

    void Update() override;

    /// The rotation set by the latest frame whose ray met a surface.
    platform::Quaternion lastTargetRotation() const { return targetRotation; }
    /// Sets the probe point and ray length, as scene data does.
    void SetProbe(platform::Transform* probe, float length = 1.5f) {
        rayOrigin = probe;
        rayLength = length;
    }

    static void Register();

private:
    platform::Handle<platform::Transform> rayOrigin;
    float rayLength = 1.5f;
    platform::Quaternion targetRotation;
    bool warnedNoProbe = false;
};

}  // namespace game
