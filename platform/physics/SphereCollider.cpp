/*
 * Hands out the ball's centre and radius as set, before any object scale.
 */
#include "platform/physics/SphereCollider.h"

namespace platform {

Collider::Geometry SphereCollider::geometry() const {
    Geometry g;
    g.kind = Geometry::Kind::Sphere;
    g.center = center;
    g.radius = radius;
    return g;
}

}  // namespace platform
