#pragma once
#include <exception>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace platform {

/// Runs `f`, a call into a component or other game code. An exception it
/// throws is logged once, "<what> failed: <reason>", and goes no further:
/// nothing throws across an engine call. `describe()` gives <what> and runs
/// only on failure. False when `f` threw.
template <typename F, typename D> bool GuardedCall(F&& f, D&& describe) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        Log::Errorf("{} failed: {}", describe(), e.what());
    } catch (...) {
        Log::Errorf("{} failed with an unknown exception", describe());
    }
    return false;
}

/// GuardedCall of the engine's call `what` ("Update", "OnTriggerEnter", ...)
/// on `c`: "<what> of <Type> on '<object>' failed: ...".
template <typename F> bool GuardedCall(Component* c, const char* what, F&& f) {
    return GuardedCall(std::forward<F>(f), [&] {
        const GameObject* go = c->gameObject();
        return std::string(what) + " of " + std::string(c->TypeName()) + " on '" + (go ? go->name() : std::string("?")) + "'";
    });
}

}  // namespace platform
