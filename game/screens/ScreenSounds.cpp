/*
 * Turns a clip name from the configuration asset into a played sound; the name is read again on
 * each call.
 */
#include "game/screens/ScreenSounds.h"

#include <memory>
#include <string>

#include "game/state/GameSet.h"
#include "game/state/Matter.h"
#include "game/state/ResourceManager.h"
#include "platform/audio/AudioClip.h"

namespace game {
namespace {

// Takes a pointer to a Matter member rather than a string, so the name is read only once matter is
// known to exist.
void PlayNamed(const std::string Matter::*field) {
    GameSet& gs = GameSet::instance();
    if (!gs.matter) return;  // no configuration asset: no names to play
    auto clip = ResourceManager::Instance()->LoadResSync<platform::AudioClip>((*gs.matter).*field);
    gs.PlayAudio(std::move(clip));
}

}  // namespace

void ScreenSounds::PlayCloseButton() { PlayNamed(&Matter::CloseBtnName); }
void ScreenSounds::PlayToast() { PlayNamed(&Matter::ToastAudioName); }

}  // namespace game
