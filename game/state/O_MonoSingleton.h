#pragma once
#include <concepts>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/World.h"

namespace game {

/// As S_MonoSingleton, and the registered instance's object is kept across
/// scene loads; a T that a newly loaded scene holds removes its own object.
/// Main thread only.
template <typename T>
class O_MonoSingleton : public platform::Component {
public:
    /// The registered T, or null before one was created and after it was destroyed.
    static T* Instance() {
        static_assert(std::derived_from<T, O_MonoSingleton<T>>, "T must derive from O_MonoSingleton<T>");
        return cachedInstance.get();
    }

    void Awake() final {
        T* live = cachedInstance.get();
        if (live && live != this) {
            platform::Destroy(gameObject());
            return;
        }
        cachedInstance = static_cast<T*>(this);
        platform::DontDestroyOnLoad(gameObject());
        Initialize();
    }
    void OnDestroy() final {
        if (cachedInstance.get() == this) cachedInstance.Reset();
    }

protected:
    O_MonoSingleton() = default;
    /// Set-up of the registered instance when it is created.
    virtual void Initialize() {}

private:
    static inline platform::Handle<T> cachedInstance;
};

}  // namespace game
