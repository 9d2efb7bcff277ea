#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A stored bundle file of a package.
struct BundleInfo {
    std::string name;
    /// File name on the server, in the cache and in the built-in folder.
    std::string file;
    std::uint64_t size = 0;
    /// SHA-256 of the stored bytes, lower-case hex.
    std::string hash;
    /// CRC-32 of the stored bytes, 8 lower-case hex digits.
    std::string crc;
};

/// An asset of a package: its address, its path in the data folder, its bundle.
struct AssetInfo {
    std::string address;
    std::string assetPath;
    std::string bundle;
    std::vector<std::string> tags;
    bool HasTag(std::string_view tag) const;
};

/// What a package version holds.
///
/// Manifest file "<package>_<version>.json", format 1:
///   { "format": 1, "package": "DefaultPackage", "version": "3f2a9c01d4e5",
///     "bundles": [ { "name": "levels", "file": "levels_5d41402a.bundle", "size": 1234,
///                    "hash": "<sha-256 hex>", "crc": "<crc-32 hex>" } ],
///     "assets":  [ { "address": "Level00", "path": "levels/Level00.json",
///                    "bundle": "levels", "tags": ["preload"] } ] }
/// Version file "<package>.version": the version text alone.
/// Everything read from outside is checked by Parse: the format number, the
/// package name, file names (plain names, no folders), sizes, hashes, unique
/// bundle names, files and addresses, and that each asset's bundle exists.
class PackageManifest {
public:
    static constexpr int kFormatVersion = 1;
    /// Larger answers are refused before they are read whole.
    static constexpr std::size_t kMaxManifestBytes = 16u << 20;
    /// A version (at most 64 characters) with room for surrounding white space.
    static constexpr std::size_t kMaxVersionBytes = 256;

    std::string package;
    std::string version;
    std::vector<BundleInfo> bundles;
    std::vector<AssetInfo> assets;

    /// nullopt with `error` set for malformed, truncated or inconsistent text.
    static std::optional<PackageManifest> Parse(std::string_view text, std::string* error = nullptr);
    std::string ToJson() const;

    const AssetInfo* FindAsset(std::string_view address) const;
    const BundleInfo* FindBundle(std::string_view name) const;

    /// Letters, digits, '.', '_' and '-', not starting with '.', at most 128 characters.
    static bool IsSafeFileName(std::string_view name);
    /// A version usable in file names: as IsSafeFileName, at most 64 characters.
    static bool IsValidVersion(std::string_view version);
    /// The version a version file or answer holds (white space around it
    /// dropped); nullopt with `error` set when it is too long or not valid.
    static std::optional<std::string> ParseVersionText(std::string_view text, std::string* error = nullptr);
    static std::string ManifestFileName(std::string_view package, std::string_view version);
    static std::string VersionFileName(std::string_view package);
    /// "<package>.pending": the version an unfinished update brings in.
    static std::string PendingFileName(std::string_view package);
};

}  // namespace platform
