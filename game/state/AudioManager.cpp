/*
 * Plays one-shot sounds for the game and adds a vibration to button clips. Awake must run before
 * GameSet can reach this player; PlayAudio then reads the sound switch from the record on every
 * call.
 */
#include "game/state/AudioManager.h"

#include "game/state/GameSet.h"
#include "game/state/ResourceManager.h"
#include "platform/core/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace game {

void AudioManager::Awake() {
    platform::DontDestroyOnLoad(gameObject());
    GameSet::instance().audioManager = this;
}

void AudioManager::PlayAudio(std::shared_ptr<platform::AudioClip> clip) {
    GameSet& gs = GameSet::instance();
    if (gs.userData.setData.soundOn) {
        if (platform::AudioSource* s = source.get()) s->PlayOneShot(clip, 1.0f);
        else platform::Log::Warningf("AudioManager on '{}': no audio source to play on", gameObject()->name());
    }
    // Not tied to the sound switch: a button clip still asks for vibration while sound is off. The
    // null check also keeps a null clip from matching a failed load below.
    if (!clip || !gs.matter) return;
    ResourceManager* rm = ResourceManager::Instance();
    if (clip == rm->LoadResSync<platform::AudioClip>(gs.matter->BtnAudioName) ||
        clip == rm->LoadResSync<platform::AudioClip>(gs.matter->CloseBtnName))
        gs.Shake(AllShake::btn);
}

void AudioManager::Register() {
    platform::ComponentRegistry::Get().Register<AudioManager>("AudioManager").Field("source", &AudioManager::source);
}

}  // namespace game
