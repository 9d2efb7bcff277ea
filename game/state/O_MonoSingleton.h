#pragma once
#include "game/state/RegisteredSingleton.h"

namespace game {

/// As S_MonoSingleton, and the registered instance's object is kept across
/// scene loads; a T that a newly loaded scene holds removes its own object.
/// Main thread only.
template <typename T>
class O_MonoSingleton : public RegisteredSingleton<T, true> {
protected:
    O_MonoSingleton() = default;
};

}  // namespace game
