/*
 * A character contact starts a short move of the pad, and the end of that move triggers the push.
 * isPressed blocks further presses until the contact ends, and the moves are gathered in one set
 * so they can be stopped with the pad.
 */
#include "game/play/Spring.h"

#include "game/play/GameManager.h"
#include "game/play/LevelServices.h"
#include "game/play/PlayTexts.h"
#include "game/play/Player.h"
#include "platform/core/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {

bool IsCharacter(const platform::Collision& c) {
    return c.gameObject && c.gameObject->CompareTag(PlayTexts::kPlayerTag);
}

}  // namespace

void Spring::OnCollisionEnter(const platform::Collision& collision) {
    if (!IsCharacter(collision) || isPressed) return;
    // The callback runs later, so it holds a handle it can test instead of a bare this.
    platform::Handle<Spring> self(this);
    tweens.Add(platform::Tweens::LocalMoveY(transform(), kPressedHeight, kMoveSeconds)).OnComplete([self] {
        if (self) self->Push();
    });
    isPressed = true;
}

void Spring::Push() {
    // The level's character, not whatever touched the pad.
    GameManager* gm = LevelServices::Manager();
    platform::Rigidbody* body = gm && gm->player ? gm->player->rb : nullptr;
    if (!body) {
        platform::Log::Warningf("Spring on '{}': no character body to push", gameObject()->name());
        return;
    }
    // The pad's own up axis is used, so a tilted pad pushes at its tilt. With mass 1 and a 0.02 s
    // step, 800 adds a speed of 16.
    body->AddForce(transform()->up() * Forece, platform::ForceMode::Force);
}

void Spring::OnCollisionExit(const platform::Collision& collision) {
    // Another object leaving must not release a pad the character is still on.
    if (!IsCharacter(collision)) return;
    tweens.Add(platform::Tweens::LocalMoveY(transform(), kRestHeight, kMoveSeconds));
    isPressed = false;
}

void Spring::OnDestroy() { tweens.KillAll(); }

void Spring::Register() {
    platform::ComponentRegistry::Get().Register<Spring>("Spring").Field("Forece", &Spring::Forece);
}

}  // namespace game
