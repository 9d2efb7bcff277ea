#pragma once
#include <concepts>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include <cxxabi.h>

#include "platform/core/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace game {

/// Singleton base for services that make themselves: the first read of
/// `Instance` creates a hosting object of their own (kept across scene loads)
/// and adds T to it. Scenes are never searched: a T placed anywhere else runs
/// its `Initialize` but is never the instance. Main thread only.
template <typename T>
class D_MonoSingleton : public platform::Component {
public:
    /// Prefix of the hosting object's name; the type's qualified name follows.
    static constexpr const char* kHostPrefix = "[Singleton] ";

    /// The one T, made with its hosting object on first read and again after
    /// that object was destroyed. Read from T's own `Initialize` it gives null (logged).
    static T* Instance() {
        static_assert(std::derived_from<T, D_MonoSingleton<T>>, "T must derive from D_MonoSingleton<T>");
        if (T* live = cachedInstance.get()) return live;
        if (creating) {  // read from T's own Initialize: would make hosts without end
            platform::Log::Errorf("{} read its own Instance while being created; it gets none", QualifiedName());
            return nullptr;
        }
        auto& world = platform::World::Get();
        platform::GameObject* host = platform::GameObject::Create(HostName(), world.dontDestroyScene());
        platform::Transform* tf = host->transform();
        tf->set_localPosition(platform::Vector3(0, 0, 0));
        tf->set_localEulerAngles(platform::Vector3(0, 0, 0));
        tf->set_localScale(platform::Vector3(1, 1, 1));
        creating = true;
        T* made = host->AddComponent<T>();  // Initialize runs inside this call
        creating = false;
        cachedInstance = made;
        return made;
    }

    /// Name given to the hosting object: the prefix and T's qualified name.
    static std::string HostName() { return std::string(kHostPrefix) + QualifiedName(); }

    void Awake() final { Initialize(); }
    void OnDestroy() final {
        if (cachedInstance.get() == this) cachedInstance.Reset();
        Dispose();
    }

protected:
    D_MonoSingleton() = default;
    /// Set-up when the component is created.
    virtual void Initialize() {}
    /// Clean-up when the component is destroyed.
    virtual void Dispose() {}

private:
    static std::string QualifiedName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && demangled ? std::string(demangled.get()) : std::string(typeid(T).name());
    }

    static inline platform::Handle<T> cachedInstance;
    static inline bool creating = false;
};

}  // namespace game
