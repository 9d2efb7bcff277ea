#pragma once
#include <concepts>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/World.h"

namespace game {

/// The common body of S_MonoSingleton and O_MonoSingleton: the first T created
/// while none is registered becomes the instance (kept across scene loads when
/// `KeepAcrossLoads`); a later one destroys its own object (end of frame)
/// without running `Initialize`. Main thread only.
template <typename T, bool KeepAcrossLoads>
class RegisteredSingleton : public platform::Component {
public:
    /// The registered T, or null before one was created and after it was destroyed.
    static T* Instance() {
        static_assert(std::derived_from<T, RegisteredSingleton<T, KeepAcrossLoads>>,
                      "T must derive from its singleton base");
        return cachedInstance.get();
    }

    void Awake() final {
        T* live = cachedInstance.get();
        if (live && live != this) {
            platform::Destroy(gameObject());
            return;
        }
        cachedInstance = static_cast<T*>(this);
        if constexpr (KeepAcrossLoads) platform::DontDestroyOnLoad(gameObject());
        Initialize();
    }
    void OnDestroy() final {
        if (cachedInstance.get() == this) cachedInstance.Reset();
    }

protected:
    RegisteredSingleton() = default;
    /// Set-up of the registered instance when it is created.
    virtual void Initialize() {}

private:
    static inline platform::Handle<T> cachedInstance;
};

}  // namespace game
