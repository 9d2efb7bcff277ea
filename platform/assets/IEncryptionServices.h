#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

/// A built bundle file, before it is stored in the package.
struct EncryptFileInfo {
    std::string BundleName;
    /// Path of the built (plain) bundle file.
    std::string FileLoadPath;
};

struct EncryptResult {
    /// False: store the built file as it is.
    bool Encrypted = false;
    std::vector<std::uint8_t> EncryptedData;
};

/// Build-time hook: turns each built bundle file into the bytes to store.
class IEncryptionServices {
public:
    virtual ~IEncryptionServices() = default;
    virtual EncryptResult Encrypt(const EncryptFileInfo& fileInfo) = 0;
};

}  // namespace platform
