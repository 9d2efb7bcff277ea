#pragma once

namespace platform {

/// Registers Rigidbody, BoxCollider, SphereCollider and CapsuleCollider with the
/// component registry, so scene and template data can make them and set their
/// fields by name, and installs the PhysicsSystem into the frame loop. Safe to
/// call more than once.
void RegisterPhysicsComponents();

}  // namespace platform
