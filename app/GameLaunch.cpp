#include "app/GameLaunch.h"

#include "game/play/PlayComponents.h"
#include "game/screens/ScreenTexts.h"
#include "game/state/AudioManager.h"
#include "game/state/GameSet.h"
#include "game/state/ResourceManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/frame/PlatformSystems.h"
#include "platform/render/WindowRunner.h"

namespace game {

namespace {
bool packagePrepared = false;
bool playingOffline = false;
bool windowedRun = false;
}

void GameLaunch::SetWindowed(bool windowed) { windowedRun = windowed; }

platform::SystemList GameLaunch::GameSystems(bool windowed) {
    platform::SystemList list = platform::PlatformSystems();
    list.Set(platform::SystemSlot::Save, GameSet::MakeSaveSystem());
    if (windowed) list.Set(platform::SystemSlot::Draw, platform::WindowRunner::MakeDrawSystem());
    return list;
}

void GameLaunch::StepOnce() {
    if (!windowedRun) {
        platform::World::Get().Step(kHeadlessDelta, kHeadlessDelta);
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    platform::WindowRunner::PumpEvents();
    platform::World::Get().Step(kHeadlessDelta, kHeadlessDelta);
    std::this_thread::sleep_until(start + std::chrono::duration<double>(kHeadlessDelta));
}

bool GameLaunch::Prepare(const Options& options) {
    RegisterPlayComponents();
    std::string error;
    const std::string sceneFolder = options.dataDir + "/scenes";
    if (!platform::SceneManager::LoadSceneList(sceneFolder, &error)) {
        platform::Log::Errorf("cannot read the scene list: {}", error);
        return false;
    }
    if (!GameSet::instance().SetGameConfig()) {
        platform::Log::Error("the game's configuration could not be set up; see the lines above");
        return false;
    }
    if (options.level > 0) GameSet::instance().userData.levelIndex = options.level - 1;
    // The start-up scene holds the sound player; runs that skip it get one here.
    if (!options.fromLaunch && !GameSet::instance().audioManager) {
        platform::GameObject* host = platform::GameObject::Create("AudioManager");
        auto* source = host->AddComponent<platform::AudioSource>();
        auto* player = host->AddComponent<AudioManager>();
        player->source = source;
        platform::DontDestroyOnLoad(host);
    }
    return true;
}

namespace {
bool ApplyPackageFlags(const Options& options) {
    if (options.playMode >= 0) ResourceManager::OverridePlayMode(options.playMode);
    return options.server.empty() || ResourceManager::OverrideServerRoot(options.server);
}
}  // namespace

bool GameLaunch::OpenStartUp(const Options& options) {
    if (!ApplyPackageFlags(options)) return false;
    if (!platform::SceneManager::LoadScene(ScreenTexts::kStartUpSceneIndex)) {
        platform::Log::Errorf("cannot open the start-up scene (build index {})", ScreenTexts::kStartUpSceneIndex);
        return false;
    }
    return true;
}

std::string GameLaunch::StartUpError() {
    ResourceManager* rm = ResourceManager::Instance();
    return rm ? rm->startError() : std::string();
}

void GameLaunch::NoteGameReached() {
    ResourceManager* rm = ResourceManager::Instance();
    if (!rm || !rm->initSucceeded()) return;
    packagePrepared = true;
    // The resource check goes on with the package on this machine when the server stays away.
    playingOffline = !rm->PackageSummary().value("ok", false);
}

bool GameLaunch::PreparePackage(const Options& options) {
    if (!ApplyPackageFlags(options)) return false;
    ResourceManager* rm = ResourceManager::Instance();
    if (!rm) return false;
    bool initEnded = false;
    rm->Init([&] { initEnded = true; });
    StepUntil([&] { return initEnded || !rm->startError().empty(); }, kPackageStepSeconds);
    if (!initEnded || !rm->initSucceeded()) {
        platform::Log::Error("the resource package could not be initialised; see the lines above");
        return false;
    }
    const int mode = rm->PackageSummary().value("mode", -1);
    if (mode == 2 || mode == 3) {
        std::optional<bool> checked;
        rm->StartCoroutine(rm->UpdatePackageVersion([&](bool ok) { checked = ok; }));
        StepUntil([&] { return checked.has_value(); }, kPackageStepSeconds);
        if (!checked.value_or(false)) {
            // The package on this machine (downloaded before, or built in) stays
            // playable while the server is away.
            const std::string local = rm->PackageSummary().value("version", std::string());
            if (local.empty()) {
                platform::Log::Error("the resource package's version check failed and no package is on this machine");
                return false;
            }
            platform::Log::Warningf("the package check failed (see the lines above): playing package version {} from this machine", local);
            playingOffline = true;
            packagePrepared = true;
            return true;
        }
        std::optional<bool> downloaded;
        rm->StartCoroutine(rm->Download([&](bool ok) { downloaded = ok; }, [](float) {}));
        StepUntil([&] { return downloaded.has_value(); }, kPackageStepSeconds);
        if (!downloaded.value_or(false)) {
            platform::Log::Error("the resource package's download failed");
            return false;
        }
    }
    packagePrepared = true;
    return true;
}

nlohmann::json GameLaunch::PackageSummary() {
    ResourceManager* rm = ResourceManager::Instance();
    nlohmann::json summary = rm ? rm->PackageSummary() : nlohmann::json::object();
    // ok: the package is ready to load from, from the server or from the cache.
    summary["ok"] = packagePrepared;
    if (playingOffline) summary["offline"] = true;
    if (!packagePrepared) {
        const std::string why = StartUpError();
        summary["reason"] = !why.empty() ? why : "the package did not come up; see the log";
    }
    return summary;
}

}  // namespace game
