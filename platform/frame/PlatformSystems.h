#pragma once
#include "platform/engine/SystemList.h"

namespace platform {

/// A fresh list with the platform's own slots filled: pointer (the UI event
/// system), assets, animation, tweens, physics and scenes. The rest is the
/// caller's: app/ adds the game's save, the window's draw when windowed, and
/// above the platform the services' stand-ins and the main-thread dispatch.
SystemList PlatformSystems();

}  // namespace platform
