#pragma once
#include <cstddef>
#include <memory>

#include "platform/engine/EngineSystem.h"

namespace platform {

class Collider;
class Component;
class Rigidbody;
struct RaycastHit;
struct Vector3;

/// The physics world in the frame loop. Each fixed step: Transform changes are
/// pushed into the bodies, the world advances by the fixed step, poses are read
/// back into the Transforms, and the contact calls found are delivered (after
/// the simulation, never during it). A call goes to every component of the
/// collider's object and of its body's object; calls for an object that an
/// earlier call of the same delivery deactivated or destroyed are dropped.
/// The system of the Physics slot, owned by the World; main thread only.
class PhysicsSystem : public EngineSystem {
public:
    /// The one in the World's Physics slot (a broken invariant when there is none).
    static PhysicsSystem& Get();
    /// The one in the Physics slot, or null.
    static PhysicsSystem* Find();
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    void OnFixedStep(float dt) override;
    void OnReset() override;

    /// Counts for tests: bodies and colliders currently in the simulation.
    std::size_t bodyCount() const;
    std::size_t colliderCount() const;

    // Called by the components.
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);
    void Add(Collider* collider);
    void Remove(Collider* collider);
    /// The body a collider in the simulation moves with; null when static or not in the simulation.
    Rigidbody* AttachedBody(const Collider* collider) const;

private:
    friend class Physics;
    struct Impl;
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance, int layerMask,
                 const Component* ignore, bool hitTriggers);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
