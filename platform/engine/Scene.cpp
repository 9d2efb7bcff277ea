/*
 * Keeps a scene's objects, roots and children alike, in one flat owning list, finds the roots by
 * scanning it for objects without a parent, and keeps the object's scene pointer in step as Adopt
 * and Release move ownership in and out.
 */
#include "platform/engine/Scene.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace platform {

Scene::Scene(std::string name, std::string path, int buildIndex, bool live)
    : Object(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex), live_(live) {
    // Atomic, so scenes made on different threads still get different handles; the first scene of
    // the run gets 1.
    static std::atomic<int> next{1};
    handle_ = next++;
}

Scene::~Scene() {
    // Leaves first, so no object outlives a parent it points to.
    while (!objects_.empty()) objects_.pop_back();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform()->parent() && !o->destroyed()) out.push_back(o.get());
    return out;
}

int Scene::rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

void Scene::Adopt(std::unique_ptr<GameObject> go) {
    go->scene_ = this;
    objects_.push_back(std::move(go));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* go) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == go; });
    // An object this scene does not own gives null and changes nothing.
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    owned->scene_ = nullptr;
    return owned;
}

}  // namespace platform
