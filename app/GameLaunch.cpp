#include "app/GameLaunch.h"

#include "game/play/PlayComponents.h"
#include "game/state/AudioManager.h"
#include "game/state/GameSet.h"
#include "game/state/ResourceManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

namespace game {

namespace {
bool packagePrepared = false;
}

void GameLaunch::StepOnce() { platform::World::Get().Step(kHeadlessDelta, kHeadlessDelta); }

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
    // The start-up scene holds the sound player; runs that skip it get one here.
    if (!GameSet::instance().audioManager) {
        platform::GameObject* host = platform::GameObject::Create("AudioManager");
        auto* source = host->AddComponent<platform::AudioSource>();
        auto* player = host->AddComponent<AudioManager>();
        player->source = source;
        platform::DontDestroyOnLoad(host);
    }
    return true;
}

bool GameLaunch::PreparePackage(const Options& options) {
    if (options.playMode >= 0) ResourceManager::OverridePlayMode(options.playMode);
    if (!options.server.empty() && !ResourceManager::OverrideServerRoot(options.server)) return false;
    ResourceManager* rm = ResourceManager::Instance();
    if (!rm) return false;
    bool initEnded = false;
    rm->Init([&] { initEnded = true; });
    StepUntil([&] { return initEnded; }, kPackageFrameLimit);
    if (!initEnded || !rm->initSucceeded()) {
        platform::Log::Error("the resource package could not be initialised");
        return false;
    }
    const int mode = rm->PackageSummary().value("mode", -1);
    if (mode == 2 || mode == 3) {
        std::optional<bool> checked;
        rm->StartCoroutine(rm->UpdatePackageVersion([&](bool ok) { checked = ok; }));
        StepUntil([&] { return checked.has_value(); }, kPackageFrameLimit);
        if (!checked.value_or(false)) {
            platform::Log::Error("the resource package's version check failed");
            return false;
        }
        std::optional<bool> downloaded;
        rm->StartCoroutine(rm->Download([&](bool ok) { downloaded = ok; }, [](float) {}));
        StepUntil([&] { return downloaded.has_value(); }, kPackageFrameLimit);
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
    if (!packagePrepared) summary["ok"] = false;
    return summary;
}

}  // namespace game
