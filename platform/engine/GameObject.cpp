/*
 * Creates scene objects, tears them down and searches the loaded ones. Create builds an object
 * around its Transform, hands ownership to the scene and then, if that scene is live, has the
 * world place it. Later components and changes of the active flag are passed on to the world too.
 * The static searches walk one flat list, built anew for each call, of objects not yet being torn
 * down.
 */
#include "platform/engine/GameObject.h"

#include "platform/core/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace platform {

GameObject::GameObject(std::string name) : Object(std::move(name)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    t->type_ = nullptr;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Handles to the object read null from here on, so code run by component destructors cannot
    // reach it through one. Popping from the back destroys the latest entry first.
    alive_.Kill();
    // Components go before the object they point to.
    while (!components_.empty()) {
        components_.back()->alive_.Kill();
        components_.pop_back();
    }
}

GameObject* GameObject::Create(std::string name, Scene* scene) {
    World& w = World::Get();
    if (!scene) scene = w.activeScene();
    if (!scene) scene = w.CreateScene("Untitled", "", -1, true);
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    scene->Adopt(std::move(go));
    if (scene->isLive()) w.Place(raw);
    return raw;
}

bool GameObject::isLive() const { return scene_ && scene_->isLive(); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    World::Get().OnHierarchyActiveChanged(this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    if (!c) return nullptr;
    // An object keeps the one Transform its constructor made; a second is refused and freed with
    // c, and the caller gets null.
    if (dynamic_cast<Transform*>(c.get())) {
        Log::Errorf("'{}' already has a Transform", name());
        return nullptr;
    }
    Component* raw = c.get();
    World::Get().Attach(this, std::move(c));
    return raw;
}

std::vector<GameObject*> GameObject::ChildObjects(const GameObject* go) {
    std::vector<GameObject*> out;
    for (Transform* t : go->transform_->children()) out.push_back(t->gameObject());
    return out;
}

GameObject* GameObject::ParentObject(const GameObject* go) {
    Transform* p = go->transform_->parent();
    return p ? p->gameObject() : nullptr;
}

std::vector<GameObject*> GameObject::AllLiveObjects() {
    World& w = World::Get();
    std::vector<GameObject*> out;
    auto add = [&](const Scene& s) {
        // An object with only destroyQueued_ set is still listed; it drops out once destroyed_ is
        // set.
        for (auto& o : s.objects())
            if (!o->destroyed_) out.push_back(o.get());
    };
    for (auto& s : w.loadedScenes()) add(*s);
    // Kept objects go last, so in a name or tag tie one from a loaded scene is found first.
    add(*w.dontDestroyScene());
    return out;
}

GameObject* GameObject::Find(std::string_view name) {
    for (GameObject* go : AllLiveObjects())
        if (go->activeInHierarchy_ && go->name() == name) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* go : AllLiveObjects())
        if (go->activeInHierarchy_ && go->tag_ == tag) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : AllLiveObjects())
        if (go->activeInHierarchy_ && go->tag_ == tag) out.push_back(go);
    return out;
}

}  // namespace platform
