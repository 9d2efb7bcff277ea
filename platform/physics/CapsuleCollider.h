#pragma once
#include "platform/physics/Collider.h"

namespace platform {

/// A cylinder with half-ball ends along one local axis.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    /// End to end, ends included; below 2 * radius the capsule is a ball.
    float height = 2;
    /// The long axis: 0 x, 1 y, 2 z.
    int direction = 1;
    Geometry geometry() const override;
};

}  // namespace platform
