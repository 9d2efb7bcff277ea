#pragma once
#include <optional>
#include <string>

#include "platform/assets/IEncryptionServices.h"
#include "platform/assets/PackageManifest.h"

namespace platform {

/// Builds a package from a content folder (the game's data/res):
///  - one bundle per top-level subfolder (files deeper down join their
///    top-level folder's bundle; files at the top go to bundle "root");
///  - an asset per file, its address the file name without folder and extension
///    (unique across the package); hidden files and "tags.json" are skipped;
///  - tags from "tags.json": {"tag": ["Address", "folder/", ...]}, a name
///    ending in '/' tagging every asset of that top-level folder;
///  - each bundle passed through the encryption hook, stored as
///    "<bundle>_<first 8 hex of its SHA-256>.bundle";
///  - the manifest, then the version file last (a server never offers a version
///    whose manifest is missing). Older bundles and manifests in the output
///    folder are removed.
class PackageBuilder {
public:
    struct Options {
        std::string dataFolder;
        std::string outFolder;
        std::string packageName = "DefaultPackage";
        /// Empty: 12 hex digits derived from the content (same content, same version).
        std::string version;
        /// Null: bundles stored plain.
        IEncryptionServices* encryption = nullptr;
        /// With `encryption`: a bundle the hook leaves untransformed fails the
        /// build (a package meant to be stored transformed is never half plain).
        bool requireTransform = false;
    };
    struct Result {
        bool ok = false;
        std::string error;
        PackageManifest manifest;
    };

    static Result Build(const Options& options);

    /// The assets and bundles the build would make, without building (bundle
    /// files, sizes and hashes empty; version "Simulate"). nullopt with `error`
    /// on a missing folder, an unsafe name, a repeated address or bad tags.
    static std::optional<PackageManifest> Scan(const std::string& dataFolder, const std::string& packageName,
                                               std::string* error);
};

}  // namespace platform
