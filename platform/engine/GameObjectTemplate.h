#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Object.h"

namespace platform {

class GameObject;
class Scene;

/// An object tree kept as an asset (a template, or prefab): its objects get no
/// lifecycle calls; Instantiate makes live copies.
class GameObjectTemplate : public Object {
public:
    ~GameObjectTemplate() override;
    GameObject* root() const { return root_; }

    /// Reads a template file's data (one root object). Null with `error` set
    /// (naming `file` and the object) when the data is bad.
    static std::shared_ptr<GameObjectTemplate> FromJson(const nlohmann::json& doc, const std::string& file, std::string* error);
    static std::shared_ptr<GameObjectTemplate> FromFile(const std::string& path, std::string* error);

private:
    GameObjectTemplate();
    std::unique_ptr<Scene> store_;
    GameObject* root_ = nullptr;
};

}  // namespace platform
