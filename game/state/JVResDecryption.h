#pragma once
#include <memory>

#include "platform/assets/IDecryptionServices.h"

namespace game {

/// Load hook: reads a stored bundle, restores it with GameSet::DealData and
/// loads the bundle from the restored bytes. Stateless; thread-safe.
class JVResDecryption : public platform::IDecryptionServices {
public:
    std::shared_ptr<platform::AssetBundle> LoadBundle(const platform::DecryptFileInfo& fileInfo,
                                                      std::shared_ptr<const platform::BundleBytes>& managedStream) override;
    std::shared_ptr<platform::AssetBundleCreateRequest> LoadBundleAsync(
        const platform::DecryptFileInfo& fileInfo, std::shared_ptr<const platform::BundleBytes>& managedStream) override;
};

}  // namespace game
