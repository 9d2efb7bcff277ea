#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class Component;
class GameObject;
class GameObjectTemplate;
class Scene;
class Transform;
struct Quaternion;
struct Vector3;

/// Scene and template files: JSON of objects with their components and fields.
///
///   { "objects": [ { "name": "Player", "id": "player", "tag": "Player", "layer": 0,
///                    "active": true, "position": [0,1,0], "rotation": [0,90,0], "scale": [1,1,1],
///                    "components": [ { "type": "Rigidbody", "mass": 1 } ],
///                    "children": [ ... ] },
///                  { "template": "Coin", "name": "Coin 2", "position": [3,1,0] } ] }
///
/// Fields are the registered public fields of each component type; references
/// name another object's "id": {"ref": "player"} (with "component": "Type" to
/// pick one); assets are named by address. Unknown types or fields, wrong value
/// kinds, duplicate or dangling ids are errors naming the file and the object.
class SceneData {
public:
    /// Builds the document's objects into `store` (a scene that is not live, so
    /// no lifecycle runs). On error nothing is left in `store` and false returns.
    static bool Build(const nlohmann::json& doc, const std::string& file, Scene& store, std::vector<GameObject*>* roots,
                      std::string* error);
    /// Moves every object of `from` into the live scene `to` and places the roots
    /// (Awake, OnEnable).
    static void Transfer(Scene& from, Scene& to);
    /// Reads a JSON file; errors name the file (missing, unreadable, malformed).
    static bool ReadJsonFile(const std::string& path, nlohmann::json* out, std::string* error);
    /// ReadJsonFile for data read again and again: the file is read every time,
    /// parsed only when its bytes differ from the last parse (ParsedJsonCache).
    /// Null with `error` set as ReadJsonFile sets it.
    static std::shared_ptr<const nlohmann::json> ReadJsonFileShared(const std::string& path, std::string* error);
};

/// Deep copy of `original` and its subtree with every registered component and
/// field; references into the copied tree point at the copies. The copy goes
/// under `parent` (or into the active scene) and gets its lifecycle calls.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
/// Copies the template's root; null for a null template.
GameObject* Instantiate(const GameObjectTemplate* tpl, Transform* parent = nullptr, bool worldPositionStays = false);

/// Copies the component's object and returns the matching component of the copy.
template <typename T> T* Instantiate(const T* component, Transform* parent = nullptr, bool worldPositionStays = false);

namespace detail {
Component* InstantiateComponent(const Component* c, Transform* parent, bool worldPositionStays);
}

template <typename T> T* Instantiate(const T* component, Transform* parent, bool worldPositionStays) {
    return static_cast<T*>(detail::InstantiateComponent(component, parent, worldPositionStays));
}

}  // namespace platform
