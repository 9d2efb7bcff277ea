/*
 * Collects what callers ask of a body between simulation steps and keeps the body's membership in
 * the physics world in line with its component's state. Forces, torques and move targets are only
 * stored in members here; no call moves the Transform, so position() and rotation() still return
 * the old pose right after one. Enabling adds the body to PhysicsSystem, while disabling or
 * detaching removes it. The last function loads the freeze flags from JSON.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // A kinematic body drops the force outright; it isn't kept for a later switch to dynamic.
    if (isKinematic) return;
    // The floor keeps the divisions below finite for a zero or negative mass. With mass 2, a Force
    // of 10 adds 5 to the acceleration sum.
    float m = std::max(mass, 1e-7f);
    switch (mode) {
        case ForceMode::Force: pendingAccel_ += force / m; break;
        case ForceMode::Acceleration: pendingAccel_ += force; break;
        case ForceMode::Impulse: pendingDv_ += force / m; break;
        case ForceMode::VelocityChange: pendingDv_ += force; break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic) return;
    // Unlike AddForce, nothing is divided here: torque and angular impulse keep their own sums,
    // apart from the modes that ignore inertia.
    switch (mode) {
        case ForceMode::Force: pendingTorque_ += torque; break;
        case ForceMode::Acceleration: pendingAngularAccel_ += torque; break;
        case ForceMode::Impulse: pendingAngularImpulse_ += torque; break;
        case ForceMode::VelocityChange: pendingAngularDv_ += torque; break;
    }
}

void Rigidbody::MovePosition(const Vector3& p) {
    // A later call replaces the target rather than adding to it. The flag marks a request, since
    // any position, the origin included, is a valid target.
    movePosition_ = p;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    moveRotation_ = q.normalized();
    hasMoveRotation_ = true;
}

void Rigidbody::OnEnable() {
    if (gameObject()->isLive()) PhysicsSystem::Get().Add(this);
}

void Rigidbody::OnDisable() {
    // Find() rather than Get(), because the Physics slot may already be empty.
    if (auto* p = PhysicsSystem::Find()) p->Remove(this);
}

void Rigidbody::OnDetach() {
    if (auto* p = PhysicsSystem::Find(); p && registered_) p->Remove(this);
}

bool FieldTraits<RigidbodyConstraints>::Read(RigidbodyConstraints& v, const nlohmann::json& j, LoadContext& ctx) {
    using R = RigidbodyConstraints;
    static const std::pair<const char*, R> names[] = {
        {"None", R::None},
        {"FreezePositionX", R::FreezePositionX},
        {"FreezePositionY", R::FreezePositionY},
        {"FreezePositionZ", R::FreezePositionZ},
        {"FreezeRotationX", R::FreezeRotationX},
        {"FreezeRotationY", R::FreezeRotationY},
        {"FreezeRotationZ", R::FreezeRotationZ},
        {"FreezePosition", R::FreezePosition},
        {"FreezeRotation", R::FreezeRotation},
        {"FreezeAll", R::FreezeAll},
    };
    if (j.is_number_integer()) {
        long long n = j.get<long long>();
        // Tested at full width before the cast, so stray high bits are rejected instead of being
        // cut off.
        if (n < 0 || (n & ~static_cast<long long>(R::FreezeAll)) != 0)
            return ctx.Error("constraints: not a combination of freeze flags"), false;
        v = static_cast<R>(n);
        return true;
    }
    if (!j.is_array()) return ctx.Error("constraints: expected a list of flag names or a whole number"), false;
    // Built apart from v, which stays unchanged if a later item fails. An empty list gives None.
    R out = R::None;
    for (const auto& item : j) {
        if (!item.is_string()) return ctx.Error("constraints: expected flag names"), false;
        const std::string s = item.get<std::string>();
        auto it = std::find_if(std::begin(names), std::end(names), [&](auto& p) { return s == p.first; });
        if (it == std::end(names)) return ctx.Error("constraints: unknown flag '" + s + "'"), false;
        out |= it->second;
    }
    v = out;
    return true;
}

}  // namespace platform
