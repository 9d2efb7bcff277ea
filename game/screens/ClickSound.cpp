/*
 * Forwards a scene button's call to the shared click sound, reached through the registered name
 * Play.
 */
#include "game/screens/ClickSound.h"

#include "game/screens/ButtonSound.h"
#include "platform/engine/ComponentRegistry.h"

namespace game {

void ClickSound::Play() { ButtonSound::Play(); }

void ClickSound::Register() { platform::ComponentRegistry::Get().Register<ClickSound>("ClickSound").Method("Play", &ClickSound::Play); }

}  // namespace game
