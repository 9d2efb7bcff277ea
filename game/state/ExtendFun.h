#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace game {

/// Helpers on components and objects: delayed calls run as routines of a host
/// component (dropped, without calling, when the host is destroyed or its object
/// deactivated first), re-parenting, copying in place, get-or-add. Main thread only.
class ExtendFun {
public:
    ExtendFun() = delete;

    /// A wait of a fixed length of game time; one serves any number of routines.
    struct Wait {
        float seconds;
    };

    /// Calls `fun` on the `delay`-th routine resumption after this call (once
    /// per frame, after the updates); at once, inside this call, for 0 or less.
    static void DelayDoFrame(platform::Component* mono, std::int32_t delay, std::function<void()> fun);
    /// Calls `fun` at the first resumption after `delay` seconds of game time
    /// (standing still while the time scale is 0); never inside this call.
    static void DelayDoSecond(platform::Component* mono, float delay, std::function<void()> fun);
    /// Moves `tf` under `parent` (null: top level) keeping its world pose; with
    /// `init`, then resets its local scale, position and rotation.
    static void SetParent(platform::Transform* tf, platform::Transform* parent, bool init);
    /// A copy of `go` under the same parent, at its world position and rotation,
    /// with its local scale.
    static platform::GameObject* Clone(platform::GameObject* go);
    /// Clone, then the copy's first T (null when it has none; the copy stays).
    template <typename T> static T* Clone(platform::GameObject* go);
    /// The first T on `go`, added when there is none.
    template <typename T> static T* Get2AddCompont(platform::GameObject* go);

    /// The cached wait of `delay`, or null when none was made yet (tests).
    static const Wait* CachedWait(float delay);
    static std::size_t waitCacheSize();

private:
    static platform::Routine DelayIEFrame(std::int32_t delay, std::function<void()> fun);
    static platform::Routine DelayIESecond(float delay, std::function<void()> fun);
    static std::shared_ptr<const Wait> WaitFor(float delay);

    static inline std::unique_ptr<std::map<float, std::shared_ptr<const Wait>>> waitCache;
};

template <typename T> T* ExtendFun::Clone(platform::GameObject* go) {
    platform::GameObject* copy = Clone(go);
    return copy ? copy->GetComponent<T>() : nullptr;
}

template <typename T> T* ExtendFun::Get2AddCompont(platform::GameObject* go) {
    if (T* existing = go->GetComponent<T>()) return existing;
    return go->AddComponent<T>();
}

}  // namespace game
