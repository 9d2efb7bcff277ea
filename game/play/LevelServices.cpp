/*
 * Gives level play one route to the game state and the resource package. The getters read the
 * GameSet instance afresh on each call, while sounds and templates are loaded synchronously by
 * name, with an empty name ignored quietly and a failed load logged.
 */
#include "game/play/LevelServices.h"

#include "game/play/GameManager.h"
#include "game/state/GameSet.h"
#include "game/state/ResourceManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace game {

GameManager* LevelServices::Manager() { return GameSet::instance().gameManager.get(); }

// Address of a member of the instance, so unlike the two pointers beside it this is not null.
UserData* LevelServices::Record() { return &GameSet::instance().userData; }

const Matter* LevelServices::Config() { return GameSet::instance().matter.get(); }

void LevelServices::PlayClip(const std::string& clipName) {
    if (clipName.empty()) return;
    auto clip = ResourceManager::Instance()->LoadResSync<platform::AudioClip>(clipName);
    if (!clip) {
        platform::Log::Warningf("no sound '{}' in the resource package", clipName);
        return;
    }
    GameSet::instance().PlayAudio(std::move(clip));
}

platform::GameObject* LevelServices::Template(const std::string& name) {
    if (name.empty()) return nullptr;
    platform::GameObject* root = ResourceManager::Instance()->LoadPrefabSync<platform::GameObject>(name);
    if (!root) platform::Log::Errorf("no template '{}' in the resource package", name);
    return root;
}

}  // namespace game
