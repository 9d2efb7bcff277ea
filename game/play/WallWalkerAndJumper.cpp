/*
 * Turns wall contacts and named input into velocity changes on one rigid body. Enter and stay
 * contacts go through the same test, which sets the stuck state, and the end of a contact undoes
 * it. The frame update reads the jump button, the physics step reads the axis. The flag isOnWall
 * links the collision calls to the jump.
 */
#include "game/play/WallWalkerAndJumper.h"

#include "game/play/GimmickTexts.h"
#include "game/play/PlayTexts.h"
#include "platform/core/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Input.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using platform::Vector3;

namespace {

bool IsWall(const platform::Collision& c) { return c.gameObject && c.gameObject->CompareTag(PlayTexts::kWallTag); }

}  // namespace

void WallWalkerAndJumper::Start() {
    body = GetComponent<platform::Rigidbody>();
    if (!body)
        platform::Log::Warningf("WallWalkerAndJumper on '{}' has no Rigidbody: it does nothing", gameObject()->name());
}

void WallWalkerAndJumper::Update() {
    // A press away from a wall is dropped, not remembered for the next contact.
    if (platform::Input::GetButtonDown(PlayTexts::kJumpName) && isOnWall && !hasJumped) Jump();
}

void WallWalkerAndJumper::Jump() {
    hasJumped = true;
    if (body) body->AddForce(Vector3(0, jumpForce, 0), platform::ForceMode::VelocityChange);
    // A stay contact reported before the body is clear can set this again; hasJumped is what stops
    // a second jump. Gravity comes back only in OnCollisionExit.
    isOnWall = false;
}

void WallWalkerAndJumper::FixedUpdate() {
    if (!body) return;
    float h = platform::Input::GetAxis(GimmickTexts::kHorizontalAxis);
    body->AddForce(Vector3(h * walkSpeed, 0, 0), platform::ForceMode::VelocityChange);
}

void WallWalkerAndJumper::OnCollisionEnter(const platform::Collision& collision) { WallTest(collision); }
void WallWalkerAndJumper::OnCollisionStay(const platform::Collision& collision) { WallTest(collision); }

void WallWalkerAndJumper::WallTest(const platform::Collision& collision) {
    // A contact reported without points has no normal to judge by.
    if (!body || !IsWall(collision) || collision.contacts.empty()) return;
    float y = collision.contacts.front().normal.y;
    // The negated range also rejects a NaN. With the limit 0.1, y = 0.05 sticks, while y = 0.1 or
    // a floor's y = 1 does not.
    if (!(y > -kWallNormalY && y < kWallNormalY)) return;
    body->constraints = platform::RigidbodyConstraints::FreezeRotation;
    body->useGravity = false;
    isOnWall = true;
}

void WallWalkerAndJumper::OnCollisionExit(const platform::Collision& collision) {
    if (!body || !IsWall(collision)) return;
    body->useGravity = true;
    // None drops every constraint, including those the body had before it stuck.
    body->constraints = platform::RigidbodyConstraints::None;
    isOnWall = false;
}

void WallWalkerAndJumper::Register() {
    platform::ComponentRegistry::Get()
        .Register<WallWalkerAndJumper>("WallWalkerAndJumper")
        .Field("walkSpeed", &WallWalkerAndJumper::walkSpeed)
        .Field("jumpForce", &WallWalkerAndJumper::jumpForce);
}

}  // namespace game
