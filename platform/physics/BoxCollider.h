#pragma once
#include "platform/physics/Collider.h"

namespace platform {

/// An axis-aligned box in the object's local space.
class BoxCollider : public Collider {
public:
    /// Edge lengths in local units (before the object's scale).
    Vector3 size = Vector3::one();
    Geometry geometry() const override;
};

}  // namespace platform
