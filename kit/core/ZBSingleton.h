#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/World.h"

namespace kit {

/// Base of the kit's long-lived components: one instance of T for the life of
/// the process, reached through Instance(). Main thread only.
///
/// The first access takes a T found in the loaded scenes (it keeps its scene's
/// lifetime), or else makes a hidden object named after T, kept across scene
/// loads, with a new T on it. The cache is never cleared; only a destroyed
/// instance (its scene unloaded) is looked up or made again.
template <typename T>
class ZBSingleton : public platform::Component {
public:
    static T* Instance() {
        if (T* cached = cachedInstance.get()) return cached;
        cachedInstance = platform::GameObject::FindObjectOfType<T>();
        if (T* found = cachedInstance.get()) return found;
        platform::GameObject* host = platform::GameObject::Create(TypeName());
        host->set_hideFlags(platform::GameObject::kHideInHierarchy);
        // Awake (and so OnInstanceCreate) runs inside AddComponent, before the cache is set:
        // an Instance() call from there finds this component by the scene search above.
        T* made = host->AddComponent<T>();
        cachedInstance = made;
        platform::DontDestroyOnLoad(host);
        return cachedInstance.get();
    }

    /// The name of the hosting object Instance() makes: T's C++ name without the
    /// project's `kit::` layer, nested namespaces joined by '.'.
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                         std::free);
        std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
        if (name.rfind("kit::", 0) == 0) name.erase(0, 5);
        for (std::size_t p; (p = name.find("::")) != std::string::npos;) name.replace(p, 2, ".");
        return name;
    }

    /// The engine's creation call: runs OnInstanceCreate once per component.
    void Awake() final { OnInstanceCreate(); }

protected:
    /// Start-up work of the derived class; once per created component.
    virtual void OnInstanceCreate() {}

private:
    static inline platform::Handle<T> cachedInstance;
};

}  // namespace kit
