#include "platform/assets/AssetSystem.h"

#include <algorithm>

#include "platform/assets/ResourcePackage.h"
#include "platform/engine/World.h"

namespace platform {

AssetSystem& AssetSystem::Get() {
    static AssetSystem* s = [] {
        auto* sys = new AssetSystem();
        World::Get().AddSystem(sys);
        return sys;
    }();
    return *s;
}

void AssetSystem::Add(ResourcePackage* p) { packages_.push_back(p); }

void AssetSystem::Remove(ResourcePackage* p) { packages_.erase(std::remove(packages_.begin(), packages_.end(), p), packages_.end()); }

void AssetSystem::OnFrameBegin() {
    // A callback may make or drop packages: walk a copy, skip ones gone meanwhile.
    auto live = packages_;
    for (ResourcePackage* p : live)
        if (std::find(packages_.begin(), packages_.end(), p) != packages_.end()) p->Pump();
}

}  // namespace platform
