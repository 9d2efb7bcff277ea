#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AssetBundle;
class AssetBundleCreateRequest;

/// The bytes behind a loaded bundle; the bundle reads its entries from them.
using BundleBytes = std::vector<std::uint8_t>;

/// A stored bundle file the package wants loaded.
struct DecryptFileInfo {
    std::string BundleName;
    /// Path of the stored file on disk.
    std::string FileLoadPath;
    /// CRC-32 of the stored file (8 lower-case hex digits), from the manifest.
    std::string FileLoadCRC;
};

/// Loads stored bundles whose bytes were transformed at build time. LoadBundle
/// runs on the main thread (sync loads), LoadBundleAsync on a loader thread
/// (async loads); implementations must share nothing unguarded between calls.
/// A failure (unreadable file, bytes that are no bundle) gives null.
class IDecryptionServices {
public:
    virtual ~IDecryptionServices() = default;
    /// Loads the bundle at once; `managedStream` receives the restored bytes.
    virtual std::shared_ptr<AssetBundle> LoadBundle(const DecryptFileInfo& fileInfo,
                                                    std::shared_ptr<const BundleBytes>& managedStream) = 0;
    /// Reads and restores at once; the returned request finishes the bundle load.
    virtual std::shared_ptr<AssetBundleCreateRequest> LoadBundleAsync(const DecryptFileInfo& fileInfo,
                                                                      std::shared_ptr<const BundleBytes>& managedStream) = 0;
};

}  // namespace platform
