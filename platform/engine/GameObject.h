#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace platform {

class Component;
class Transform;
class Scene;

/// An object of a scene: a Transform plus any number of components. Owned by
/// its scene (or by a template asset, where it gets no lifecycle calls); code
/// holds raw pointers within a frame and Handle<GameObject> across frames.
class GameObject : public Object {
public:
    /// Makes a new, active root object in the active scene (or `scene`).
    static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void set_tag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void set_layer(int l) { layer_ = l; }
    /// Visibility bits for tools that list the hierarchy; the engine only keeps them.
    static constexpr int kHideInHierarchy = 1;
    int hideFlags() const { return hideFlags_; }
    void set_hideFlags(int flags) { hideFlags_ = flags; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Changes the own flag; OnEnable/OnDisable of the subtree run at once.
    void SetActive(bool active);

    template <typename T, typename... Args> T* AddComponent(Args&&... args);
    /// Adds an already-made component (for the component registry and copies).
    Component* AddComponent(std::unique_ptr<Component> c);
    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Objects of loaded scenes (and kept objects), in scene order.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <typename T> static T* FindObjectOfType(bool includeInactive = false);
    template <typename T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    /// True once Destroy was asked for (the object lives until the end of the frame).
    bool destroyQueued() const { return destroyQueued_; }
    /// True while the object is being torn down (OnDisable/OnDestroy running).
    bool destroyed() const { return destroyed_; }
    /// False for objects of a template asset, which get no lifecycle calls.
    bool isLive() const;

    AliveToken& aliveToken() { return alive_; }
    const AliveToken& aliveToken() const { return alive_; }

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    friend class Component;
    explicit GameObject(std::string name);
    static std::vector<GameObject*> AllLiveObjects();
    static std::vector<GameObject*> ChildObjects(const GameObject* go);
    static GameObject* ParentObject(const GameObject* go);
    template <typename T> static void CollectInChildren(const GameObject* go, bool includeInactive, std::vector<T*>& out, bool firstOnly);

    std::string tag_ = "Untagged";
    int layer_ = 0;
    int hideFlags_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when placed in a live scene
    bool destroyQueued_ = false;
    bool destroyed_ = false;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    AliveToken alive_;
};


template <typename T, typename... Args> T* GameObject::AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AddComponent(std::unique_ptr<Component>(std::move(c)));
    return raw;
}

template <typename T> T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
}

template <typename T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
}

template <typename T>
void GameObject::CollectInChildren(const GameObject* go, bool includeInactive, std::vector<T*>& out, bool firstOnly) {
    if (!includeInactive && !go->activeInHierarchy_ && go->isLive()) return;
    if (!includeInactive && !go->isLive() && !go->activeSelf_) return;
    for (auto& c : go->components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (GameObject* child : ChildObjects(go)) {
        CollectInChildren<T>(child, includeInactive, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <typename T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren<T>(this, includeInactive, out, true);
    return out.empty() ? nullptr : out.front();
}

template <typename T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren<T>(this, includeInactive, out, false);
    return out;
}

template <typename T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = ParentObject(go))
        if (T* c = go->template GetComponent<T>()) return c;
    return nullptr;
}

template <typename T> T* GameObject::FindObjectOfType(bool includeInactive) {
    for (GameObject* go : AllLiveObjects()) {
        if (!includeInactive && !go->activeInHierarchy_) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <typename T> std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* go : AllLiveObjects()) {
        if (!includeInactive && !go->activeInHierarchy_) continue;
        for (T* c : go->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

template <typename T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace platform
