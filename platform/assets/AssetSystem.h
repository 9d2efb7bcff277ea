#pragma once
#include <vector>

#include "platform/engine/EngineSystem.h"

namespace platform {

class ResourcePackage;

/// Pumps every live package at the start of each frame, so downloads, version
/// queries and async loads call back on the main thread. Registered with the
/// world when the first package is made.
class AssetSystem : public EngineSystem {
public:
    static AssetSystem& Get();
    void Add(ResourcePackage* p);
    void Remove(ResourcePackage* p);
    void OnFrameBegin() override;

private:
    std::vector<ResourcePackage*> packages_;
};

}  // namespace platform
