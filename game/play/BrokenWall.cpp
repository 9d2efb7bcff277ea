/*
 * Turns a player contact into an animator bool that goes on at once and off again through a
 * delayed routine hosted by the wall.
 */
#include "game/play/BrokenWall.h"

#include <string>

#include "game/play/GimmickTexts.h"
#include "game/play/PlayTexts.h"
#include "game/state/ExtendFun.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/Collision.h"

namespace game {

void BrokenWall::OnCollisionEnter(const platform::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(PlayTexts::kPlayerTag)) return;
    // Tested before anything is scheduled, so a wall without an animator starts no routine.
    if (!animator) {
        platform::Log::Warningf("BrokenWall on '{}' has no animator: the hit changes nothing", gameObject()->name());
        return;
    }
    animator->SetBool(GimmickTexts::kBreakParam, true);
    // The routine belongs to the wall: a reload before the reset drops it.
    ExtendFun::DelayDoSecond(this, kResetDelay, [anim = animator] {
        // The animator may be gone after the delay, so its handle is tested again.
        if (anim) anim->SetBool(GimmickTexts::kBreakParam, false);
    });
}

void BrokenWall::Register() {
    platform::ComponentRegistry::Get().Register<BrokenWall>("BrokenWall").Field("animator", &BrokenWall::animator);
}

}  // namespace game
