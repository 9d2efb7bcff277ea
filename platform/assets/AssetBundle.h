#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/IDecryptionServices.h"

namespace platform {

class AssetBundleCreateRequest;

/// A bundle: a set of named asset files in one blob.
///
/// Bundle file, format version 1 (integers little-endian):
///   offset 0   "TLBD"                 magic
///          4   u32 format version     1
///          8   u32 entry count N
///         12   u32 CRC-32 (zlib) of every byte after offset 16
///         16   N entries: u32 path length, path bytes ('/'-separated, relative
///              to the package's data folder), u64 data offset from the file
///              start, u64 data size
///              entry data, in table order
/// A reader refuses another magic or version, a bad CRC, entries that overrun
/// the file, and duplicate paths.
/// Immutable once loaded: safe to read from any thread.
class AssetBundle {
public:
    static constexpr std::uint32_t kFormatVersion = 1;

    /// Parses `bytes` (kept, not copied). Null with `error` set on bad data.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::shared_ptr<const BundleBytes> bytes,
                                                       std::string* error = nullptr);
    /// The same, finished by the request's Wait() on the thread that waits.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(std::shared_ptr<const BundleBytes> bytes);
    /// Reads a bundle file at once (no transform). Null with `error` set.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path, std::string* error = nullptr);

    /// The whole file as bytes (one read, no second copy); null with `error` set.
    static std::shared_ptr<BundleBytes> ReadFileBytes(const std::string& path, std::string* error = nullptr);

    /// Writes a bundle of (path, bytes) entries.
    static BundleBytes Build(const std::vector<std::pair<std::string, std::string>>& entries);

    /// Paths in table order.
    const std::vector<std::string>& paths() const { return paths_; }
    bool Contains(std::string_view path) const;
    /// The entry's bytes, valid while the bundle lives; nullopt when absent.
    std::optional<std::string_view> Read(std::string_view path) const;

private:
    struct Entry {
        std::string path;
        std::uint64_t offset = 0;
        std::uint64_t size = 0;
    };
    std::shared_ptr<const BundleBytes> bytes_;
    std::vector<Entry> entries_;
    std::vector<std::string> paths_;
};

}  // namespace platform
