#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/assets/AssetBundle.h"
#include "platform/assets/LoaderPool.h"
#include "platform/assets/ResourcePackage.h"
#include "platform/net/HttpClient.h"

namespace platform {

/// Inside of a ResourcePackage, shared with its downloaders. Main thread,
/// except `bundles` (guarded) and `completions` (thread-safe).
struct ResourcePackage::Impl {
    std::string name;
    InitializeParameters params;
    bool initStarted = false;
    bool initialized = false;
    /// The current version: every file of it verified here (or built in). Loads use it.
    std::optional<PackageManifest> active;
    /// The version an update brings in (host, web); current once all its files are here.
    std::optional<PackageManifest> pending;
    std::set<std::string> cachedFiles;  // verified files in <cache>/files
    int downloaded = 0;

    std::unique_ptr<HttpClient> http;
    std::shared_ptr<MainThreadQueue> completions = std::make_shared<MainThreadQueue>();
    std::unique_ptr<LoaderPool> pool;  // joined first, in ~Impl

    std::mutex bundleMutex;
    std::map<std::string, std::shared_ptr<AssetBundle>> bundles;  // by bundle name
    std::unordered_map<std::string, std::weak_ptr<Object>> assets;  // by address
    std::unordered_map<std::string, std::string> assetBundle;      // address -> bundle of live assets

    ~Impl() { pool.reset(); }

    HttpClient& Http() {
        if (!http) http = std::make_unique<HttpClient>();
        return *http;
    }
    LoaderPool& Pool() {
        if (!pool) pool = std::make_unique<LoaderPool>(2);
        return *pool;
    }
    std::string FilesFolder() const { return params.cacheFolder + "/files"; }
    std::string CachedPath(const std::string& file) const { return FilesFolder() + "/" + file; }
    bool Remote() const { return params.mode == PlayMode::Host || params.mode == PlayMode::Web; }
    std::string CacheFile(const std::string& name) const { return params.cacheFolder + "/" + name; }

    /// The manifest an update fills: the pending one, else the current one.
    const PackageManifest* Target() const { return pending ? &*pending : active ? &*active : nullptr; }
    /// Whether a file of the package is here: verified in the cache, or built in.
    bool Has(const BundleInfo& b) const;
    /// Checks (size, SHA-256) the cached files of `m` not verified yet; a damaged one is removed.
    void VerifyCached(const PackageManifest& m);
    /// When every file of the pending version is here, makes it current (on
    /// disk first, then in memory). True when there is no pending version left.
    bool CommitIfComplete();
};

}  // namespace platform
