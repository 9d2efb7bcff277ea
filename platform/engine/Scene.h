#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class GameObject;

/// A set of objects loaded together. Live scenes (loaded by the SceneManager,
/// and the kept-objects scene) give their objects lifecycle calls; a template
/// asset keeps its objects in a scene that is not live.
class Scene : public Object {
public:
    Scene(std::string name, std::string path, int buildIndex, bool live);
    ~Scene() override;

    int buildIndex() const { return buildIndex_; }
    const std::string& path() const { return path_; }
    bool isLoaded() const { return isLoaded_; }
    bool isLive() const { return live_; }
    int handle() const { return handle_; }
    /// The root objects, in order.
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const;
    /// All objects of the scene, roots and children, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    /// Moves objects between scenes (engine use: loads, copies, re-parenting).
    void Adopt(std::unique_ptr<GameObject> go);
    std::unique_ptr<GameObject> Release(GameObject* go);

private:
    friend class World;

    std::string path_;
    int buildIndex_;
    bool live_;
    bool isLoaded_ = false;
    int handle_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace platform
