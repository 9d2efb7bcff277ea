#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/AsyncOperation.h"

namespace platform {

class EngineSystem;
class Scene;

/// A scene of the build's scene list.
struct SceneInfo {
    std::string name;
    std::string path;  // file, relative to the scene folder
};

/// Loads scenes in single mode: the loaded scenes are replaced, objects kept by
/// DontDestroyOnLoad survive. Loads asked for during a frame happen at its end;
/// bad scene data is logged (file and object named) and the current scene stays.
class SceneManager {
public:
    /// The system of the Scenes slot: advances asynchronous loads after
    /// LateUpdate and reports unloaded scenes to the sceneUnloaded callbacks.
    static std::unique_ptr<EngineSystem> MakeLoadSystem();
    /// The scene list: build index = position. `folder` holds the files.
    static void SetSceneList(std::vector<SceneInfo> scenes, std::string folder);
    /// Reads `folder/scenes.json`: {"scenes": [{"name": .., "path": ..}, ...]}.
    static bool LoadSceneList(const std::string& folder, std::string* error = nullptr);
    static int sceneCountInBuildSettings();
    static const SceneInfo* GetSceneInfo(int buildIndex);
    static int GetBuildIndex(std::string_view name);  // -1 when not listed

    /// Returns false (and logs) for a scene that is not listed.
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    /// Progress runs to 0.9 while loading and holds there until
    /// `allowSceneActivation`; then the scene replaces the loaded ones at the end
    /// of a frame and the operation is done. A failed load is done and failed.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    /// Loads a scene whose data comes from elsewhere (a resource package).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name, nlohmann::json data);

    static Scene* GetActiveScene();
    static int sceneCount();

    /// Listeners: after a scene's objects are awake; after a scene is unloaded.
    static int AddSceneLoaded(std::function<void(Scene&)> f);
    static int AddSceneUnloaded(std::function<void(Scene&)> f);
    static void RemoveListener(int id);
};

}  // namespace platform
