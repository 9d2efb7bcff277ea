#pragma once
#include "platform/engine/Component.h"
#include "platform/physics/LayerMask.h"

namespace platform {
class Animator;
class Collider;
class Rigidbody;
class Transform;
}  // namespace platform

namespace game {

class GameManager;

/// The character: turns the running level's input flags into walking and
/// jumping, checks the ground under its feet each frame, moves each physics
/// step, and ends the level when it enters the goal or a trap.
///
/// Frame order: input (and jump), walking animation, ground check. A jump is
/// allowed on ground, for one more ground check after leaving it, and again
/// while the ground ray still reaches the ground after a jump.
class Player : public platform::Component {
public:
    /// Velocity mode: units per second; translate mode: units per physics step.
    float moveSpeed = 5;
    /// Upward impulse of a jump.
    float jumpForce = 10;
    /// Length of the ground ray, cast from 0.1 above the position straight down.
    float groundDistance = 0.4f;
    /// True: move the object itself along its right axis; false: drive the body's velocity.
    bool SwitchMove = false;
    /// Taken from this object when the character starts.
    platform::Rigidbody* rb = nullptr;
    platform::Animator* animator = nullptr;
    /// The visible child, turned to face the walking direction.
    platform::Transform* SubObject = nullptr;
    /// Written by each ground check: the character stands on ground.
    bool IsGG = false;
    // Probe settings kept for the scene data; no behaviour reads them.
    float groundCheckDistance = 0.1f;
    float wallCheckDistance = 0.1f;
    platform::Transform* Trna1 = nullptr;
    platform::Transform* Trna2 = nullptr;
    platform::Transform* Trna3 = nullptr;
    platform::Transform* Trna4 = nullptr;
    platform::Transform* Trna5 = nullptr;
    platform::Transform* Trna6 = nullptr;
    platform::Transform* Trna7 = nullptr;
    platform::Transform* Trna8 = nullptr;
    platform::Transform* Trna9 = nullptr;
    platform::LayerMask groundLayer;
    platform::LayerMask wallLayer;

    // Flag setters for controls and animation events of the scenes.
    void A();
    void A1();
    void D();
    void D1();
    void J();
    void J1();
    /// Jumps when a jump is allowed now; leaves GameManager.J alone.
    void IphoneJump();
    /// A continuous upward force of 300 for one step; no checks, no state change.
    void JJJJ();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;

    /// Read-outs of the private jump state, for tests and tools.
    bool canJumpNow() const { return canJump; }
    bool wasGroundedBefore() const { return wasGrounded; }
    float currentMoveInput() const { return moveInput; }

    static void Register();

private:
    void HandleInput();
    void UpdateAnimation();
    void CheckGroundStatus();
    void HandleMovement();
    void Jump();
    void EnterTrap();
    void EnterGoal(platform::Collider& goal);
    static GameManager* Manager();

    float moveInput = 0;
    bool canJump = false;
    bool wasGrounded = true;
};

}  // namespace game
