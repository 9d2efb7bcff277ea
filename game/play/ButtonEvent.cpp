/*
 * Runs a button's press as a chain of delayed steps: contact, sinking tween, completion, then
 * possibly the map's clearing. Buttons share their progress through the Map27 found on the running
 * map, so whichever press brings the count high enough starts the clearing. The tweens are held in
 * one member, so they can be stopped together.
 */
#include "game/play/ButtonEvent.h"

#include "game/play/GameManager.h"
#include "game/play/LevelServices.h"
#include "game/play/Map.h"
#include "game/play/Map27.h"
#include "game/play/PlayTexts.h"
#include "game/play/Player.h"
#include "game/state/ExtendFun.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

namespace game {

void ButtonEvent::OnCollisionEnter(const platform::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(PlayTexts::kPlayerTag) || pressed) return;
    // Returns before the pressed flag is set, so a button without a Target stays unpressed and
    // warns again on the next contact.
    if (!Target) {
        platform::Log::Warningf("ButtonEvent on '{}' has no Target: the press is ignored", gameObject()->name());
        return;
    }
    // Set before the tween starts, so contacts made while the part is still sinking start no
    // second press.
    pressed = true;
    platform::Handle<ButtonEvent> self(this);
    tweens.Add(platform::Tweens::LocalMoveY(Target.get(), kPressedHeight, kPressSeconds)).OnComplete([self] {
        if (self) self->PressCompleted();
    });
}

Map27* ButtonEvent::FindRecord() const {
    GameManager* gm = LevelServices::Manager();
    Map* map = gm ? gm->map : nullptr;
    Map27* record = map ? map->GetComponent<Map27>() : nullptr;
    if (!record)
        platform::Log::Warningf("ButtonEvent on '{}': the running map has no Map27, the press is not counted",
                                gameObject()->name());
    return record;
}

void ButtonEvent::PressCompleted() {
    if (!special) {
        if (animator) animator->set_enabled(true);
        else platform::Log::Warningf("ButtonEvent on '{}' has no animator to enable", gameObject()->name());
    }
    Map27* record = FindRecord();
    // The animator is already enabled by now: a map without a Map27 loses only the push and the
    // count.
    if (!record) return;
    if (special && record->Nm <= 1) {
        // The count is read before this press raises it: the map's first two presses push.
        GameManager* gm = LevelServices::Manager();
        platform::Rigidbody* body = gm && gm->player ? gm->player->rb : nullptr;
        if (body) body->AddForce(platform::Vector3::up() * kPushForce, platform::ForceMode::Force);
        else platform::Log::Warning("ButtonEvent: no character body to push");
    }
    record->Nm += 1;
    // With Nm at 1, a special press still pushes and raises it to 2, ending here. The next one
    // finds 2, does not push, raises it to 3 and goes on to clear.
    if (record->Nm < kClearPresses) return;
    for (auto& t : record->AllTrans)
        if (t) tweens.Add(platform::Tweens::Scale(t.get(), 0.0f, kShrinkSeconds));
    // The delay of 0.8 s outlasts the 0.5 s shrink, so the clearance object moves after the
    // shrinking is over.
    ExtendFun::DelayDoSecond(this, kClearanceDelay, [self = platform::Handle<ButtonEvent>(this)] {
        if (self) self->MoveClearance();
    });
}

void ButtonEvent::MoveClearance() {
    // Looked up afresh, as the running map may have changed during the delay.
    Map27* record = FindRecord();
    if (!record) return;
    if (!record->Clearance) {
        platform::Log::Warningf("Map27 on '{}' has no Clearance to move", record->gameObject()->name());
        return;
    }
    tweens.Add(platform::Tweens::MoveY(record->Clearance.get(), Map27::kClearanceHeight, kClearanceSeconds));
}

void ButtonEvent::OnDestroy() { tweens.KillAll(); }

void ButtonEvent::Register() {
    platform::ComponentRegistry::Get()
        .Register<ButtonEvent>("ButtonEvent")
        .Field("Target", &ButtonEvent::Target)
        .Field("animator", &ButtonEvent::animator)
        .Field("special", &ButtonEvent::special);
}

}  // namespace game
