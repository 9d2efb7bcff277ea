/*
 * Fires a scene event on the first Update and ignores later ones.
 */
#include "game/screens/StartCalls.h"

#include "platform/engine/ComponentRegistry.h"

namespace game {

void StartCalls::Update() {
    if (called_) return;
    // Set before the calls, so a nested Update cannot fire them twice.
    called_ = true;
    onStart.Invoke();
}

void StartCalls::Register() {
    platform::ComponentRegistry::Get().Register<StartCalls>("StartCalls").Field("onStart", &StartCalls::onStart);
}

}  // namespace game
