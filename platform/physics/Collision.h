#pragma once
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/physics/ContactPoint.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// A solid contact as the receiving object sees it. Valid only during the call
/// it is passed to; keep Handles, not these pointers.
struct Collision {
    /// The other collider.
    Collider* collider = nullptr;
    /// The other collider's body; null for a static collider.
    Rigidbody* rigidbody = nullptr;
    /// The other body's object, else the other collider's object.
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    /// The other's velocity minus this one's, taken before the step in which the
    /// contact was found.
    Vector3 relativeVelocity;
    /// Empty on exit.
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    /// The contact at `index` (0 <= index < contactCount()).
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

}  // namespace platform
