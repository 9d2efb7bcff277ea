#pragma once
#include "platform/core/Vector3.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

/// What a ray met: the nearest surface along it.
struct RaycastHit {
    Vector3 point;
    /// Unit surface normal at the point, facing the ray.
    Vector3 normal;
    /// From the ray's origin to the point.
    float distance = 0;
    Collider* collider = nullptr;
    /// The hit collider's body; null for a static collider.
    Rigidbody* rigidbody = nullptr;
    /// The body's Transform, else the collider's.
    Transform* transform = nullptr;
};

}  // namespace platform
