#include "app/GameLaunch.h"

#include <memory>

#include <fmt/format.h>

#include "game/play/PlayComponents.h"
#include "game/screens/ScreenTexts.h"
#include "game/state/AudioManager.h"
#include "game/state/GameSet.h"
#include "game/state/Matter.h"
#include "game/state/ResourceManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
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

std::string GameLaunch::LevelFlagError(const Options& options) {
    if (options.level <= 0) return {};
    platform::Application::set_dataPath(options.dataDir);
    const std::shared_ptr<Matter> matter = Matter::LoadBuiltin();
    // Without the configuration the run fails later, with its own reason.
    const std::size_t count = matter ? matter->AllMapName.size() : 0;
    if (count == 0 || static_cast<std::size_t>(options.level) <= count) return {};
    return fmt::format("--level needs a level number from 1 to {} (the game has {} levels), not {}", count, count,
                       options.level);
}

bool GameLaunch::Prepare(const Options& options, int startLevel) {
    RegisterPlayComponents();
    std::string error;
    const std::string sceneFolder = options.dataDir + "/scenes";
    if (!platform::SceneManager::LoadSceneList(sceneFolder, &error)) {
        platform::Log::Errorf("cannot read the scene list: {} (run from the project's folder, or name the data "
                              "folder with --data DIR)",
                              error);
        return false;
    }
    if (startLevel > 0) {
        // The record is read where the game configures itself (the start-up
        // scene or the level flow's Awake), so the level is set once the game
        // scene is built and before its level starts.
        auto id = std::make_shared<int>(0);
        *id = platform::SceneManager::AddSceneLoaded([id, startLevel](platform::Scene& scene) {
            if (scene.name() != ScreenTexts::kGameScene) return;
            GameSet::instance().userData.levelIndex = startLevel - 1;
            platform::SceneManager::RemoveListener(*id);
        });
    }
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

bool GameLaunch::Open(const Options& options) {
    if (options.playMode >= 0) ResourceManager::OverridePlayMode(options.playMode);
    if (!options.server.empty() && !ResourceManager::OverrideServerRoot(options.server)) return false;
    const bool opened = options.fromLaunch ? platform::SceneManager::LoadScene(ScreenTexts::kStartUpSceneIndex)
                                           : platform::SceneManager::LoadScene(ScreenTexts::kResCheckScene);
    if (!opened) platform::Log::Errorf("cannot open the {} scene", options.fromLaunch ? "start-up" : "resource check");
    return opened;
}

bool GameLaunch::GameOpen() { return GameSet::instance().gameManager.get() != nullptr; }

namespace {
std::string PackageStartError() {
    ResourceManager* rm = ResourceManager::Instance();
    return rm ? rm->startError() : std::string();
}

std::string GiveUpText(int failures) {
    return fmt::format("the resource package could not be brought up ({} failed checks, no package on this machine)",
                       failures);
}

/// What went wrong with the package, "" when nothing did (it came up, or the run never got that far).
std::string PackageFailure() {
    if (std::string why = PackageStartError(); !why.empty()) return why;
    const InitUI* check = platform::GameObject::FindObjectOfType<InitUI>();
    if (!check || check->failedAttempts() == 0) return {};
    if (check->failedAttempts() >= GameLaunch::kGiveUpAfterFailures) return GiveUpText(check->failedAttempts());
    return fmt::format("the resource check failed {} times and had not got through when the run ended; see the log",
                       check->failedAttempts());
}
}  // namespace

std::string GameLaunch::StartUpError() {
    if (std::string why = PackageStartError(); !why.empty()) return why;
    if (GameSet::instance().configFailed()) return "the game's configuration could not be set up; see the log";
    // The player reads the resource check screen and may wait; once the game is
    // up there is no check to look for.
    if (windowedRun || GameOpen()) return {};
    const InitUI* check = platform::GameObject::FindObjectOfType<InitUI>();
    if (check && check->failedAttempts() >= kGiveUpAfterFailures) return GiveUpText(check->failedAttempts());
    return {};
}

bool GameLaunch::StepUntilGameOpens(double seconds) {
    const bool ended = StepUntil(
        [] { return GameOpen() || platform::Application::quitRequested() || !StartUpError().empty(); }, seconds);
    if (GameOpen()) return true;
    if (const std::string why = StartUpError(); !why.empty()) platform::Log::Errorf("the game cannot start: {}", why);
    else if (!ended) platform::Log::Error("the game scene did not open in time; see the lines above");
    return false;
}

void GameLaunch::NoteGameReached() {
    ResourceManager* rm = ResourceManager::Instance();
    if (!rm || !rm->initSucceeded()) return;
    packagePrepared = true;
    // The resource check goes on with the package on this machine when the server stays away.
    playingOffline = !rm->PackageSummary().value("ok", false);
}

nlohmann::json GameLaunch::PackageSummary() {
    ResourceManager* rm = ResourceManager::Instance();
    nlohmann::json summary = rm ? rm->PackageSummary() : nlohmann::json::object();
    // ok: the package is ready to load from, from the server or from the cache.
    summary["ok"] = packagePrepared;
    if (playingOffline) summary["offline"] = true;
    if (!packagePrepared) {
        if (const std::string why = PackageFailure(); !why.empty()) summary["reason"] = why;
        else summary["reached"] = false;
    }
    return summary;
}

}  // namespace game
