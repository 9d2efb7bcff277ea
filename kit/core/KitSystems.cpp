/*
 * Starts from the platform's system list and fills its Services and Dispatch slots, the latter
 * with a callback that drains Loom's queued actions.
 */
#include "kit/core/KitSystems.h"

#include <memory>

#include "kit/core/Loom.h"
#include "platform/frame/PlatformSystems.h"
#include "platform/services/ServicesClock.h"

namespace kit {

platform::SystemList KitSystems() {
    using namespace platform;
    SystemList list = PlatformSystems();
    list.Set(SystemSlot::Services, std::make_unique<ServicesClock>())
        .Set(SystemSlot::Dispatch, std::make_unique<FrameCallback>([] { Loom::DrainCurrent(); }));
    return list;
}

}  // namespace kit
