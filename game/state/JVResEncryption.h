#pragma once
#include "platform/assets/IEncryptionServices.h"

namespace game {

/// Build-time hook: stores every bundle file through GameSet::DealData.
class JVResEncryption : public platform::IEncryptionServices {
public:
    /// A file that cannot be read gives Encrypted false and no bytes (and a log line).
    platform::EncryptResult Encrypt(const platform::EncryptFileInfo& pFileInfo) override;
};

}  // namespace game
