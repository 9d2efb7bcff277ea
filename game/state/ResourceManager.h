#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/state/BuildinFileHelper.h"
#include "game/state/BuildinFileManifest.h"
#include "game/state/D_MonoSingleton.h"
#include "game/state/GameQueryServices.h"
#include "game/state/PackageQuery.h"
#include "game/state/PackageSettings.h"
#include "game/state/RemoteServices.h"
#include "platform/assets/ResourcePackage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/GameObjectTemplate.h"
#include "platform/engine/Routine.h"

namespace game {

/// The game's one resource package: initialisation in the play mode of the
/// package settings, version check and download, scene loads and asset loads
/// by name through a name cache. Main thread only.
class ResourceManager : public D_MonoSingleton<ResourceManager> {
public:
    using RemoteServices = game::RemoteServices;
    using GameQueryServices = game::GameQueryServices;
    using BuildinFileHelper = game::BuildinFileHelper;
    using PackageQuery = game::PackageQuery;

    /// Name of the settings asset in the built-in resources.
    static constexpr const char* kSettingsResource = "PackageSettings";
    /// Tag of the assets LoadAllAsset lists.
    static constexpr const char* kPreloadTag = "preload";

    /// The settings loaded by Init (null before).
    static inline std::shared_ptr<PackageSettings> settings;
    std::shared_ptr<platform::ResourcePackage> package;
    std::unordered_map<std::string, std::shared_ptr<platform::Object>> assetCache;
    std::function<void()> initCallback;
    std::string packageVersion = "0.0.0";
    const std::int32_t downloadMaxCount = 10;
    const std::int32_t downloadRetryCount = 3;
    /// Seconds.
    const std::int32_t downloadTimeout = 60;

    /// Replaces the settings' play mode (0..3 expected; others make Init start
    /// nothing) for every later Init; the executable's --play-mode.
    static void OverridePlayMode(int mode);
    /// Replaces both server roots for every later Init; the executable's --server.
    /// Only http:// and https:// addresses are taken (false, logged, otherwise).
    static bool OverrideServerRoot(std::string url);
    /// Drops both overrides.
    static void ClearOverrides();

    /// Once per process: loads the settings and starts the mode's
    /// initialisation; `IntSucCall` runs when it has ended (success or not).
    /// A play mode outside 0..3 is logged as an error and starts nothing.
    void Init(std::function<void()> IntSucCall);
    /// Whether the initialisation ended, and succeeded.
    bool initDone() const { return initDone_; }
    /// Why the start-up cannot go on (settings missing or bad, a play mode
    /// outside 0..3, a game scene that does not load); "" otherwise. Reported at once.
    const std::string& startError() const { return startError_; }
    /// The start-up found it cannot bring the game up (the game scene does not
    /// load from the package); the first reason is kept.
    void FailStart(std::string why) {
        if (startError_.empty()) startError_ = std::move(why);
    }
    bool initSucceeded() const { return initOk_; }

    /// Version query then manifest fetch; `call(true)` once both succeeded.
    platform::Routine UpdatePackageVersion(std::function<void(bool)> call);
    /// Why the last check failed, as the package said ("" after one that worked).
    const std::string& lastCheckError() const { return lastCheckError_; }
    /// Whether the last check failed past the version, at the manifest.
    bool lastCheckFailedAtManifest() const { return lastCheckAtManifest_; }
    /// Downloads what the package lacks; `downloadCall` gets received/total bytes (0 when nothing to receive).
    platform::Routine Download(std::function<void(bool)> stateCall, std::function<void(float)> downloadCall);
    /// Single-mode async load of a package scene; null before Init.
    std::shared_ptr<platform::SceneHandle> LoadScene(const std::string& pSceneName);
    /// Records of the assets tagged kPreloadTag; loads nothing.
    std::vector<platform::AssetInfo> LoadAllAsset();
    /// Empties the name cache and unloads what nothing holds any more.
    void Release();

    /// The start-up went on with the package on this machine after failed
    /// update attempts (summed up as "offline" and "reason").
    void NotePlayingLocalCopy() { playingLocalCopy_ = true; }
    bool playingLocalCopy() const { return playingLocalCopy_; }

    /// {"mode": M, "version": V, "downloaded": N, "ok": bool}: the package's
    /// state for the executable's summary line. ok: initialised, and in host and
    /// web modes also the last version check and download succeeded.
    nlohmann::json PackageSummary() const;

    /// Bytes received and to receive by the running (or last) download; {0, 0} when nothing was to receive.
    std::pair<std::uint64_t, std::uint64_t> downloadBytes() const { return downloadBytes_; }

    /// Download progress as received / total bytes; 0 when there is nothing to receive.
    static float DownloadFraction(std::uint64_t currentBytes, std::uint64_t totalBytes) {
        return totalBytes == 0 ? 0.0f : static_cast<float>(currentBytes) / static_cast<float>(totalBytes);
    }

    template <typename T> std::shared_ptr<T> LoadResSync(const std::string& pResName);
    template <typename T> void LoadResAsync(const std::string& pResName, std::function<void(std::shared_ptr<T>)> pDelComplete);
    /// The T component of the template's root itself (not a copy); GameObject gives the root.
    template <typename T> T* LoadPrefabSync(const std::string& pResName);
    template <typename T> void LoadPrefabAsync(const std::string& pResName, std::function<void(T*)> pDelComplete);
    template <typename T> std::shared_ptr<T> LoadScriptableSync(const std::string& pResName);
    template <typename T> void LoadScriptableAsync(const std::string& pResName, std::function<void(std::shared_ptr<T>)> pDelComplete);

private:
    platform::Routine InitializeSequence(int mode);
    std::shared_ptr<platform::Object> LoadCachedSync(const std::string& name, const std::function<bool(const platform::Object&)>& isType);
    void LoadCachedAsync(const std::string& name, std::function<bool(const platform::Object&)> isType,
                         std::function<void(const std::shared_ptr<platform::Object>&)> done);
    template <typename T> static T* ComponentOf(const std::shared_ptr<platform::Object>& tpl);

    static inline std::optional<int> playModeOverride_;
    static inline std::optional<std::string> serverOverride_;
    std::string startError_;
    std::string lastCheckError_;
    bool lastCheckAtManifest_ = false;
    bool playingLocalCopy_ = false;
    bool initStarted_ = false;
    bool initDone_ = false;
    bool initOk_ = false;
    std::optional<bool> lastCheckOk_;
    std::optional<bool> lastDownloadOk_;
    std::pair<std::uint64_t, std::uint64_t> downloadBytes_{0, 0};
};

template <typename T> std::shared_ptr<T> ResourceManager::LoadResSync(const std::string& pResName) {
    return std::dynamic_pointer_cast<T>(
        LoadCachedSync(pResName, [](const platform::Object& o) { return dynamic_cast<const T*>(&o) != nullptr; }));
}

template <typename T>
void ResourceManager::LoadResAsync(const std::string& pResName, std::function<void(std::shared_ptr<T>)> pDelComplete) {
    LoadCachedAsync(pResName, [](const platform::Object& o) { return dynamic_cast<const T*>(&o) != nullptr; },
                    [f = std::move(pDelComplete)](const std::shared_ptr<platform::Object>& o) {
                        if (f) f(std::dynamic_pointer_cast<T>(o));
                    });
}

template <typename T> T* ResourceManager::ComponentOf(const std::shared_ptr<platform::Object>& tpl) {
    auto t = std::dynamic_pointer_cast<platform::GameObjectTemplate>(tpl);
    if (!t || !t->root()) return nullptr;
    if constexpr (std::is_same_v<T, platform::GameObject>) return t->root();
    else return t->root()->template GetComponent<T>();
}

template <typename T> T* ResourceManager::LoadPrefabSync(const std::string& pResName) {
    return ComponentOf<T>(LoadResSync<platform::GameObjectTemplate>(pResName));
}

template <typename T> void ResourceManager::LoadPrefabAsync(const std::string& pResName, std::function<void(T*)> pDelComplete) {
    LoadResAsync<platform::GameObjectTemplate>(
        pResName, [f = std::move(pDelComplete)](std::shared_ptr<platform::GameObjectTemplate> tpl) {
            if (f) f(ComponentOf<T>(tpl));
        });
}

template <typename T> std::shared_ptr<T> ResourceManager::LoadScriptableSync(const std::string& pResName) {
    return LoadResSync<T>(pResName);
}

template <typename T>
void ResourceManager::LoadScriptableAsync(const std::string& pResName, std::function<void(std::shared_ptr<T>)> pDelComplete) {
    LoadResAsync<T>(pResName, std::move(pDelComplete));
}

}  // namespace game
