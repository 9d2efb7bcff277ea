/*
 * Adds Portal to the component registry by name, with no fields to set.
 */
#include "game/play/Portal.h"

#include "platform/engine/ComponentRegistry.h"

namespace game {

void Portal::Register() { platform::ComponentRegistry::Get().Register<Portal>("Portal"); }

}  // namespace game
