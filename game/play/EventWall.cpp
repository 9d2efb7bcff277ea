/*
 * Switches on an animator when a collider enters the trigger, using the one set in the scene or
 * else the one Awake finds on the same object.
 */
#include "game/play/EventWall.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/engine/ComponentRegistry.h"

namespace game {

void EventWall::Awake() {
    if (!ani) ani = GetComponent<platform::Animator>();
}

void EventWall::OnTriggerEnter(platform::Collider&) {
    // Awake's lookup can come up empty too, so the check is repeated on entry.
    if (!ani) {
        platform::Log::Warningf("EventWall on '{}' has no animator: the entry changes nothing", gameObject()->name());
        return;
    }
    ani->set_enabled(true);
}

void EventWall::Register() {
    platform::ComponentRegistry::Get().Register<EventWall>("EventWall").Field("ani", &EventWall::ani);
}

}  // namespace game
