/*
 * Setters write input flags on the shared GameManager. Update reads them into moveInput and
 * perhaps a jump, and FixedUpdate turns moveInput into motion on the physics step. Because input
 * comes before the ground check within a frame, a jump is judged by the canJump left by the
 * previous check. Trigger contacts end the level: both paths hide the character, then a trap shows
 * the result screen, while a goal shrinks away before the level advances. A missing manager,
 * configuration, body or animator makes the dependent step drop out.
 */
#include "game/play/Player.h"

#include "game/play/GameManager.h"
#include "game/play/LevelProgress.h"
#include "game/play/LevelServices.h"
#include "game/play/PlayTexts.h"
#include "game/screens/UI.h"
#include "game/state/Matter.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace game {

using platform::Vector3;

// Can return null, so its callers test the result before touching a flag.
GameManager* Player::Manager() { return LevelServices::Manager(); }

void Player::A() { if (auto* gm = Manager()) gm->A = true; }
void Player::A1() { if (auto* gm = Manager()) gm->A = false; }
void Player::D() { if (auto* gm = Manager()) gm->D = true; }
void Player::D1() { if (auto* gm = Manager()) gm->D = false; }
// Unlike the walking flags, J is also cleared by HandleInput once it has caused a jump, so holding
// the control does not repeat it. Set in mid-air, it waits for the next permitted jump unless J1
// clears it first.
void Player::J() { if (auto* gm = Manager()) gm->J = true; }
void Player::J1() { if (auto* gm = Manager()) gm->J = false; }

void Player::IphoneJump() {
    if (canJump) Jump();
}

void Player::JJJJ() {
    if (rb) rb->AddForce(Vector3::up() * 300.0f, platform::ForceMode::Force);
}

void Player::Start() {
    // Replaces whatever scene data put in rb.
    rb = GetComponent<platform::Rigidbody>();
    if (!rb) platform::Log::Errorf("Player '{}' has no Rigidbody: it cannot move or jump", gameObject()->name());
    // HandleInput runs before the first ground check, so without this a jump in the first frame
    // would be refused.
    canJump = true;
}

void Player::Update() {
    // Input must come first: the walking animation reads the moveInput set here.
    HandleInput();
    UpdateAnimation();
    CheckGroundStatus();
}

void Player::FixedUpdate() { HandleMovement(); }

void Player::HandleInput() {
    // Starting from zero makes the character stand still when no flag is set or no manager exists.
    moveInput = 0;
    GameManager* gm = Manager();
    if (!gm) return;
    // With both directions held, left wins: moveInput is -1, not 0.
    if (gm->A) moveInput = -1;
    else if (gm->D) moveInput = 1;
    if (gm->J && canJump) {
        Jump();
        gm->J = false;
    }
}

void Player::Jump() {
    if (const Matter* m = LevelServices::Config()) LevelServices::PlayClip(m->JumpAudioName);
    if (rb) {
        Vector3 v = rb->velocity();
        // Dropping the vertical speed gives equal jumps whether the body was rising or falling.
        // With mass 1 and jumpForce 10, a body falling at 3 leaves at 10 instead of 7; sideways
        // speed is kept.
        v.y = 0;
        rb->set_velocity(v);
        rb->AddForce(Vector3::up() * jumpForce, platform::ForceMode::Impulse);
    }
    if (animator) animator->SetTrigger(PlayTexts::kJumpName);
    canJump = false;
}

void Player::UpdateAnimation() {
    if (animator) animator->SetBool(PlayTexts::kWalkParam, moveInput != 0);
}

void Player::CheckGroundStatus() {
    // The lift keeps the ray from starting in the floor when the feet touch it. It also shortens
    // the reach: with groundDistance 0.4 the ray ends 0.3 below the position.
    const Vector3 origin = transform()->position() + Vector3::up() * 0.1f;
    platform::RaycastHit hit;
    // The ray starts inside the character's own collider: never count that as
    // ground. Nor a trigger: a trap's top or a goal is not a floor to jump from.
    const platform::Component* self = rb ? static_cast<const platform::Component*>(rb) : this;
    const bool grounded =
        platform::Physics::Raycast(origin, Vector3::down(), hit, groundDistance, platform::Physics::DefaultRaycastLayers,
                                   self, platform::QueryTriggerInteraction::Ignore);
    if (grounded) {
        wasGrounded = true;
        canJump = true;
        IsGG = true;
        platform::Log::Debug(PlayTexts::kGroundHitLog);
    } else {
        // One more check's grace after leaving the ground, then no jump.
        canJump = wasGrounded;
        // This miss uses up the grace: a hit followed by two misses gives canJump true, true,
        // false.
        wasGrounded = false;
        IsGG = false;
        platform::Log::Debug(PlayTexts::kGroundMissLog);
    }
    if (!IsGG || !animator) return;
    const auto state = animator->GetCurrentAnimatorStateInfo(0);
    // Only the two airborne states are cut, so a grounded character that is walking or idle keeps
    // its animation.
    if (state.IsName(PlayTexts::kJumpName) || state.IsName(PlayTexts::kAirState))
        animator->CrossFade(PlayTexts::kGroundState, 0.001f);
    else
        platform::Log::Debug(PlayTexts::kNoLandingCutLog);
}

void Player::HandleMovement() {
    if (SwitchMove) {
        transform()->Translate(Vector3::right() * (moveSpeed * moveInput), platform::Transform::Space::Self);
    } else if (rb) {
        // Keeping the body's own y speed lets gravity and jumps carry on; with no input the x
        // speed becomes 0 at once.
        rb->set_velocity(Vector3(moveSpeed * moveInput, rb->velocity().y, 0));
    }
    // Without input the last facing is kept.
    if (moveInput != 0 && SubObject)
        SubObject->set_localRotation(moveInput < 0 ? platform::Quaternion::Euler(Vector3(0, 180, 0))
                                                   : platform::Quaternion::identity());
}

void Player::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject()->CompareTag(PlayTexts::kTrapTag)) EnterTrap();
    if (other.gameObject()->CompareTag(PlayTexts::kGoalTag)) EnterGoal(other);
}

// ReplayPlayer recognises a trap by the inactive character together with the active result screen,
// so both effects matter.
void Player::EnterTrap() {
    const Matter* m = LevelServices::Config();
    platform::GameObject* effect = nullptr;
    if (m) {
        if (platform::GameObject* tpl = LevelServices::Template(m->DeathEffName)) effect = platform::Instantiate(tpl);
        LevelServices::PlayClip(m->HitAudioName);
    }
    if (effect) effect->transform()->set_position(transform()->position());
    // Done before the manager is looked up, so the character disappears even when there is no
    // manager to show a result.
    gameObject()->SetActive(false);
    GameManager* gm = Manager();
    if (!gm) return;
    gm->IsVictor = false;
    if (gm->gameOverUI) gm->gameOverUI->ShowUI(gm->IsVictor);
}

void Player::EnterGoal(platform::Collider& goal) {
    if (const Matter* m = LevelServices::Config()) LevelServices::PlayClip(m->EnterAudioName);
    // Hidden before the one-second shrink starts, so the character cannot walk on while the level
    // is ending.
    gameObject()->SetActive(false);
    // The shrink is tied to the goal: a reload during it kills it, so a level
    // never advances twice.
    platform::Tweens::Scale(goal.transform(), 0.0f, 1.0f).OnComplete([] { LevelProgress::AdvanceAndReload(); });
}

void Player::Register() {
    // The strings are the names data uses for these members, so changing one breaks data that
    // still has the old spelling. The private jump state is left out.
    platform::ComponentRegistry::Get()
        .Register<Player>("Player")
        .Field("moveSpeed", &Player::moveSpeed)
        .Field("jumpForce", &Player::jumpForce)
        .Field("groundDistance", &Player::groundDistance)
        .Field("SwitchMove", &Player::SwitchMove)
        .Field("rb", &Player::rb)
        .Field("animator", &Player::animator)
        .Field("SubObject", &Player::SubObject)
        .Field("IsGG", &Player::IsGG)
        .Field("groundCheckDistance", &Player::groundCheckDistance)
        .Field("wallCheckDistance", &Player::wallCheckDistance)
        .Field("Trna1", &Player::Trna1)
        .Field("Trna2", &Player::Trna2)
        .Field("Trna3", &Player::Trna3)
        .Field("Trna4", &Player::Trna4)
        .Field("Trna5", &Player::Trna5)
        .Field("Trna6", &Player::Trna6)
        .Field("Trna7", &Player::Trna7)
        .Field("Trna8", &Player::Trna8)
        .Field("Trna9", &Player::Trna9)
        .Field("groundLayer", &Player::groundLayer)
        .Field("wallLayer", &Player::wallLayer)
        .Method("A", &Player::A)
        .Method("A1", &Player::A1)
        .Method("D", &Player::D)
        .Method("D1", &Player::D1)
        .Method("J", &Player::J)
        .Method("J1", &Player::J1)
        .Method("IphoneJump", &Player::IphoneJump)
        .Method("JJJJ", &Player::JJJJ);
}

}  // namespace game
