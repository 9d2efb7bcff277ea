#include "kit/core/GameListeners.h"

namespace kit {

GameListeners& GameListeners::Get() {
    // Never destroyed: a facade destroyed at exit still clears it.
    static GameListeners* listeners = new GameListeners;
    return *listeners;
}

}  // namespace kit
