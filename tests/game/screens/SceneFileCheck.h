#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/screens/RegisterScreens.h"
#include "game/state/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneData.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UIComponents.h"

namespace screentest {

/// Builds one of the game's scene files (data/scenes/<name>.json) into a scene
/// that is not live: every type, field and reference is checked, nothing runs.
inline std::unique_ptr<platform::Scene> BuildGameScene(const std::string& name, std::string* error) {
    platform::RegisterUIComponents();
    platform::RegisterRenderComponents();
    platform::AudioSource::Register();
    game::AudioManager::Register();
    game::RegisterScreens();
    const std::string path = std::string(TL_SOURCE_DIR) + "/data/scenes/" + name + ".json";
    nlohmann::json doc;
    if (!platform::SceneData::ReadJsonFile(path, &doc, error)) return nullptr;
    auto scene = std::make_unique<platform::Scene>(name, path, -1, false);
    if (!platform::SceneData::Build(doc, path, *scene, nullptr, error)) return nullptr;
    return scene;
}

/// The first component of type T in `scene`.
template <typename T> T* FindIn(const platform::Scene& scene) {
    for (const auto& go : scene.objects())
        if (T* c = go->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace screentest
