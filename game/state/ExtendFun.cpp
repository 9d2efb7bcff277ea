/*
 * Runs a callback after some frames or seconds as a coroutine on a given component, and offers
 * helpers for reparenting and copying objects. Delays in seconds go through a cache of shared Wait
 * objects keyed by their length.
 */
#include "game/state/ExtendFun.h"

#include <cmath>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/engine/SceneData.h"

namespace game {

void ExtendFun::DelayDoFrame(platform::Component* mono, std::int32_t delay, std::function<void()> fun) {
    mono->StartCoroutine(DelayIEFrame(delay, std::move(fun)));
}

void ExtendFun::DelayDoSecond(platform::Component* mono, float delay, std::function<void()> fun) {
    mono->StartCoroutine(DelayIESecond(delay, std::move(fun)));
}

// A delay of 2 waits for two frames and then calls fun; 0 or less calls it without waiting. The
// parameters are taken by value so that they live on in the coroutine across the waits.
platform::Routine ExtendFun::DelayIEFrame(std::int32_t delay, std::function<void()> fun) {
    std::int32_t counter = 0;
    while (counter < delay) {
        co_await platform::NextFrame();
        ++counter;
    }
    if (fun) fun();
}

platform::Routine ExtendFun::DelayIESecond(float delay, std::function<void()> fun) {
    std::shared_ptr<const Wait> wait = WaitFor(delay);
    co_await platform::WaitForSeconds(wait->seconds);
    if (fun) fun();
}

std::shared_ptr<const ExtendFun::Wait> ExtendFun::WaitFor(float delay) {
    if (std::isnan(delay)) delay = 0;  // NaN would match every key of the ordered cache
    if (!waitCache) waitCache = std::make_unique<std::map<float, std::shared_ptr<const Wait>>>();
    // One entry per distinct delay: asking for 3.0 twice returns the same Wait object.
    auto [it, added] = waitCache->try_emplace(delay, nullptr);
    if (added) it->second = std::make_shared<const Wait>(Wait{delay});
    return it->second;
}

const ExtendFun::Wait* ExtendFun::CachedWait(float delay) {
    if (!waitCache) return nullptr;
    // Same mapping as in WaitFor, so a NaN query finds the entry stored under 0.
    if (std::isnan(delay)) delay = 0;
    auto it = waitCache->find(delay);
    return it == waitCache->end() ? nullptr : it->second.get();
}

std::size_t ExtendFun::waitCacheSize() { return waitCache ? waitCache->size() : 0; }

void ExtendFun::SetParent(platform::Transform* tf, platform::Transform* parent, bool init) {
    tf->SetParent(parent, true);
    if (!init) return;
    // Set after the reparenting, since local values are relative to the new parent.
    tf->set_localScale(platform::Vector3(1, 1, 1));
    tf->set_localPosition(platform::Vector3(0, 0, 0));
    tf->set_localRotation(platform::Quaternion::identity());
}

platform::GameObject* ExtendFun::Clone(platform::GameObject* go) {
    platform::Transform* tf = go->transform();
    platform::GameObject* copy = platform::Instantiate(go, tf->position(), tf->rotation(), tf->parent());
    // Instantiate is given position, rotation and parent but no scale, so the local scale is
    // copied separately.
    if (copy) copy->transform()->set_localScale(tf->localScale());
    return copy;
}

}  // namespace game
