#pragma once
#include <vector>

#include "platform/engine/EngineSystem.h"

namespace platform {

class ResourcePackage;

/// The Assets slot: pumps every live package at the start of each frame, so
/// downloads, version queries and async loads call back on the main thread.
/// Packages are listed apart from the system, so a fresh system list still
/// pumps the packages made before it.
class AssetSystem : public EngineSystem {
public:
    static void Add(ResourcePackage* p);
    static void Remove(ResourcePackage* p);
    void OnFrameBegin() override;
};

}  // namespace platform
