#include "platform/ui/EventSystem.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/GuardedCall.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"

namespace platform {
namespace {

bool IsHandler(const Component& c) { return c.HandlesPointerEvents() && c.isActiveAndEnabled(); }

GameObject* NearestHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject()->components())
            if (!c->destroyQueued() && IsHandler(*c)) return t->gameObject();
    }
    return nullptr;
}

/// Calls `f` on every pointer handler of `go`; a handler may destroy or
/// deactivate the others, so each is checked again just before its call.
template <typename F> void Deliver(GameObject* go, const char* what, F&& f) {
    std::vector<Handle<Component>> targets;
    for (auto& c : go->components())
        if (!c->destroyQueued() && IsHandler(*c)) targets.emplace_back(c.get());
    for (auto& h : targets) {
        Component* c = h.get();
        if (!c || c->destroyQueued() || !IsHandler(*c)) continue;
        GuardedCall(c, what, [&] { f(*c); });
    }
}

}  // namespace

EventSystem& EventSystem::Get() { return World::Get().Require<EventSystem>(SystemSlot::Pointer); }

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<Graphic*> hits;
    const std::vector<Graphic*> all = Canvas::GraphicsInDrawOrder();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->Raycast(screenPoint)) hits.push_back(*it);
    return hits;
}

GameObject* EventSystem::HandlerAt(Vector2 screenPoint) const {
    const std::vector<Graphic*> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : NearestHandler(hits.front()->gameObject());
}

GameObject* EventSystem::PressedObject(int pointerId) const {
    auto it = presses_.find(pointerId);
    return it == presses_.end() ? nullptr : it->second.target.get();
}

void EventSystem::Process(const PointerEvent& e) {
    switch (e.kind) {
        case PointerEvent::Kind::Down: {
            // A down without an up for the same pointer: close the old press first (no click).
            if (presses_.count(e.pointerId)) Release(e.pointerId, e.position, false);
            const std::vector<Graphic*> hits = RaycastAll(e.position);
            GameObject* hit = hits.empty() ? nullptr : hits.front()->gameObject();
            GameObject* target = NearestHandler(hit);
            if (!target) return;
            presses_[e.pointerId] = Press{Handle<GameObject>(target), e.position};
            PointerEventData data{e.pointerId, e.position, e.position, target, hit};
            Deliver(target, "OnPointerDown", [&](Component& c) { c.OnPointerDown(data); });
            break;
        }
        case PointerEvent::Kind::Up:
            Release(e.pointerId, e.position, true);
            break;
        case PointerEvent::Kind::Move:
            break;
    }
}

void EventSystem::Release(int pointerId, Vector2 position, bool allowClick) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return;
    const Press press = it->second;
    presses_.erase(it);  // before the calls: a handler may press again
    GameObject* target = press.target.get();
    if (!target) return;  // destroyed since the press (a scene reload): nobody to tell
    const std::vector<Graphic*> hits = RaycastAll(position);
    GameObject* hit = hits.empty() ? nullptr : hits.front()->gameObject();
    GameObject* releaseHandler = NearestHandler(hit);
    PointerEventData data{pointerId, position, press.pressPosition, target, hit};
    Deliver(target, "OnPointerUp", [&](Component& c) { c.OnPointerUp(data); });
    // Whether the release is over the pressed object is decided by the hit before the up call.
    if (!allowClick || releaseHandler != target) return;
    target = press.target.get();
    if (!target) return;
    Deliver(target, "OnPointerClick", [&](Component& c) { c.OnPointerClick(data); });
}

void EventSystem::OnFrameBegin() {
    // Copy: a handler may feed more input, which belongs to the next frame.
    const std::vector<PointerEvent> events = Input::pointerEvents();
    for (const PointerEvent& e : events) Process(e);
    // By id, looked up afresh: a listener may add or remove listeners.
    std::vector<int> ids;
    for (const auto& [id, f] : inputListeners_) ids.push_back(id);
    for (int id : ids)
        if (auto it = inputListeners_.find(id); it != inputListeners_.end()) {
            const std::function<void()> f = it->second;
            f();
        }
}

int EventSystem::AddInputListener(std::function<void()> listener) {
    static int next = 1;
    const int id = next++;
    inputListeners_.emplace(id, std::move(listener));
    return id;
}

void EventSystem::RemoveInputListener(int id) { inputListeners_.erase(id); }

void EventSystem::OnReset() {
    presses_.clear();
    inputListeners_.clear();
}

}  // namespace platform
