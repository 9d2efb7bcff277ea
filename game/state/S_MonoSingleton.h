#pragma once
#include <concepts>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/World.h"

namespace game {

/// Singleton base for services placed by a scene or by code: the first T
/// created while none is registered becomes the instance; a later one destroys
/// its own object (end of frame) without running `Initialize`. Main thread only.
template <typename T>
class S_MonoSingleton : public platform::Component {
public:
    /// The registered T, or null before one was created and after it was destroyed.
    static T* Instance() {
        static_assert(std::derived_from<T, S_MonoSingleton<T>>, "T must derive from S_MonoSingleton<T>");
        return cachedInstance.get();
    }

    void Awake() final {
        T* live = cachedInstance.get();
        if (live && live != this) {
            platform::Destroy(gameObject());
            return;
        }
        cachedInstance = static_cast<T*>(this);
        Initialize();
    }
    void OnDestroy() final {
        if (cachedInstance.get() == this) cachedInstance.Reset();
    }

protected:
    S_MonoSingleton() = default;
    /// Set-up of the registered instance when it is created.
    virtual void Initialize() {}

private:
    static inline platform::Handle<T> cachedInstance;
};

}  // namespace game
