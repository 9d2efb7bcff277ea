/*
 * Holds the global gravity and trigger setting and passes ray casts on to the physics system. The
 * overloads differ in what they fill in: without a hit parameter a null goes down, and without an
 * ignored component nothing is skipped.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsSystem.h"

namespace platform {
namespace {

Vector3 gGravity = Physics::kDefaultGravity;
bool gQueriesHitTriggers = true;

}  // namespace

Vector3 Physics::gravity() { return gGravity; }
// Bodies are not told; the next step or ray cast reads the value when it syncs their settings.
void Physics::set_gravity(const Vector3& g) { gGravity = g; }
bool Physics::queriesHitTriggers() { return gQueriesHitTriggers; }
void Physics::set_queriesHitTriggers(bool hit) { gQueriesHitTriggers = hit; }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
    return PhysicsSystem::Get().Raycast(origin, direction, nullptr, maxDistance, layerMask, nullptr,
                                        gQueriesHitTriggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    return PhysicsSystem::Get().Raycast(origin, direction, &hit, maxDistance, layerMask, nullptr,
                                        gQueriesHitTriggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, const Component* ignore, QueryTriggerInteraction triggers) {
    // The global setting is read at the time of the call; Ignore falls through to false.
    bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? gQueriesHitTriggers
                                                                      : triggers == QueryTriggerInteraction::Collide;
    return PhysicsSystem::Get().Raycast(origin, direction, &hit, maxDistance, layerMask, ignore, hitTriggers);
}

}  // namespace platform
