/*
 * Rolls an object to match the surface under a probe. Each Update casts a ray, turns the hit
 * normal into a signed roll angle with RollFor, and rebuilds the rotation from that roll and the
 * current heading.
 */
#include "game/play/ClimbOnWalls.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace game {

using platform::Vector3;

float ClimbOnWalls::RollFor(const Vector3& n, const Vector3& f) {
    const Vector3 U = Vector3::up();
    float ff = Vector3::Dot(f, f);
    // Removes the part of n along f, leaving what a roll can follow. A near-zero f would divide by
    // zero, so n is then used whole.
    Vector3 p = ff < std::numeric_limits<float>::min() ? n : n - f * (Vector3::Dot(n, f) / ff);
    float L = std::sqrt(Vector3::Dot(p, p) * Vector3::Dot(U, U));
    if (L < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos gives NaN.
    float c = std::clamp(Vector3::Dot(p, U) / L, -1.0f, 1.0f);
    float a = std::acos(c) * 57.29578f;
    // 0 >= 0 counts as positive, so a ceiling gives +180, never -180.
    float s = Vector3::Dot(f, Vector3::Cross(U, p)) >= 0 ? 1.0f : -1.0f;
    // For f = (0, 0, 1) and n = (1, 0, 0), a is 90 and the cross product points along -z, so the
    // roll is -90.
    return s * a;
}

void ClimbOnWalls::Update() {
    if (!rayOrigin) {
        if (!warnedNoProbe)
            platform::Log::Warningf("ClimbOnWalls on '{}' has no rayOrigin: the object is not turned",
                                    gameObject()->name());
        warnedNoProbe = true;
        return;
    }
    Vector3 origin = rayOrigin->position();
    Vector3 down = -rayOrigin->up();
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(origin, down, hit, rayLength, platform::Physics::DefaultRaycastLayers)) return;
    platform::Transform* t = transform();
    float roll = RollFor(hit.normal, t->forward());
    float heading = t->eulerAngles().y;
    targetRotation = platform::Quaternion::Euler(0, heading, roll);
    t->set_rotation(targetRotation);
}

void ClimbOnWalls::Register() {
    platform::ComponentRegistry::Get()
        .Register<ClimbOnWalls>("ClimbOnWalls")
        .Field("rayOrigin", &ClimbOnWalls::rayOrigin)
        .Field("rayLength", &ClimbOnWalls::rayLength);
}

}  // namespace game
