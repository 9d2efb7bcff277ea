#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace game {

/// A hook for scene bindings (animation events, controls): `Call` runs `AniCall`.
class aniState : public platform::Component {
public:
    std::function<void()> AniCall;
    /// Set in the scene; nothing reads them.
    platform::Handle<platform::Component> ani;
    platform::Handle<platform::Component> anitor;

    /// Runs AniCall when set.
    void Call();

    /// Registers aniState with the ComponentRegistry (fields "ani", "anitor"; method "Call").
    static void Register();
};

}  // namespace game
