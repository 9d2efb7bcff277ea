#pragma once
// Small scenes for the singleton tests: each scene file holds named objects
// with the given component types, written to a temporary scene folder.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/SceneManager.h"
#include "platform/net/TempDir.h"

namespace singletontest {

class TestScenes {
public:
    /// scenes: (scene name, [(object name, component type)]).
    using Objects = std::vector<std::pair<std::string, std::string>>;
    explicit TestScenes(const std::vector<std::pair<std::string, Objects>>& scenes) {
        std::vector<platform::SceneInfo> list;
        for (const auto& [scene, objects] : scenes) {
            nlohmann::json doc = {{"objects", nlohmann::json::array()}};
            for (const auto& [name, type] : objects)
                doc["objects"].push_back({{"name", name}, {"components", {{{"type", type}}}}});
            std::ofstream(dir / (scene + ".json")) << doc.dump();
            list.push_back({scene, scene + ".json"});
        }
        platform::SceneManager::SetSceneList(std::move(list), dir.Path().string());
    }
    /// Loads `scene` now (outside a frame).
    static void Load(const std::string& scene) { platform::SceneManager::LoadScene(scene); }

private:
    testing_support::TempDir dir;
};

}  // namespace singletontest
