#include "game/state/JVResEncryption.h"

#include "game/state/GameSet.h"
#include "platform/assets/AssetBundle.h"
#include "platform/core/Log.h"

namespace game {

platform::EncryptResult JVResEncryption::Encrypt(const platform::EncryptFileInfo& pFileInfo) {
    platform::EncryptResult result;
    std::string error;
    auto bytes = platform::AssetBundle::ReadFileBytes(pFileInfo.FileLoadPath, &error);
    if (!bytes) {
        platform::Log::Errorf("bundle '{}' cannot be stored transformed: {}", pFileInfo.BundleName, error);
        return result;
    }
    GameSet::DealData(*bytes);
    result.Encrypted = true;
    result.EncryptedData = std::move(*bytes);
    return result;
}

}  // namespace game
