#include "platform/assets/AssetSystem.h"

#include <algorithm>

#include "platform/assets/ResourcePackage.h"

namespace platform {
namespace {

std::vector<ResourcePackage*>& Packages() {
    static std::vector<ResourcePackage*>* list = new std::vector<ResourcePackage*>();  // packages may outlive statics
    return *list;
}

}  // namespace

void AssetSystem::Add(ResourcePackage* p) { Packages().push_back(p); }

void AssetSystem::Remove(ResourcePackage* p) { std::erase(Packages(), p); }

void AssetSystem::OnFrameBegin() {
    // A callback may make or drop packages: walk a copy, skip ones gone meanwhile.
    auto& packages = Packages();
    auto live = packages;
    for (ResourcePackage* p : live)
        if (std::find(packages.begin(), packages.end(), p) != packages.end()) p->Pump();
}

}  // namespace platform
