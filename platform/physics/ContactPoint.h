#pragma once
#include "platform/core/Vector3.h"

namespace platform {

class Collider;

/// One point of a contact, as seen by the receiving object.
struct ContactPoint {
    Vector3 point;
    /// Unit surface normal pointing from the other collider towards this one
    /// (up for a body resting on a floor).
    Vector3 normal;
    /// Distance between the shapes at the point; negative when they overlap.
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace platform
