#pragma once

namespace platform {

/// Registers Rigidbody, BoxCollider, SphereCollider and CapsuleCollider with the
/// component registry, so scene and template data can make them and set their
/// fields by name. Safe to call more than once. The simulation itself is the
/// frame's Physics slot (PlatformSystems).
void RegisterPhysicsComponents();

}  // namespace platform
