/*
 * Registers a button component by name, with no fields to fill in.
 */
#include "game/play/Level25ButtonEvent.h"

#include "platform/engine/ComponentRegistry.h"

namespace game {

void Level25ButtonEvent::Register() {
    platform::ComponentRegistry::Get().Register<Level25ButtonEvent>("Level25ButtonEvent");
}

}  // namespace game
