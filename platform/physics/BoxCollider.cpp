/*
 * Packs the box's centre and unscaled size into a fresh Geometry value.
 */
#include "platform/physics/BoxCollider.h"

namespace platform {

Collider::Geometry BoxCollider::geometry() const {
    Geometry g;
    g.kind = Geometry::Kind::Box;
    g.center = center;
    g.size = size;
    return g;
}

}  // namespace platform
