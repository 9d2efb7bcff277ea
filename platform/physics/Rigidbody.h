#pragma once
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"

namespace platform {

/// Puts its object under the physics simulation, together with the colliders on
/// it and its children. The body exists while the component is enabled and its
/// object live and active. After each physics step the body's position and
/// rotation are written to the Transform; a Transform moved by code between steps
/// moves the body (a teleport for dynamic bodies, a sweep for kinematic ones).
/// Fields may be changed at any time; the next physics step picks them up.
class Rigidbody : public Component {
public:
    /// Kilograms; values at or below 0 count as 1e-7.
    float mass = 1;
    /// Linear slowing per second: each step multiplies velocity by 1 / (1 + drag * step).
    float drag = 0;
    /// The same for angular velocity.
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// Moved only by code (Transform, MovePosition/MoveRotation); pushes dynamic
    /// bodies, is pushed by nothing, ignores forces and gravity.
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    /// World-space metres per second as of the last step, plus changes set since.
    Vector3 velocity() const { return velocity_; }
    /// Takes effect at once for reads; frozen axes stay 0 at the next step.
    void set_velocity(const Vector3& v) { velocity_ = v; }
    /// World-space radians per second.
    Vector3 angularVelocity() const { return angularVelocity_; }
    void set_angularVelocity(const Vector3& w) { angularVelocity_ = w; }

    /// The body's pose: the Transform's world position and rotation.
    Vector3 position() const;
    Quaternion rotation() const;

    /// Queued for the next physics step (see ForceMode). Ignored on kinematic bodies.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce({x, y, z}, mode); }
    /// World-space torque, read like AddForce (Force/Impulse scale by the inverse inertia).
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    /// Moves the body to `position` in the next step: kinematic bodies sweep there
    /// (pushing what is in the way), dynamic ones are placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    /// True while the body is part of the simulation (live, active and enabled).
    bool inSimulation() const { return registered_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnDetach() override;

private:
    friend class PhysicsSystem;
    Vector3 velocity_;
    Vector3 angularVelocity_;
    // Queued by AddForce/AddTorque, applied and cleared by the next step.
    Vector3 pendingAccel_;          // velocity change per second of step
    Vector3 pendingDv_;             // velocity change
    Vector3 pendingTorque_;         // through the inverse inertia, per second of step
    Vector3 pendingAngularImpulse_; // through the inverse inertia
    Vector3 pendingAngularAccel_;   // angular velocity change per second of step
    Vector3 pendingAngularDv_;      // angular velocity change
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    bool registered_ = false;
};

/// Data: constraints are a whole number of flags or a list of flag names,
/// e.g. ["FreezeRotation", "FreezePositionZ"].
template <> struct FieldTraits<RigidbodyConstraints> {
    static bool Read(RigidbodyConstraints& v, const nlohmann::json& j, LoadContext& ctx);
    static void Copy(RigidbodyConstraints& d, const RigidbodyConstraints& s, const CopyContext&) { d = s; }
};

}  // namespace platform
