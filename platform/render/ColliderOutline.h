#pragma once
#include <vector>

#include "platform/core/Vector2.h"

namespace platform {

class Camera;
class Collider;

/// The flat shape a collider shows to an orthographic camera: its silhouette
/// on the camera's plane, with the object's position, rotation and world scale
/// applied the way the physics applies them.
class ColliderOutline {
public:
    ColliderOutline() = delete;

    /// Corner count used for round outlines (spheres, capsule ends).
    static constexpr int kRoundSegments = 32;

    /// A convex polygon in screen pixels (origin bottom-left), counter-clockwise;
    /// empty when the shape has no area on screen.
    static std::vector<Vector2> Project(const Collider& collider, const Camera& camera);
    /// The convex hull, counter-clockwise, without repeated or collinear points;
    /// empty for fewer than three points not on one line.
    static std::vector<Vector2> ConvexHull(std::vector<Vector2> points);
};

}  // namespace platform
