/*
 * Brings up one resource package and serves scenes and assets from it. Init loads the settings,
 * applies the static overrides and starts a coroutine that records the outcome before running the
 * callback. UpdatePackageVersion and Download then work on that same package and leave their
 * results in members, which PackageSummary combines into one "ok". Synchronous and asynchronous
 * loads share assetCache, whose key is the name alone, so the type is tested again on a hit. The
 * expected order is Init, version check, download, loads; a null package means Init has not got
 * far enough.
 */
#include "game/state/ResourceManager.h"

#include "game/state/JVResDecryption.h"
#include "platform/assets/BuiltinResources.h"
#include "platform/core/Log.h"

namespace game {

using platform::Log;

// Kept in a static, so it can be set before the singleton exists. Init copies it into the
// settings, so a call made after that does not change a package already started.
void ResourceManager::OverridePlayMode(int mode) { playModeOverride_ = mode; }

bool ResourceManager::OverrideServerRoot(std::string url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        Log::Errorf("server root '{}' ignored: only http:// and https:// addresses are used", url);
        return false;
    }
    serverOverride_ = std::move(url);
    return true;
}

void ResourceManager::ClearOverrides() {
    playModeOverride_.reset();
    serverOverride_.reset();
}

void ResourceManager::Init(std::function<void()> IntSucCall) {
    // The flag is set before anything can fail, so a failed Init cannot be repeated either. The
    // callback of an ignored call is dropped and never runs.
    if (initStarted_) {
        Log::Warning("ResourceManager.Init runs once per process; the second call is ignored");
        return;
    }
    initStarted_ = true;
    initCallback = std::move(IntSucCall);
    std::string error;
    auto doc = platform::BuiltinResources::LoadJson(kSettingsResource);
    auto loaded = doc ? PackageSettings::FromJson(*doc, &error) : std::nullopt;
    if (!loaded) {
        // No settings, no package: report the end of a failed initialisation.
        startError_ = doc ? "the package settings are unusable: " + error
                          : std::string("the package settings are missing from the built-in resources");
        Log::Errorf("resource package not initialised: {}", startError_);
        // Set before the callback, which may look at initDone() and startError(). On this path the
        // callback runs inside Init itself, before the caller gets control back, and initOk_ stays
        // false.
        initDone_ = true;
        if (initCallback) initCallback();
        return;
    }
    settings = std::make_shared<PackageSettings>(*loaded);
    // The overrides must go in before the mode and the server root are read below. With
    // --play-mode 1, settings that say 2 are started as 1, and PackageSummary reports 1 as well.
    if (playModeOverride_) settings->PlayMode = *playModeOverride_;
    if (serverOverride_) settings->AndroidNetPath = settings->WebNetPath = *serverOverride_;
    package = std::make_shared<platform::ResourcePackage>(settings->PackageName);
    // From here on package is non-null, which is what the other methods test. That does not mean
    // it is ready: initDone() and initSucceeded() tell that.
    platform::ResourcePackage::SetDefaultPackage(package);
    assetCache.clear();
    // Our builds are never web builds, so downloaded files are always cached.
    int mode = settings->PlayMode;
    // initDone_ stays false on this path, so a caller that waits for initDone() must look at
    // startError() too or it would wait for ever.
    if (mode < 0 || mode > 3) {
        // No callback, as a mode nothing can start has no end; startError tells the start-up at once.
        startError_ = fmt::format(
            "the resource package's play mode {} is not one of 0 (loose files), 1 (offline), 2 (host), 3 (web); "
            "set PlayMode in the package settings or give --play-mode",
            mode);
        Log::Errorf("resource package not initialised: {}", startError_);
        return;
    }
    StartCoroutine(InitializeSequence(mode));
}

// Waits capture raw pointers: the awaited object is a local of the routine, so
// it outlives the wait, and the compiler may destroy a co_await temporary twice.
platform::Routine ResourceManager::InitializeSequence(int mode) {
    platform::InitializeParameters p;
    // Init has already limited mode to 0..3, so the cast needs no check here.
    p.mode = static_cast<platform::PlayMode>(mode);
    // Web mode too: the package restores only its built-in bundles with it, as
    // the app's build stores them transformed; the web server's come plain.
    if (mode >= 1) p.decryptionServices = std::make_shared<JVResDecryption>();
    if (mode == 2 || mode == 3) {
        p.buildinQueryServices = std::make_shared<GameQueryServices>();
        const std::string& root = mode == 2 ? settings->AndroidNetPath : settings->WebNetPath;
        p.remoteServices = std::make_shared<RemoteServices>(root, root);
    }
    auto op = package->InitializeAsync(std::move(p));
    co_await platform::WaitUntil([o = op.get()] { return o->IsDone(); });
    // In modes 0 and 1 the outcome is not logged; a failure there shows only through
    // initSucceeded().
    if (mode == 2 || mode == 3) {
        if (op->succeeded()) Log::Info("resource package initialised");
        else Log::Errorf("resource package initialisation failed: {}", op->error());
    }
    // Both flags are written before the callback, so it can read the final result. It runs after a
    // failure as well and has to check initSucceeded() itself.
    initDone_ = true;
    initOk_ = op->succeeded();
    if (initCallback) initCallback();
}

// Two requests in sequence, as the manifest is fetched for the version the first one returns. The
// reason and result members are set before `call` runs, so the callback can read them.
// lastCheckOk_ keeps the previous result until this check ends.
platform::Routine ResourceManager::UpdatePackageVersion(std::function<void(bool)> call) {
    lastCheckError_.clear();
    lastCheckAtManifest_ = false;
    if (!package) {
        Log::Error("package version check before Init");
        lastCheckError_ = "the package is not initialised";
        lastCheckOk_ = false;
        if (call) call(false);
        co_return;
    }
    auto version = package->RequestPackageVersionAsync(true, 60);
    co_await platform::WaitUntil([o = version.get()] { return o->IsDone(); });
    if (!version->succeeded()) {
        Log::Errorf("package version request failed: {}", version->error());
        lastCheckError_ = version->error();
        lastCheckOk_ = false;
        if (call) call(false);
        co_return;
    }
    // Stored as soon as the version is known. If the manifest then fails, packageVersion already
    // names the new version although the check as a whole failed.
    packageVersion = version->packageVersion();
    Log::Infof("package version: {}", packageVersion);
    auto manifest = package->UpdatePackageManifestAsync(packageVersion, true, 60);
    co_await platform::WaitUntil([o = manifest.get()] { return o->IsDone(); });
    lastCheckOk_ = manifest->succeeded();
    // Only this branch sets the manifest flag; a failed version request returned earlier with it
    // still false, which lets a caller tell the two failures apart.
    if (!manifest->succeeded()) {
        lastCheckError_ = manifest->error();
        lastCheckAtManifest_ = true;
    }
    if (manifest->succeeded()) {
        if (call) call(true);
    } else {
        if (call) call(false);
        Log::Errorf("package manifest update failed: {}", manifest->error());
    }
}

namespace {

void OnFileError(const std::string& fileName, const std::string& error) {
    Log::Warningf("download error: file {} error: {}", fileName, error);
}
void OnOver(bool ok) { Log::Infof("download over: {}", ok); }
void OnFileStart(const std::string& fileName, std::uint64_t size) {
    Log::Infof("download start: file {} size {}", fileName, size);
}

}  // namespace

platform::Routine ResourceManager::Download(std::function<void(bool)> stateCall, std::function<void(float)> downloadCall) {
    if (!package) {
        Log::Error("package download before Init");
        lastDownloadOk_ = false;
        if (stateCall) stateCall(false);
        co_return;
    }
    auto downloader = package->CreateResourceDownloader(downloadMaxCount, downloadRetryCount, downloadTimeout);
    // Cleared first, so that a run with nothing to fetch does not go on showing the byte counts of
    // the previous download.
    downloadBytes_ = {0, 0};
    if (downloader->TotalDownloadCount() == 0) {
        Log::Info("package up to date: nothing to download");
        lastDownloadOk_ = true;
        if (stateCall) stateCall(true);
        co_return;
    }
    downloader->OnDownloadErrorCallback = OnFileError;
    // The total is known before the first progress report, so downloadBytes() can already answer
    // {0, 5000} for 5000 bytes to fetch.
    downloadBytes_ = {0, downloader->TotalDownloadBytes()};
    // The singleton outlives the routine that owns the downloader.
    downloader->OnDownloadProgressCallback = [this, downloadCall](int, int, std::uint64_t totalBytes,
                                                                  std::uint64_t currentBytes) {
        // Stored before downloadCall runs, so a callback that asks downloadBytes() sees the
        // numbers behind its fraction: 250 of 1000 bytes gives {250, 1000} and 0.25.
        downloadBytes_ = {currentBytes, totalBytes};
        float fraction = DownloadFraction(currentBytes, totalBytes);
        Log::Debug(fmt::format("download progress: {}", fraction));
        if (downloadCall) downloadCall(fraction);
    };
    downloader->OnDownloadOverCallback = OnOver;
    downloader->OnStartDownloadFileCallback = OnFileStart;
    // All callbacks are attached before the start, so no early report is missed.
    downloader->BeginDownload();
    co_await platform::WaitUntil([d = downloader.get()] { return d->IsDone(); });
    // Recorded before stateCall, as a callback that asks for PackageSummary needs the new result.
    lastDownloadOk_ = downloader->succeeded();
    if (downloader->succeeded()) {
        Log::Info("package download succeeded");
        if (stateCall) stateCall(true);
    } else {
        Log::Info("package download failed");
        if (stateCall) stateCall(false);
    }
}

std::shared_ptr<platform::SceneHandle> ResourceManager::LoadScene(const std::string& pSceneName) {
    if (!package) {
        Log::Errorf("scene '{}' asked for before the package was initialised", pSceneName);
        return nullptr;
    }
    return package->LoadSceneAsync(pSceneName, false, 0);
}

// An empty list has two meanings, no tagged assets or no package yet; unlike LoadScene, the second
// is not logged.
std::vector<platform::AssetInfo> ResourceManager::LoadAllAsset() {
    return package ? package->GetAssetInfos(kPreloadTag) : std::vector<platform::AssetInfo>{};
}

void ResourceManager::Release() {
    // The cache goes first: its shared pointers hold the assets, which would otherwise still count
    // as in use during the unload.
    assetCache.clear();
    if (package) package->UnloadUnusedAssets();
}

nlohmann::json ResourceManager::PackageSummary() const {
    // Once loaded, the settings already contain the override. Without them the override is
    // reported, or -1 when there is none.
    int mode = settings ? settings->PlayMode : (playModeOverride_ ? *playModeOverride_ : -1);
    bool ok = initOk_;
    // A check or download that has not finished once counts as failed. In mode 2 with a good
    // initialisation and check but no download yet, ok is false; in modes 0 and 1 initialisation
    // alone decides.
    if (mode == 2 || mode == 3) ok = ok && lastCheckOk_.value_or(false) && lastDownloadOk_.value_or(false);
    return {{"mode", mode},
            {"version", package ? package->GetPackageVersion() : std::string()},
            {"downloaded", package ? package->downloadedFileCount() : 0},
            {"ok", ok}};
}

std::shared_ptr<platform::Object> ResourceManager::LoadCachedSync(const std::string& name,
                                                                  const std::function<bool(const platform::Object&)>& isType) {
    if (!package) {
        Log::Errorf("asset '{}' asked for before the package was initialised", name);
        return nullptr;
    }
    auto it = assetCache.find(name);
    if (it == assetCache.end()) {
        auto handle = package->LoadAssetSync(name, isType);
        // The object enters the cache before the handle is released, so the cache keeps it alive.
        // A null object is stored too: later requests for that name get null without asking the
        // package again until Release empties the cache.
        it = assetCache.emplace(name, handle->AssetObject()).first;
        handle->Release();
    }
    // The entry may have been loaded as another type. Such a request gets null and the entry stays
    // for callers that ask for the right type.
    return it->second && isType(*it->second) ? it->second : nullptr;
}

void ResourceManager::LoadCachedAsync(const std::string& name, std::function<bool(const platform::Object&)> isType,
                                      std::function<void(const std::shared_ptr<platform::Object>&)> done) {
    if (!package) {
        Log::Errorf("asset '{}' asked for before the package was initialised", name);
        done(nullptr);
        return;
    }
    // On a hit `done` runs before this method returns, otherwise possibly later, so callers must
    // be ready for both. Loads in progress are not recorded: two requests for one name before the
    // first completes both go to the package.
    if (auto it = assetCache.find(name); it != assetCache.end()) {
        done(it->second && isType(*it->second) ? it->second : nullptr);
        return;
    }
    auto handle = package->LoadAssetAsync(name, 0, isType);
    // The callback may come after this component is gone, so it holds a Handle and tests it
    // instead of capturing `this`. In that case only the cache entry is skipped; `done` still
    // runs.
    platform::Handle<ResourceManager> self(this);
    handle->Completed([self, name, done](platform::AssetHandle& h) {
        std::shared_ptr<platform::Object> obj = h.AssetObject();
        if (ResourceManager* rm = self.get()) rm->assetCache[name] = obj;
        // Not passed through isType again here; the cast in LoadResAsync turns an object of the
        // wrong type into null. The handle is released last, after the caller has had the object.
        done(obj);
        h.Release();
    });
}

}  // namespace game
