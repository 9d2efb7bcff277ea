#include "game/screens/ButtonSound.h"

#include "game/state/GameSet.h"
#include "game/state/Matter.h"
#include "game/state/ResourceManager.h"
#include "platform/audio/AudioClip.h"

namespace game {

void ButtonSound::Play() {
    GameSet& gs = GameSet::instance();
    if (!gs.matter) return;  // no configuration asset: no name to play
    gs.PlayAudio(ResourceManager::Instance()->LoadResSync<platform::AudioClip>(gs.matter->BtnAudioName));
}

}  // namespace game
