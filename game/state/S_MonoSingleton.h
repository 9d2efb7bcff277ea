#pragma once
#include "game/state/RegisteredSingleton.h"

namespace game {

/// Singleton base for services placed by a scene or by code: the first T
/// created while none is registered becomes the instance; a later one destroys
/// its own object (end of frame) without running `Initialize`. Main thread only.
template <typename T>
class S_MonoSingleton : public RegisteredSingleton<T, false> {
protected:
    S_MonoSingleton() = default;
};

}  // namespace game
