/*
 * Runs an optional callback from Call and registers the component's members under the names that
 * scene bindings use.
 */
#include "game/state/aniState.h"

#include "platform/engine/ComponentRegistry.h"

namespace game {

void aniState::Call() {
    if (AniCall) AniCall();
}

void aniState::Register() {
    platform::ComponentRegistry::Get()
        .Register<aniState>("aniState")
        .Field("ani", &aniState::ani)
        .Field("anitor", &aniState::anitor)
        .Method("Call", &aniState::Call);
}

}  // namespace game
