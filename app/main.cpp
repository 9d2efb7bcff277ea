// The game executable: parses flags, sets up the platform and the game, opens
// the game scene (or plays a replay in it) and runs the frame loop; ends stdout
// with a JSON summary.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameLaunch.h"
#include "game/play/Replay.h"
#include "game/play/ReplayPlayer.h"
#include "game/state/GameSet.h"
#include "platform/audio/AudioOutput.h"
#include "app/RunSummary.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StorageFolder.h"

using namespace platform;

namespace {

/// Frames a replay may run when --frames does not say (a minute of game time).
constexpr std::int64_t kReplayFrameLimit = 60 * 60;
/// Real seconds a launch may take to open the game scene (the package may download).
constexpr double kLaunchSeconds = 600.0;

std::int64_t RunFrames(std::int64_t maxFrames) {
    RunOptions run;
    run.headless = true;
    run.headlessDelta = game::GameLaunch::kHeadlessDelta;
    run.maxFrames = maxFrames;
    return Application::Run(run);
}

/// Steps a run from launch until the game scene is up (in real time: the
/// resource check may download), then plays the replay frame by frame.
bool RunFromLaunch(game::ReplayPlayer& player, std::int64_t replayFrames) {
    const bool opened = game::GameLaunch::StepUntil(
        [&] {
            player.BeforeFrame();
            return player.started();
        },
        kLaunchSeconds);
    if (!opened) {
        Log::Error("the game scene did not open from launch; see the lines above");
        return false;
    }
    auto& world = World::Get();
    for (std::int64_t i = 0; i < replayFrames; ++i) {
        if (i > 0 && !player.BeforeFrame()) break;
        world.Step(game::GameLaunch::kHeadlessDelta, game::GameLaunch::kHeadlessDelta);
        player.AfterFrame();
    }
    return true;
}

bool HasDisplay() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(var);
        if (v && *v) return true;
    }
    return false;
}

int Run(const game::Options& options) {
    if (!options.headless && HasDisplay()) Log::Info("no window yet: running headless");
    Application::set_headless(true);
    Application::set_dataPath(options.dataDir);
    StorageFolder::SetRoot(options.saveDir);
    Application::set_persistentDataPath(StorageFolder::Root());
    AudioOutput::ChooseForRun(false);

    int exitCode = 0;
    std::int64_t frames = 0;
    std::optional<nlohmann::json> replayResult;
    std::optional<game::Replay> replay;
    if (!options.replay.empty()) {
        std::string error;
        replay = game::Replay::Load(options.replay, &error);
        if (!replay) Log::Errorf("cannot play the replay {}: {}", options.replay, error);
    }
    if (!options.replay.empty() && !replay) {
        exitCode = 1;
    } else if (!game::GameLaunch::Prepare(options)) {
        exitCode = 1;
    } else if (options.fromLaunch) {
        if (!game::GameLaunch::OpenStartUp(options)) {
            exitCode = 1;
        } else if (replay) {
            game::ReplayPlayer player(std::move(*replay));
            player.Attach();
            if (!RunFromLaunch(player, options.frames > 0 ? options.frames : kReplayFrameLimit)) exitCode = 1;
            replayResult = player.result().ToJson();
            frames = player.result().frames;
        } else {
            frames = RunFrames(options.frames);
            if (Application::quitRequested()) exitCode = Application::exitCode();
        }
    } else if (!game::GameLaunch::PreparePackage(options)) {
        exitCode = 1;
    } else if (replay) {
        game::ReplayPlayer player(std::move(*replay));
        auto result = player.Run(options.level, options.frames > 0 ? options.frames : kReplayFrameLimit);
        replayResult = result.ToJson();
        frames = result.frames;
    } else if (!SceneManager::LoadScene(game::GameLaunch::kGameScene)) {
        Log::Errorf("cannot load the game scene (build index {})", game::GameLaunch::kGameScene);
        exitCode = 1;
    } else {
        frames = RunFrames(options.frames);
        if (Application::quitRequested()) exitCode = Application::exitCode();
    }
    if (SceneManager::GetActiveScene() && game::GameSet::instance().gameManager) game::GameLaunch::NoteGameReached();

    Scene* scene = SceneManager::GetActiveScene();
    game::RunSummary::Set("package", game::GameLaunch::PackageSummary());
    if (replayResult) {
        for (auto& [key, value] : replayResult->items()) game::RunSummary::Set(key, value);
    } else {
        game::RunSummary::Set("frames", frames);
        // Game time of the run itself, without the frames the package took to come up.
        game::RunSummary::Set("seconds", std::round(frames * game::GameLaunch::kHeadlessDelta * 1000.0) / 1000.0);
    }
    game::RunSummary::Set("scene", scene ? scene->name() : "");

    World::Get().Reset();  // OnDestroy runs before the preferences are written
    if (!PlayerPrefs::Flush()) {
        Log::Errorf("the preferences could not be saved to {}", PlayerPrefs::Path());
        if (exitCode == 0) exitCode = 1;
    }
    game::RunSummary::Set("exit", exitCode);
    std::cout << game::RunSummary::Line() << std::endl;
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const char* program = argc > 0 ? argv[0] : "trick-levels";
    game::CommandLine::Result parsed = game::CommandLine::Parse(args);
    if (!parsed.ok) {
        std::cerr << program << ": " << parsed.error << "\nTry '" << program << " --help'.\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << game::CommandLine::Usage(program);
        return 0;
    }
    return Run(parsed.options);
}
