#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace platform {
class Rigidbody;
}

namespace game {

/// A physics mover driven by the engine's named input: each physics step the
/// horizontal axis pushes its body along world X (uncapped); touching a
/// near-vertical surface tagged as a wall makes it stick (gravity off, rotation
/// frozen); the jump button, while it sticks, makes it jump straight up. It lets
/// go when a wall contact ends. It jumps at most once in its life: nothing
/// clears `hasJumped`.
class WallWalkerAndJumper : public platform::Component {
public:
    /// Velocity change along world X per physics step per unit of axis input.
    float walkSpeed = 5;
    /// Upward velocity change of the jump.
    float jumpForce = 10;
    /// Taken from this object when it starts.
    platform::Handle<platform::Rigidbody> body;
    bool isOnWall = false;
    bool hasJumped = false;

    /// Contact normals whose Y lies strictly inside (-kWallNormalY, kWallNormalY) count as walls.
    static constexpr float kWallNormalY = 0.1f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const platform::Collision& collision) override;
    void OnCollisionStay(const platform::Collision& collision) override;
    void OnCollisionExit(const platform::Collision& collision) override;

    static void Register();

private:
    void Jump();
    void WallTest(const platform::Collision& collision);
};

}  // namespace game
