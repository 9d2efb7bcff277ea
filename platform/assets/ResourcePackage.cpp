/*
 * Runs a package of game assets from its manifest to loaded objects. Initialisation picks the
 * active manifest for the play mode; in host and web modes the version and manifest requests then
 * stage a newer one as pending, and CommitIfComplete makes it active once its files are here.
 * Asset and scene loads look up the active manifest, read bytes on a pool thread (LoadAssetSync on
 * the caller's) and build objects on the main thread. State sits in a shared Impl, which late
 * callbacks reach by weak pointer. Async results arrive through Pump, so it must keep being
 * called.
 */
#include "platform/assets/ResourcePackage.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/assets/AssetBundleCreateRequest.h"
#include "platform/assets/AssetSystem.h"
#include "platform/assets/AssetTypes.h"
#include "platform/assets/PackageBuilder.h"
#include "platform/assets/PackageImpl.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/StorageFolder.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr const char* kSceneExtension = ".scene";

// A function-local static is built on first use, so the slot exists even if another static
// initialiser asks for it early. It starts out null.
std::shared_ptr<ResourcePackage>& DefaultPackage() {
    static std::shared_ptr<ResourcePackage> p;
    return p;
}

// Reads the version named by "<folder>/<versionFile>" (the current one by default) and its manifest.
std::optional<PackageManifest> ReadLocalManifest(const std::string& folder, const std::string& package,
                                                 std::string* error, std::string versionFile = {}) {
    if (versionFile.empty()) versionFile = PackageManifest::VersionFileName(package);
    auto version = AtomicFile::ReadFile(folder + "/" + versionFile, error);
    if (!version) return std::nullopt;
    // The version text is parsed before it becomes part of the manifest's file name on the lines
    // below, so malformed text never reaches a path.
    std::optional<std::string> parsed = PackageManifest::ParseVersionText(*version, error);
    if (!parsed) {
        *error = "the saved version: " + *error;
        return std::nullopt;
    }
    const std::string& v = *parsed;
    auto text = AtomicFile::ReadFile(folder + "/" + PackageManifest::ManifestFileName(package, v), error);
    if (!text) return std::nullopt;
    auto m = PackageManifest::Parse(*text, error);
    // The contents are checked against the name they were found under. A manifest copied or
    // renamed into the wrong place would otherwise be taken for version `v`, and its bundle list
    // would be trusted for the wrong package.
    if (m && (m->package != package || m->version != v)) {
        *error = "the manifest belongs to another package or version";
        return std::nullopt;
    }
    return m;
}

// The cache's update state after a start (see the table in ResourcePackage.h):
// the saved current version if all its files are here, else the built-in one
// with the saved version left to finish; an unfinished update is kept to resume.
void RestoreUpdateState(ResourcePackage::Impl& d) {
    // On entry nothing is known to be cached. Each VerifyCached call below fills d.cachedFiles for
    // one manifest, and `complete` relies on that through Has, so a manifest must be verified
    // before it is judged complete.
    const auto& p = d.params;
    std::string error;
    std::optional<PackageManifest> saved = ReadLocalManifest(p.cacheFolder, d.name, &error);
    // The warning needs a version file to exist: an empty cache on a first start is normal and
    // stays quiet.
    if (!saved && fs::exists(d.CacheFile(PackageManifest::VersionFileName(d.name))))
        Log::Warningf("package '{}': saved manifest unusable ({}); using the built-in one", d.name, error);
    std::optional<PackageManifest> builtin = ReadLocalManifest(p.builtinFolder, d.name, &error);
    const auto started = std::chrono::steady_clock::now();
    if (saved) d.VerifyCached(*saved);
    // The pending note names an update that had not become current when the last run ended. Its
    // absence is the usual case, so `error` is not reported here.
    std::optional<PackageManifest> unfinished =
        ReadLocalManifest(p.cacheFolder, d.name, &error, PackageManifest::PendingFileName(d.name));
    // A note for the version that is already current means the last run ended after the version
    // file was written but before the note was removed. There is nothing to resume, and the stale
    // note is deleted further down.
    if (unfinished && saved && unfinished->version == saved->version) unfinished.reset();
    if (unfinished) d.VerifyCached(*unfinished);
    Log::Infof("package '{}': cached files checked in {} ms", d.name,
               std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count());
    auto complete = [&](const PackageManifest& m) {
        return std::all_of(m.bundles.begin(), m.bundles.end(), [&](const BundleInfo& b) { return d.Has(b); });
    };
    // Example: saved 1.2 lacks one file, the built-in version is 1.0 and there is no note. Then
    // 1.0 becomes active and 1.2 pending, so only the lost file has to be fetched. If a note names
    // 1.3, that stays the goal and 1.2 is dropped. With no usable built-in manifest, the saved one
    // stays active although incomplete, and playable() returns false.
    if (saved && !complete(*saved)) {
        Log::Warningf("package '{}': version {} lacks files here (damaged or removed); {} until they are fetched again",
                      d.name, saved->version, builtin ? "the built-in package plays" : "it is incomplete");
        if (builtin) {
            if (!unfinished) unfinished = std::move(saved);
            // Moving from an optional leaves it engaged, so without the reset `saved` would still
            // test true and win the choice of the active manifest below.
            saved.reset();
        }
    }
    d.active = saved ? std::move(saved) : std::move(builtin);
    if (!d.active && unfinished && complete(*unfinished)) d.active = std::move(unfinished);
    if (unfinished) {
        Log::Infof("package '{}': the update to version {} is unfinished; the next update goes on with it", d.name,
                   unfinished->version);
        d.pending = std::move(unfinished);
    } else {
        // The error code overload keeps a missing note, the common case, from throwing.
        std::error_code ec;
        fs::remove(d.CacheFile(PackageManifest::PendingFileName(d.name)), ec);  // done, or of no use
    }
    d.CommitIfComplete();  // killed after the last file, before the version moved
}

}  // namespace

// A bundle counts as present when its cached copy passed verification or when the app's query hook
// says it was shipped with the app. The set is looked at first, so the hook is asked only about
// files the cache lacks. No disk access happens here, which keeps completeness checks cheap.
bool ResourcePackage::Impl::Has(const BundleInfo& b) const {
    if (cachedFiles.count(b.file)) return true;
    return params.buildinQueryServices && params.buildinQueryServices->Query(name, b.file, b.crc);
}

// Adds to cachedFiles those bundles of `m` whose stored file has the size and SHA-256 the manifest
// gives, and deletes files that do not match. Names already in the set are skipped, so a file
// shared by two manifests is hashed once. The set only grows here, which lets callers verify
// several manifests in turn.
void ResourcePackage::Impl::VerifyCached(const PackageManifest& m) {
    for (const auto& b : m.bundles) {
        if (cachedFiles.count(b.file)) continue;
        const std::string path = CachedPath(b.file);
        std::error_code ec;
        const auto size = fs::file_size(path, ec);
        if (ec) continue;  // not downloaded
        // The size is compared first because it costs no read: a file cut short is rejected
        // without hashing it.
        if (size == b.size) {
            // Hashing what is here costs well under a millisecond per 100 KB; a
            // damaged file found now is fetched again before the game needs it.
            if (auto h = Crypto::Sha256HexOfFile(path); h && *h == b.hash) {
                cachedFiles.insert(b.file);
                continue;
            }
        }
        Log::Warningf("package '{}': cached file {} is damaged ({}); it is removed and fetched again", name, b.file,
                      size == b.size ? "its SHA-256 does not match" : "its size does not match");
        fs::remove(path, ec);
    }
}

// Makes the pending manifest active if its bundles are all present. Returns true when nothing is
// left to finish, which includes having had no pending manifest, and false when a bundle is still
// missing, in which case nothing changes. It can therefore be called after any step that may have
// supplied the last file.
bool ResourcePackage::Impl::CommitIfComplete() {
    if (!pending) return true;
    for (const auto& b : pending->bundles)
        if (!Has(b)) return false;
    // The version file names the current version: renamed into place only now
    // that every file of the new one is here. The pending note goes last.
    const std::string version = pending->version;
    // The manifest the version file will name must last as long as it; the
    // version file's folder fsync then covers its name too.
    std::string unsynced;
    const std::string manifestPath = CacheFile(PackageManifest::ManifestFileName(name, version));
    if (std::error_code ec; fs::exists(manifestPath, ec) && !AtomicFile::Sync(manifestPath, &unsynced))
        Log::Warningf("package '{}': {}", name, unsynced);
    // The version file moves before the note is removed. If the process dies between the two, the
    // next start finds the note naming the current version and discards it; in the reverse order a
    // death in between would lose track of the finished update.
    auto w = AtomicFile::WriteAtomic(CacheFile(PackageManifest::VersionFileName(name)), version);
    // A write that reports an error but did replace the file gives no warning here, since the new
    // version is then what the file names.
    if (!w && !w.replaced)
        Log::Warningf("package '{}': cannot save version {} as current ({}); it is used for this run, and the next "
                      "start plays the previous one",
                      name, version, w.error);
    std::error_code ec;
    fs::remove(CacheFile(PackageManifest::PendingFileName(name)), ec);
    // The switch happens in memory even if saving failed, so this run uses the new version either
    // way. The reset is needed because a moved-from optional still holds a value, and `pending`
    // would go on testing true.
    active = std::move(pending);
    pending.reset();
    {
        // Bundles and assets of the previous version must not serve the new one.
        std::lock_guard lock(bundleMutex);
        bundles.clear();
    }
    // These tables are keyed by address, and an address may stand for different content in the new
    // version. Objects the game still holds live on; the next load of the same address builds a
    // new one.
    assets.clear();
    assetBundle.clear();
    Log::Infof("package '{}': version {} is complete and current", name, version);
    return true;
}

// The Impl is a separate shared object so that requests and pool jobs can hold weak pointers to it
// and notice when the package is gone. The registration made here is undone in the destructor.
ResourcePackage::ResourcePackage(std::string name) : name_(std::move(name)), impl_(std::make_shared<Impl>()) {
    impl_->name = name_;
    AssetSystem::Add(this);
}

ResourcePackage::~ResourcePackage() { AssetSystem::Remove(this); }

// Replaces the default package; null is allowed and leaves none. The resolver asks for the default
// on each lookup instead of capturing this one, so a later change of package takes effect for it
// too.
void ResourcePackage::SetDefaultPackage(std::shared_ptr<ResourcePackage> package) {
    DefaultPackage() = std::move(package);
    // Scene and template data name package assets by address.
    ComponentRegistry::Get().SetAssetResolver([](const std::type_info&, std::string_view address) {
        auto p = GetDefaultPackage();
        if (!p) return std::shared_ptr<Object>();
        // The requested type is ignored, and a failed load yields a null object, the same result
        // as having no default package.
        return p->LoadAssetSync(address)->AssetObject();
    });
}

std::shared_ptr<ResourcePackage> ResourcePackage::GetDefaultPackage() { return DefaultPackage(); }

bool ResourcePackage::initialized() const { return impl_->initialized; }
PlayMode ResourcePackage::playMode() const { return impl_->params.mode; }
int ResourcePackage::downloadedFileCount() const { return impl_->downloaded; }

std::string ResourcePackage::GetPackageVersion() const { return impl_->active ? impl_->active->version : std::string(); }

std::string ResourcePackage::pendingVersion() const { return impl_->pending ? impl_->pending->version : std::string(); }

// Tells whether the active version can be used as it stands. Modes that are not Remote() need just
// an active manifest; in the others each of its bundles must be present. The answer can turn false
// again later, when a damaged cached bundle is dropped.
bool ResourcePackage::playable() const {
    const Impl& d = *impl_;
    if (!d.initialized || !d.active) return false;
    if (!d.Remote()) return true;
    return std::all_of(d.active->bundles.begin(), d.active->bundles.end(), [&](const BundleInfo& b) { return d.Has(b); });
}

PackageManifest ResourcePackage::activeManifest() const { return impl_->active ? *impl_->active : PackageManifest(); }

// Drives the async work from the main thread. HTTP callbacks go first, so a completion they post
// is already queued when the queue is drained.
void ResourcePackage::Pump() {
    // Keep the inside alive while its callbacks run (one may drop the package).
    auto keep = impl_;
    if (keep->http) keep->http->Pump();
    keep->completions->Drain();
}

// Does its work before returning, so the operation handed back is already finished, as a success
// or a failure. `fail` logs, finishes it and returns it, which keeps each early exit to one
// statement.
std::shared_ptr<PackageOperation> ResourcePackage::InitializeAsync(InitializeParameters parameters) {
    auto op = std::make_shared<PackageOperation>();
    Impl& d = *impl_;
    auto fail = [&](std::string error) {
        Log::Errorf("package '{}' initialisation failed: {}", name_, error);
        op->Finish(false, std::move(error));
        return op;
    };
    if (d.initStarted) return fail("the package is initialised already");
    // Set before the checks and not cleared on failure: a package object gets one attempt, and a
    // second call fails even if the first one did.
    d.initStarted = true;
    // The name becomes part of the cache folder and of file names below, so it is checked before
    // any path is built from it.
    if (!PackageManifest::IsSafeFileName(name_)) return fail("the package name is not a plain name");
    d.params = std::move(parameters);
    auto& p = d.params;
    if (p.builtinFolder.empty()) p.builtinFolder = Application::builtinPackagePath();
    if (p.simulateFolder.empty()) p.simulateFolder = (fs::path(Application::dataPath()) / "res").string();
    // Each package gets its own folder by default: base `/data/app` and name `main` give
    // `/data/app/Packages/main`. The storage root stands in when the application has no persistent
    // path.
    if (p.cacheFolder.empty()) {
        std::string base = Application::persistentDataPath().empty() ? StorageFolder::Root() : Application::persistentDataPath();
        p.cacheFolder = (fs::path(base) / "Packages" / name_).string();
    }
    std::string error;
    switch (p.mode) {
        // The manifest is made by scanning the loose resource folder, so no version file or built
        // bundle is involved. Prepare later points loads straight at the loose files.
        case PlayMode::EditorSimulate: {
            auto m = PackageBuilder::Scan(p.simulateFolder, name_, &error);
            if (!m) return fail(error);
            d.active = std::move(*m);
            break;
        }
        case PlayMode::Offline: {
            auto m = ReadLocalManifest(p.builtinFolder, name_, &error);
            if (!m) return fail("no usable built-in package in " + p.builtinFolder + ": " + error);
            d.active = std::move(*m);
            break;
        }
        case PlayMode::Host:
        case PlayMode::Web: {
            // Required up front because the version and manifest requests dereference the hook
            // without checking it again.
            if (!p.remoteServices) return fail("host and web modes need the remote address hook");
            std::error_code ec;
            // An existing folder is not an error for create_directories, so `ec` reports real
            // failures; the extra test makes sure that what is there is a folder.
            fs::create_directories(d.FilesFolder(), ec);
            if (ec || !fs::is_directory(d.FilesFolder())) return fail("cannot make the cache folder " + d.FilesFolder() + ": " + ec.message());
            // Leftovers of downloads and writes cut off by a crash are never loaded.
            for (const auto& entry : fs::directory_iterator(d.FilesFolder(), ec))
                if (entry.path().extension() == ".part") fs::remove(entry.path(), ec);
            AtomicFile::RemoveLeftoversIn(p.cacheFolder);
            // Finding no usable manifest is not a failure in these modes. Initialisation still
            // succeeds with an empty version, and playable() stays false until an update brings
            // one.
            RestoreUpdateState(d);
            break;
        }
        default:
            return fail("unknown play mode " + std::to_string(static_cast<int>(p.mode)));
    }
    d.initialized = true;
    Log::Infof("package '{}' initialised, version '{}'", name_, GetPackageVersion());
    op->Finish(true);
    return op;
}

namespace {

/// One request over the main address and then the fallback: each answer the
/// transport got goes to `accept` (with the package, null once it is gone),
/// which applies it and returns true, or fills `error` and returns false to try
/// the next address; after the last one, `failed` gets the last error. Only the
/// pending response holds the round, so nothing is left when the client drops it.
struct FetchRound {
    // Weak, so a request in flight does not keep the package alive.
    std::weak_ptr<ResourcePackage::Impl> weak;
    std::vector<std::string> urls;
    int timeoutSeconds = 0;
    std::uint64_t maxBodyBytes = 0;
    std::function<bool(const HttpResponse&, ResourcePackage::Impl*, std::string&)> accept;
    std::function<void(const std::string&)> failed;
};

// Sends the request to address `i` and moves on to the next from inside the response callback.
// Example with two addresses: the first answers with `ok` false, no error text and status 503, so
// `error` is "HTTP 503" and address 1 is tried; if that fails too, `failed` gets the second error
// and the first is lost. A round ends in one accepted answer or one call of `failed`.
void FetchFrom(std::shared_ptr<FetchRound> round, std::size_t i) {
    auto d = round->weak.lock();
    if (!d) return;
    HttpRequest req;
    req.url = round->urls[i];
    req.timeoutSeconds = round->timeoutSeconds;
    req.maxBodyBytes = round->maxBodyBytes;
    d->Http().Send(req, [round, i](const HttpResponse& r) {
        auto d = round->weak.lock();
        std::string error;
        if (!r.ok) error = r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error;
        else if (round->accept(r, d.get(), error)) return;
        // Without the package there is no client to send with, so the round then ends at once with
        // the error at hand, even if an address is left.
        if (d && i + 1 < round->urls.size()) return FetchFrom(round, i + 1);
        round->failed(error);
    });
}

/// The main address of `file`, then its fallback when that differs.
std::vector<std::string> AddressesOf(IRemoteServices& remote, const std::string& file, const std::string& suffix = {}) {
    // The suffix is added to both addresses, so equal ones still compare equal and are not tried
    // twice. The list has at least one entry, which FetchFrom(round, 0) relies on.
    std::vector<std::string> urls{remote.GetRemoteMainURL(file) + suffix};
    std::string fallback = remote.GetRemoteFallbackURL(file) + suffix;
    if (fallback != urls[0]) urls.push_back(fallback);
    return urls;
}

}  // namespace

// Asks which version is on offer and puts it in the operation; the package itself is not changed.
// Modes without a server answer at once with their active version, or fail when there is none. To
// move to the version found, pass it to UpdatePackageManifestAsync.
std::shared_ptr<PackageOperation> ResourcePackage::RequestPackageVersionAsync(bool appendTimeTicks, int timeoutSeconds) {
    auto op = std::make_shared<PackageOperation>();
    Impl& d = *impl_;
    if (!d.initialized) {
        op->Finish(false, "the package is not initialised");
        return op;
    }
    if (!d.Remote()) {
        op->packageVersion_ = GetPackageVersion();
        op->Finish(d.active.has_value(), d.active ? "" : "no local package");
        return op;
    }
    std::string file = PackageManifest::VersionFileName(name_);
    std::string suffix;
    // A changing query makes the address differ from earlier ones, so HTTP caches on the way do
    // not answer with an old version. A clock 5 seconds past its epoch gives `?t=5000`.
    if (appendTimeTicks) {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
        suffix = "?t=" + std::to_string(ms.count());
    }
    auto round = std::make_shared<FetchRound>();
    round->weak = impl_;
    round->urls = AddressesOf(*d.params.remoteServices, file, suffix);
    round->timeoutSeconds = timeoutSeconds;
    round->maxBodyBytes = PackageManifest::kMaxVersionBytes;
    // The package pointer is not used: the answer goes just to the operation, so it can finish
    // even when the package is gone. Unparsable text counts as a failed address and leads to the
    // fallback.
    round->accept = [op](const HttpResponse& r, Impl*, std::string& error) {
        std::optional<std::string> v = PackageManifest::ParseVersionText(r.body, &error);
        if (!v) {
            error = "the server's answer: " + error;
            return false;
        }
        op->packageVersion_ = *v;
        op->Finish(true);
        return true;
    };
    round->failed = [op](const std::string& error) { op->Finish(false, "version request failed: " + error); };
    FetchFrom(round, 0);
    return op;
}

// Fetches the manifest of `version` and makes it the pending one; it becomes active here too if
// its bundles are already present. Success means the manifest was accepted, not that the files are
// here: compare pendingVersion() or playable() for that.
std::shared_ptr<PackageOperation> ResourcePackage::UpdatePackageManifestAsync(const std::string& version,
                                                                              bool savePackageVersion,
                                                                              int timeoutSeconds) {
    auto op = std::make_shared<PackageOperation>();
    Impl& d = *impl_;
    op->packageVersion_ = version;
    if (!d.initialized) {
        op->Finish(false, "the package is not initialised");
        return op;
    }
    // Checked before use because the version goes into the manifest's file name, and so into both
    // the address and the cache path.
    if (!PackageManifest::IsValidVersion(version)) {
        op->Finish(false, "'" + version + "' is not a valid version");
        return op;
    }
    if (!d.Remote()) {
        // Local modes cannot change version, so the call succeeds just for the version they
        // already have.
        bool same = d.active && d.active->version == version;
        op->Finish(same, same ? "" : "version '" + version + "' is not the local package's");
        return op;
    }
    std::string file = PackageManifest::ManifestFileName(name_, version);
    std::string package = name_;
    auto round = std::make_shared<FetchRound>();
    round->weak = impl_;
    round->urls = AddressesOf(*d.params.remoteServices, file);
    round->timeoutSeconds = timeoutSeconds;
    round->maxBodyBytes = PackageManifest::kMaxManifestBytes;
    round->accept = [op, version, package, savePackageVersion](const HttpResponse& r, Impl* d, std::string& error) {
        if (!d) {
            error = "the package is gone";
            return false;
        }
        std::optional<PackageManifest> m = PackageManifest::Parse(r.body, &error);
        if (!m) return false;
        // A server can answer with a well-formed manifest of something else; rejecting it here
        // sends the round on to the fallback address.
        if (m->package != package || m->version != version) {
            error = "the manifest is for another package or version";
            return false;
        }
        // With another update pending the work goes on even for the active version. Example: 1.0
        // is active, 1.1 pending and 1.0 requested; 1.0 replaces 1.1 as pending and, its files
        // being here, is committed again, which ends the update to 1.1.
        if (d->active && d->active->version == version && !d->pending) {
            op->Finish(true);  // nothing new
            return true;
        }
        if (savePackageVersion) {
            // Manifest first, then the pending note naming it; the version file
            // moves only when every file is here (CommitIfComplete). No fsync yet:
            // losing these to a power cut loses only the update's progress, as
            // the start checks whatever it finds again.
            constexpr auto kKillOnly = AtomicFile::Durability::KillOnly;
            auto a = AtomicFile::WriteAtomic(d->CacheFile(PackageManifest::ManifestFileName(package, version)), r.body,
                                             kKillOnly);
            // Written only after the manifest was saved, so the note does not name a manifest that
            // failed to be stored.
            if (a) a = AtomicFile::WriteAtomic(d->CacheFile(PackageManifest::PendingFileName(package)), version, kKillOnly);
            if (!a) Log::Warningf("package '{}': cannot save manifest {} ({}); it is used for this run only", package, version, a.error);
        }
        d->pending = std::move(m);
        // Picks up files already in the cache, for example from an earlier, interrupted download
        // of the same version, so they are not fetched again. The commit below depends on this, as
        // it counts just verified or built-in files.
        d->VerifyCached(*d->pending);
        d->CommitIfComplete();
        op->Finish(true);
        return true;
    };
    round->failed = [op](const std::string& error) { op->Finish(false, "manifest request failed: " + error); };
    FetchFrom(round, 0);
    return op;
}

namespace {

enum class Source { None, Cache, Builtin };

// Where a bundle's stored file is: the cache, the built-in folder, or not here (yet).
Source LocateBundle(ResourcePackage::Impl& d, const BundleInfo& b, std::string* path) {
    // A cached copy is preferred to the built-in one. Offline mode gives the path without looking
    // at the disk, so a missing file shows up when it is loaded. Editor simulation ends in
    // `default`, as Prepare handles it before coming here.
    switch (d.params.mode) {
        case PlayMode::Offline: *path = d.params.builtinFolder + "/" + b.file; return Source::Builtin;
        case PlayMode::Host:
        case PlayMode::Web: {
            if (d.cachedFiles.count(b.file)) {
                *path = d.CachedPath(b.file);
                return Source::Cache;
            }
            if (d.params.buildinQueryServices && d.params.buildinQueryServices->Query(d.name, b.file, b.crc)) {
                *path = d.params.builtinFolder + "/" + b.file;
                return Source::Builtin;
            }
            return Source::None;
        }
        default: return Source::None;
    }
}

// The app's build stores every built-in bundle transformed, whatever the mode;
// a web server's bundles come plain, so only they skip the hook.
std::shared_ptr<IDecryptionServices> HookFor(const ResourcePackage::Impl& d, Source source) {
    // Null means the bundle is loaded straight from its file; see LoadStoredBundle.
    if (d.params.mode == PlayMode::Web && source == Source::Cache) return nullptr;
    return d.params.decryptionServices;
}

// What a loader thread needs to open one bundle, copied out of the package so that the thread does
// not read tables the main thread may change.
struct BundleJob {
    std::string bundleName;
    std::string path;
    bool fromCache = false;
    std::string file;
    std::string crc;
    std::shared_ptr<IDecryptionServices> hook;
};

// Loads a stored bundle; on a loader thread when `async`. Touches no package state.
std::shared_ptr<AssetBundle> LoadStoredBundle(const BundleJob& job, bool async, std::string* error) {
    if (!job.hook) return AssetBundle::LoadFromFile(job.path, error);
    DecryptFileInfo info{job.bundleName, job.path, job.crc};
    std::shared_ptr<const BundleBytes> stream;
    std::shared_ptr<AssetBundle> bundle;
    if (async) {
        // Waiting here blocks the calling thread until the hook is done, which is acceptable
        // because the async path runs on a pool thread. A null request is handled apart from a
        // failed one, as it has no error to ask for.
        auto req = job.hook->LoadBundleAsync(info, stream);
        bundle = req ? req->Wait() : nullptr;
        if (!bundle) *error = req ? req->error() : "the decryption hook gave no request";
    } else {
        bundle = job.hook->LoadBundle(info, stream);
        if (!bundle) *error = "the stored bundle could not be restored and loaded";
    }
    return bundle;
}

}  // namespace

// Main thread: a bundle that failed to load from the cache is damaged; forget it
// so that the next download fetches it again.
static void DropDamaged(ResourcePackage::Impl& d, const BundleJob& job) {
    // Built-in files are left alone, as they are part of the app and cannot be downloaded into
    // place.
    if (!job.fromCache) return;
    std::error_code ec;
    fs::remove(job.path, ec);
    // Has() now answers from the built-in query alone for this file, so the package stops being
    // playable if that does not cover it.
    d.cachedFiles.erase(job.file);
    Log::Warningf("package '{}': removed damaged cached file {}; it will be downloaded again", d.name, job.file);
}

namespace {

// The outcome of looking up an address. `error` is tested first; if it is empty, a non-empty
// `loosePath` means a plain file, a non-null `bundle` means one already loaded, and otherwise
// `job` says how to load it.
struct Prepared {
    const AssetInfo* info = nullptr;
    std::shared_ptr<AssetBundle> bundle;  // loaded already
    BundleJob job;                        // else: how to load it
    std::string loosePath;                // editor simulation
    std::string error;
};

// Main-thread half of a load: turns an address into a Prepared without opening a file, so it is
// quick enough for the caller's frame. The slow part is left to LoadStoredBundle and ReadAsset.
Prepared Prepare(ResourcePackage::Impl& d, std::string_view address) {
    Prepared p;
    if (!d.initialized || !d.active) {
        p.error = "the package is not initialised";
        return p;
    }
    p.info = d.active->FindAsset(address);
    if (!p.info) {
        p.error = "no asset at '" + std::string(address) + "'";
        return p;
    }
    if (d.params.mode == PlayMode::EditorSimulate) {
        p.loosePath = d.params.simulateFolder + "/" + p.info->assetPath;
        return p;
    }
    {
        // The bundle table is guarded by bundleMutex wherever it is touched. Copying the shared
        // pointer out lets the bundle outlive its table entry during the read.
        std::lock_guard lock(d.bundleMutex);
        if (auto it = d.bundles.find(p.info->bundle); it != d.bundles.end()) p.bundle = it->second;
    }
    if (p.bundle) return p;
    const BundleInfo* b = d.active->FindBundle(p.info->bundle);
    std::string path;
    // A bundle the manifest does not list and one whose file is not here end in the same error.
    const Source source = b ? LocateBundle(d, *b, &path) : Source::None;
    if (source == Source::None) {
        p.error = "bundle '" + p.info->bundle + "' is not downloaded";
        return p;
    }
    p.job = BundleJob{b->name, path, source == Source::Cache, b->file, b->crc, HookFor(d, source)};
    return p;
}

// Bytes of the asset: from the loose file or the bundle. On any thread.
bool ReadAsset(const Prepared& p, const std::shared_ptr<AssetBundle>& bundle, std::string& out, std::string* error) {
    if (!p.loosePath.empty()) {
        auto text = AtomicFile::ReadFile(p.loosePath, error);
        if (!text) return false;
        out = std::move(*text);
        return true;
    }
    // `bundle` must not be null here; callers reach this with one loaded or take the loose file
    // branch above.
    auto bytes = bundle->Read(p.info->assetPath);
    if (!bytes) {
        *error = "bundle '" + p.info->bundle + "' lacks " + p.info->assetPath;
        return false;
    }
    // The bytes are copied out, so the result stays valid after the bundle is released.
    out.assign(*bytes);
    return true;
}

}  // namespace

// Main thread: the asset object for `info` from its bytes, through the live-asset table.
static std::shared_ptr<Object> MakeAsset(ResourcePackage::Impl& d, const AssetInfo& info, std::string_view bytes,
                                         std::string* error) {
    // Makes loads of one address share one object. Two async loads may both read the bytes; the
    // first completion creates the object and the second finds it here and drops its own bytes.
    // The table holds weak pointers, so an entry whose object has died is loaded afresh and
    // overwritten.
    if (auto it = d.assets.find(info.address); it != d.assets.end())
        if (auto live = it->second.lock()) return live;
    const AssetTypes::Kind* kind = AssetTypes::ForPath(info.assetPath);
    if (!kind) {
        *error = "no asset kind for '" + info.assetPath + "'";
        return nullptr;
    }
    auto obj = kind->load(bytes, info.assetPath);
    if (!obj) {
        *error = "'" + info.assetPath + "' could not be read as its kind";
        return nullptr;
    }
    // A name set by the loader is kept; the address is used only when there is none.
    if (obj->name().empty()) obj->set_name(info.address);
    d.assets[info.address] = obj;
    // Written together with the entry above: UnloadUnusedAssets uses it to find which bundle a
    // live asset came from.
    d.assetBundle[info.address] = info.bundle;
    return obj;
}

// The last step of asset loads. A wrong type turns into a null object with an error, so a handle
// does not carry an object the caller did not ask for. An empty `isType` accepts any object.
void ResourcePackage::FinishHandle(AssetHandle& h, std::shared_ptr<Object> obj, std::string error,
                                   const std::function<bool(const Object&)>& isType) {
    if (obj && isType && !isType(*obj)) {
        error = "asset '" + h.address() + "' is not of the requested type";
        obj.reset();
    }
    h.Finish(std::move(obj), std::move(error));
}

std::shared_ptr<AssetHandle> ResourcePackage::LoadAssetSync(std::string_view address,
                                                            const std::function<bool(const Object&)>& isType) {
    auto h = std::make_shared<AssetHandle>(std::string(address));
    Impl& d = *impl_;
    // A live object is returned without consulting the manifest, so repeated loads cost one table
    // lookup and no file access.
    if (auto it = d.assets.find(std::string(address)); it != d.assets.end()) {
        if (auto live = it->second.lock()) {
            FinishHandle(*h, live, {}, isType);
            return h;
        }
    }
    Prepared p = Prepare(d, address);
    std::string error = p.error;
    std::shared_ptr<Object> obj;
    if (error.empty()) {
        if (!p.bundle && p.loosePath.empty()) {
            p.bundle = LoadStoredBundle(p.job, false, &error);
            if (p.bundle) {
                std::lock_guard lock(d.bundleMutex);
                // emplace leaves an existing entry in place, so a bundle already in the table is
                // not swapped for another copy.
                d.bundles.emplace(p.info->bundle, p.bundle);
            } else {
                DropDamaged(d, p.job);
            }
        }
        std::string bytes;
        if (error.empty() && ReadAsset(p, p.bundle, bytes, &error)) obj = MakeAsset(d, *p.info, bytes, &error);
    }
    // Covers failed loads. A type mismatch is found on the next line instead, so it reaches the
    // caller through the handle and is not logged.
    if (!obj) Log::Warningf("package '{}': load of '{}' failed: {}", name_, address, error);
    FinishHandle(*h, std::move(obj), std::move(error), isType);
    return h;
}

// Runs in three stages: Prepare on the caller's thread, the file work on the pool, and the table
// updates, object creation and handle on the main thread through the completion queue. There is no
// early look for a live object as in LoadAssetSync; MakeAsset does the sharing at the end.
std::shared_ptr<AssetHandle> ResourcePackage::LoadAssetAsync(std::string_view address, int priority,
                                                             std::function<bool(const Object&)> isType) {
    auto h = std::make_shared<AssetHandle>(std::string(address));
    Impl& d = *impl_;
    Prepared p = Prepare(d, address);
    if (!p.error.empty()) {
        // Reported on the main thread later, like every async result.
        d.completions->Post([h, e = p.error, isType, name = name_]() mutable {
            Log::Warningf("package '{}': load of '{}' failed: {}", name, h->address(), e);
            FinishHandle(*h, nullptr, std::move(e), isType);
        });
        return h;
    }
    // The job holds the package weakly but the queue strongly, so it can still post its result
    // after the package is gone.
    std::weak_ptr<Impl> weak = impl_;
    auto queue = d.completions;
    AssetInfo info = *p.info;
    d.Pool().Run(
        [weak, queue, h, p, info, isType, name = name_]() mutable {
            std::string error;
            std::shared_ptr<AssetBundle> bundle = p.bundle;
            // Tells the completion whether this job opened the bundle or got it from the table;
            // just a newly opened one has to be added there.
            bool loadedHere = false;
            if (!bundle && p.loosePath.empty()) {
                bundle = LoadStoredBundle(p.job, true, &error);
                loadedHere = true;
            }
            std::string bytes;
            bool ok = (bundle || !p.loosePath.empty()) && ReadAsset(p, bundle, bytes, &error);
            queue->Post([weak, h, p, info, isType, name, bundle, loadedHere, ok, bytes = std::move(bytes),
                         error = std::move(error)]() mutable {
                auto d = weak.lock();
                std::shared_ptr<Object> obj;
                if (d) {
                    if (bundle && loadedHere) {
                        std::lock_guard lock(d->bundleMutex);
                        d->bundles.emplace(info.bundle, bundle);
                    } else if (!bundle && p.loosePath.empty()) {
                        // No bundle means that opening the file failed. An asset missing from a
                        // bundle that did open does not come here, so the file is kept.
                        DropDamaged(*d, p.job);
                    }
                    if (ok) obj = MakeAsset(*d, info, bytes, &error);
                } else if (error.empty()) {
                    // An error from the read is more useful than this one and is left as it is.
                    error = "the package is gone";
                }
                if (!obj) Log::Warningf("package '{}': load of '{}' failed: {}", name, h->address(), error);
                FinishHandle(*h, std::move(obj), std::move(error), isType);
            });
        },
        priority);
    return h;
}

// Finds the scene's JSON in the package, parses it and hands it to SceneManager; names the package
// does not know are looked for among the app's own scenes. File work runs on the pool, the rest on
// the main thread. The handle is finished on failure too, so callers need not watch the package.
std::shared_ptr<SceneHandle> ResourcePackage::LoadSceneAsync(const std::string& sceneName, bool suspendLoad, int priority) {
    auto h = std::make_shared<SceneHandle>(sceneName);
    Impl& d = *impl_;
    const AssetInfo* info = d.active ? d.active->FindAsset(sceneName) : nullptr;
    auto start = [h, suspendLoad](std::shared_ptr<AsyncOperation> op) {
        if (!op) return h->Finish(false, "the scene could not be loaded");
        // With `suspendLoad` the scene is loaded but not activated until this flag is set to true.
        op->allowSceneActivation = !suspendLoad;
        h->Attach(op);
        op->OnCompleted([h](AsyncOperation& o) { h->Finish(!o.failed(), o.error()); });
    };
    // A scene in the package wins over an app scene of the same name. An address that names
    // something other than a `.scene` file is treated as not found here, so it can still match an
    // app scene.
    if (!info || AssetTypes::ExtensionOf(info->assetPath) != kSceneExtension) {
        if (SceneManager::GetBuildIndex(sceneName) >= 0) {
            start(SceneManager::LoadSceneAsync(sceneName));
            return h;
        }
        std::string error = "no scene '" + sceneName + "' in the package or the app";
        Log::Errorf("package '{}': {}", name_, error);
        h->Finish(false, error);
        return h;
    }
    Prepared p = Prepare(d, sceneName);
    if (!p.error.empty()) {
        Log::Errorf("package '{}': scene '{}': {}", name_, sceneName, p.error);
        h->Finish(false, p.error);
        return h;
    }
    std::weak_ptr<Impl> weak = impl_;
    auto queue = d.completions;
    d.Pool().Run(
        [weak, queue, h, p, start, sceneName, name = name_]() {
            std::string error;
            std::shared_ptr<AssetBundle> bundle = p.bundle;
            // A bundle opened for a scene is not put into the bundle table. It is released once
            // the completion is done with it, as the scene needs just the copied bytes.
            if (!bundle && p.loosePath.empty()) bundle = LoadStoredBundle(p.job, true, &error);
            std::string bytes;
            bool ok = (bundle || !p.loosePath.empty()) && ReadAsset(p, bundle, bytes, &error);
            queue->Post([weak, h, p, start, sceneName, name, bundle, ok, bytes = std::move(bytes), error]() mutable {
                auto d = weak.lock();
                // Unlike an asset load, a scene load goes on when the package is gone: the package
                // is needed here just to forget a damaged file.
                if (d && !bundle && p.loosePath.empty()) DropDamaged(*d, p.job);
                nlohmann::json doc;
                if (ok) {
                    std::string why;
                    auto parsed = ParseBoundedJson(bytes, &why);
                    if (parsed) {
                        doc = std::move(*parsed);
                    } else {
                        // Data that was read but does not parse joins the read failures, so one
                        // branch below reports both.
                        ok = false;
                        error = "the scene data is " + why;
                    }
                }
                if (!ok) {
                    Log::Errorf("package '{}': scene '{}': {}", name, sceneName, error);
                    return h->Finish(false, error);
                }
                start(SceneManager::LoadSceneAsync(sceneName, std::move(doc)));
            });
        },
        priority);
    return h;
}

// Returns copies, so the list stays valid when another version becomes active. Without an active
// manifest it is empty.
std::vector<AssetInfo> ResourcePackage::GetAssetInfos(std::string_view tag) const {
    std::vector<AssetInfo> out;
    if (!impl_->active) return out;
    for (const auto& a : impl_->active->assets)
        if (a.HasTag(tag)) out.push_back(a);
    return out;
}

// Drops table entries of dead assets, then the bundles no live asset came from. Example: `ui` has
// one live and one dead asset and `fx` only dead ones; the dead entries go, `ui` stays and `fx` is
// released. The asset pass must come first, because it collects the bundles in use.
void ResourcePackage::UnloadUnusedAssets() {
    Impl& d = *impl_;
    std::set<std::string> inUse;
    for (auto it = d.assets.begin(); it != d.assets.end();) {
        if (it->second.expired()) {
            d.assetBundle.erase(it->first);
            // erase returns the next entry, so the loop advances without touching the erased one.
            it = d.assets.erase(it);
        } else {
            inUse.insert(d.assetBundle[it->first]);
            ++it;
        }
    }
    // The lock is taken for the bundle table alone. A load that is still reading a bundle holds
    // its own shared pointer, so removing the entry does not pull the bundle from under it.
    std::lock_guard lock(d.bundleMutex);
    for (auto it = d.bundles.begin(); it != d.bundles.end();)
        it = inUse.count(it->first) ? std::next(it) : d.bundles.erase(it);
}

// Counts the bundles kept in the table; one opened just for a scene is not among them.
std::size_t ResourcePackage::loadedBundleCount() const {
    std::lock_guard lock(impl_->bundleMutex);
    return impl_->bundles.size();
}

}  // namespace platform
