#pragma once
#include <memory>
#include <utility>

#include "platform/engine/World.h"
#include "platform/frame/PlatformSystems.h"

namespace testsupport {

/// Installs a fresh list of the platform's systems with `system` in `slot` as
/// well: the slots a run fills above the platform (save, draw) for the tests
/// that need them.
inline void InstallWith(platform::SystemSlot slot, std::unique_ptr<platform::EngineSystem> system) {
    platform::SystemList list = platform::PlatformSystems();
    list.Set(slot, std::move(system));
    platform::World::Get().Install(std::move(list));
}

}  // namespace testsupport
