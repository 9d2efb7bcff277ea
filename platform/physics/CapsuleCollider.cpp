/*
 * Copies the capsule's shape into a Geometry unclamped, even when height is below 2 * radius.
 */
#include "platform/physics/CapsuleCollider.h"

namespace platform {

Collider::Geometry CapsuleCollider::geometry() const {
    Geometry g;
    g.kind = Geometry::Kind::Capsule;
    g.center = center;
    g.radius = radius;
    g.height = height;
    g.direction = direction;
    return g;
}

}  // namespace platform
