#pragma once
#include "platform/engine/SystemList.h"

namespace kit {

/// The frame's system list of a run that hosts the kit: the platform's slots,
/// the services' clock in its slot (the stand-ins deliver and their calls carry
/// the frame's time) and the kit's main-thread dispatch in its slot, which is
/// the only place the dispatcher drains. The kit lab adds its window's drawing;
/// every kit test installs a fresh one.
platform::SystemList KitSystems();

}  // namespace kit
