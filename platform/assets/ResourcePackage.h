#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/assets/AssetHandle.h"
#include "platform/assets/InitializeParameters.h"
#include "platform/assets/PackageManifest.h"
#include "platform/assets/PackageOperation.h"
#include "platform/assets/ResourceDownloader.h"
#include "platform/assets/SceneHandle.h"

namespace platform {

/// A resource package: one manifest version of bundles, found in the local
/// cache, the built-in package folder or (editor simulation) the loose data
/// folder, brought up to date from a server in host and web modes.
///
/// Cache folder layout (survives restarts):
///   <cache>/<package>.version             the current version: all of its files are here
///   <cache>/<package>.pending             the version an unfinished update brings in
///   <cache>/<package>_<version>.json      manifests of both
///   <cache>/files/<bundle file>           bundle files, checked on arrival and at start
///
/// The update is a small state machine kept on disk, so that a kill or a lost
/// server at any moment leaves the current version whole and playable:
///
///   state      on disk                                  event -> next state
///   Current V  .version V; every file of V              manifest W fetched: write W's manifest,
///                                                        then .pending W             -> Pending W
///   Pending W  .version V; .pending W; some files of W  a file of W verified into files/
///                                                        (stays Pending W); the last one:
///                                                        .version W (atomic rename)   -> Committed W
///   Committed  .version W; .pending W                   .pending removed             -> Current W
///
/// At start the current version's files are checked (size and SHA-256; about a
/// millisecond for the whole game package). A version with a missing or
/// damaged file is not played: the built-in one is, and the saved one becomes
/// the pending one its next update completes. A pending version whose files
/// are all here is made current at once; one that is not waits for its update.
/// Files are named by their content hash, so versions share unchanged files
/// and an update never overwrites a file the current version uses.
///
/// All methods and callbacks belong to the main thread. Bundle reads and the
/// decryption hook of async loads run on loader threads; their results come
/// back through Pump(), which the engine calls each frame (see AssetSystem).
/// Made with std::make_shared; live until the last owner lets go.
class ResourcePackage : public std::enable_shared_from_this<ResourcePackage> {
public:
    explicit ResourcePackage(std::string name);
    ~ResourcePackage();
    ResourcePackage(const ResourcePackage&) = delete;
    ResourcePackage& operator=(const ResourcePackage&) = delete;

    const std::string& name() const { return name_; }

    /// The package loads of scene data fall back to (the asset resolver uses it).
    static void SetDefaultPackage(std::shared_ptr<ResourcePackage> package);
    static std::shared_ptr<ResourcePackage> GetDefaultPackage();

    /// Reads the local state of the mode: editor simulation scans the loose
    /// folder; offline reads the built-in manifest (fails without one); host and
    /// web make the cache folder and take the saved manifest, else the built-in
    /// one, else none (fails only when the cache folder cannot be made). A second
    /// call fails.
    std::shared_ptr<PackageOperation> InitializeAsync(InitializeParameters parameters);
    bool initialized() const;
    PlayMode playMode() const;

    /// Host/web: asks the server for its version ("<package>.version"), with the
    /// current time appended when `appendTimeTicks` (defeats caches).
    std::shared_ptr<PackageOperation> RequestPackageVersionAsync(bool appendTimeTicks = true, int timeoutSeconds = 60);
    /// Host/web: fetches and checks that version's manifest and makes it the
    /// pending one (saved to the cache when `savePackageVersion`); it becomes
    /// current, here and on disk, once every file of it is here, at once or at
    /// the end of the download. On any failure the current version stays.
    /// Other modes: succeeds when `version` is the local one.
    std::shared_ptr<PackageOperation> UpdatePackageManifestAsync(const std::string& version,
                                                                 bool savePackageVersion = true,
                                                                 int timeoutSeconds = 60);
    /// The current version ("" without one): the one loads use.
    std::string GetPackageVersion() const;
    /// Copy of the current manifest (empty without one).
    PackageManifest activeManifest() const;
    /// The version an update is bringing in ("" when none).
    std::string pendingVersion() const;
    /// Whether the current version can be played as it is: every file of it
    /// is here (verified in the cache, or built in).
    bool playable() const;

    /// For every file of the pending manifest (else the current one) that is
    /// neither in the cache nor built in. A download that ends well makes the
    /// pending version current.
    std::shared_ptr<ResourceDownloader> CreateResourceDownloader(int downloadingMaxNumber, int failedTryAgain,
                                                                 int timeoutSeconds);
    /// Files the downloaders of this package stored in this process.
    int downloadedFileCount() const;

    /// Loads by address at once. The handle is done; failed (null asset) for an
    /// unknown address, unreadable or damaged data, or an asset that fails `isType`.
    std::shared_ptr<AssetHandle> LoadAssetSync(std::string_view address,
                                               const std::function<bool(const Object&)>& isType = {});
    template <typename T> std::shared_ptr<AssetHandle> LoadAssetSync(std::string_view address) {
        return LoadAssetSync(address, [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; });
    }
    /// Reads and restores the bundle on a loader thread; the asset is made and the
    /// handle completed on the main thread, in a later Pump. Higher priority first.
    std::shared_ptr<AssetHandle> LoadAssetAsync(std::string_view address, int priority = 0,
                                                std::function<bool(const Object&)> isType = {});
    template <typename T> std::shared_ptr<AssetHandle> LoadAssetAsync(std::string_view address, int priority = 0) {
        return LoadAssetAsync(address, priority, [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; });
    }

    /// Loads the scene asset `sceneName` (a ".scene" file: scene data as JSON)
    /// and hands it to SceneManager::LoadSceneAsync(name, data). A name the
    /// package lacks but the app's scene list has loads from the app. Only
    /// single mode exists; `suspendLoad` holds activation until the caller sets
    /// sceneOperation()->allowSceneActivation.
    std::shared_ptr<SceneHandle> LoadSceneAsync(const std::string& sceneName, bool suspendLoad = false,
                                                int priority = 0);

    /// Records of every asset that carries `tag`; loads nothing.
    std::vector<AssetInfo> GetAssetInfos(std::string_view tag) const;
    /// Forgets loaded bundles no live asset came from.
    void UnloadUnusedAssets();
    /// Bundles held in memory now.
    std::size_t loadedBundleCount() const;

    /// Runs finished network and loader work on this thread.
    void Pump();

    struct Impl;

private:
    friend class ResourceDownloader;
    static void FinishHandle(AssetHandle& h, std::shared_ptr<Object> obj, std::string error,
                             const std::function<bool(const Object&)>& isType);
    std::string name_;
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform
