#pragma once
#include <limits>

#include "platform/core/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Component;

/// Whether a query reports trigger colliders: as the global setting says, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// Global physics settings and queries. Main thread only. Queries see the
/// world as of the last step plus any bodies and Transform moves made since.
class Physics {
public:
    static constexpr int DefaultLayer = 0;
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int AllLayers = -1;
    /// Every layer but IgnoreRaycastLayer (-5).
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// The gravity a world starts with and returns to on reset.
    static constexpr Vector3 kDefaultGravity{0, -9.81f, 0};
    /// Default kDefaultGravity; reset with the world.
    static Vector3 gravity();
    static void set_gravity(const Vector3& g);
    /// Whether ray casts report trigger colliders; default true; reset with the world.
    static bool queriesHitTriggers();
    static void set_queriesHitTriggers(bool hit);

    /// Casts a ray from `origin` along `direction` (need not be unit length) up to
    /// `maxDistance`, against colliders on the layers of `layerMask`, and reports
    /// the nearest hit. A zero direction or a negative distance hits nothing. Rays
    /// that start inside a collider do not report that collider.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    /// As above, never reporting `ignore`: a Collider is skipped itself, a
    /// Rigidbody with every collider attached to it, any other component with
    /// the colliders of its object. Null ignores nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                        int layerMask, const Component* ignore,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace platform
