/*
 * Tells the component registry the names and fields of the rigid body and the three collider
 * shapes, so that data can create them by name. The shapes share one helper for the inherited
 * fields and then add their own.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {
namespace {

// Collider's own fields, shared by the three shapes.
template <typename T> TypeBuilder<T>& ColliderFields(TypeBuilder<T>&& b) {
    // &Collider::isTrigger is a pointer to a member of Collider; the cast makes it one of T, the
    // type this builder is for. The result refers to the caller's rvalue, so chain on it within
    // the same statement.
    return b.Field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger))
        .Field("center", static_cast<Vector3 T::*>(&Collider::center))
        .Field("material", static_cast<std::shared_ptr<PhysicMaterial> T::*>(&Collider::material));
}

}  // namespace

void RegisterPhysicsComponents() {
    auto& r = ComponentRegistry::Get();
    r.Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("constraints", &Rigidbody::constraints);
    ColliderFields(r.Register<BoxCollider>("BoxCollider")).Field("size", &BoxCollider::size);
    ColliderFields(r.Register<SphereCollider>("SphereCollider")).Field("radius", &SphereCollider::radius);
    ColliderFields(r.Register<CapsuleCollider>("CapsuleCollider"))
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

}  // namespace platform
