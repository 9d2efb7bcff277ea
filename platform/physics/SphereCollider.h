#pragma once
#include "platform/physics/Collider.h"

namespace platform {

/// A ball; a non-uniform object scale uses its largest axis.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    Geometry geometry() const override;
};

}  // namespace platform
