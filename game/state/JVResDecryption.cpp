#include "game/state/JVResDecryption.h"

#include "game/state/GameSet.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/AssetBundleCreateRequest.h"
#include "platform/core/Log.h"

namespace game {
namespace {

// Steps shared by both loads: read the stored file whole and restore it in place.
std::shared_ptr<platform::BundleBytes> ReadRestored(const platform::DecryptFileInfo& fileInfo, std::string* error) {
    auto bytes = platform::AssetBundle::ReadFileBytes(fileInfo.FileLoadPath, error);
    if (bytes) GameSet::DealData(*bytes);
    return bytes;
}

}  // namespace

std::shared_ptr<platform::AssetBundle> JVResDecryption::LoadBundle(const platform::DecryptFileInfo& fileInfo,
                                                                   std::shared_ptr<const platform::BundleBytes>& managedStream) {
    platform::Log::Debug("restoring a stored bundle");
    std::string error;
    auto bytes = ReadRestored(fileInfo, &error);
    if (!bytes) {
        platform::Log::Errorf("stored bundle '{}': {}", fileInfo.BundleName, error);
        return nullptr;
    }
    managedStream = bytes;
    auto bundle = platform::AssetBundle::LoadFromMemory(bytes, &error);
    if (!bundle) platform::Log::Errorf("stored bundle '{}': {}", fileInfo.BundleName, error);
    return bundle;
}

std::shared_ptr<platform::AssetBundleCreateRequest> JVResDecryption::LoadBundleAsync(
    const platform::DecryptFileInfo& fileInfo, std::shared_ptr<const platform::BundleBytes>& managedStream) {
    platform::Log::Debug("restoring a stored bundle for an async load");
    std::string error;
    auto bytes = ReadRestored(fileInfo, &error);
    if (!bytes) return platform::AssetBundleCreateRequest::Failed("stored bundle '" + fileInfo.BundleName + "': " + error);
    managedStream = bytes;
    return platform::AssetBundle::LoadFromMemoryAsync(bytes);
}

}  // namespace game
