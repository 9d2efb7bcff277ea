// The game executable: parses flags, sets up the platform and the game, opens
// the window when there is a display, starts at the start-up scene or the
// resource check (both bring the package up and open the game scene; a replay
// plays once it is open), runs the frame loop, and ends stdout with a JSON
// summary of the run.
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameLaunch.h"
#include "app/RunSummary.h"
#include "game/play/GameManager.h"
#include "game/play/Replay.h"
#include "game/play/ReplayPlayer.h"
#include "game/state/GameSet.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/render/WindowRunner.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StorageFolder.h"

using namespace platform;
using game::GameLaunch;

namespace {

/// Frames a replay may run when --frames does not say (a minute of game time).
constexpr std::int64_t kReplayFrameLimit = 60 * 60;
/// Real seconds a launch may take to open the game scene (the package may download).
constexpr double kLaunchSeconds = 600.0;

std::int64_t RunFrames(std::int64_t maxFrames, bool windowed) {
    RunOptions run;
    run.headless = !windowed;
    run.headlessDelta = GameLaunch::kHeadlessDelta;
    run.maxFrames = maxFrames;
    if (windowed) {
        run.beforeFrame = [](std::int64_t) { WindowRunner::PumpEvents(); };
    } else {
        // Headless, nobody reads the resource check screen: a package that can never come up ends the run.
        run.beforeFrame = [](std::int64_t) {
            if (const std::string why = GameLaunch::StartUpError(); !why.empty()) {
                Log::Errorf("the game cannot start: {}", why);
                Application::Quit(1);
            }
        };
    }
    return Application::Run(run);
}

/// Plays `player` frame by frame at the fixed delta (paced to real time in a
/// window, so it can be watched), until its outcome, `maxFrames` or a quit.
void PlayReplay(game::ReplayPlayer& player, std::int64_t maxFrames) {
    for (std::int64_t i = 0; i < maxFrames && !Application::quitRequested(); ++i) {
        if ((i > 0 || !player.started()) && !player.BeforeFrame()) break;
        GameLaunch::StepOnce();
        player.AfterFrame();
    }
    player.Conclude();
}

/// Steps until the game scene is up (in real time: the resource check may
/// download), then plays the replay in the level it opened.
bool PlayOnceOpen(game::ReplayPlayer& player, std::int64_t maxFrames) {
    player.Attach();
    const bool ended = GameLaunch::StepUntil(
        [&] {
            player.BeforeFrame();
            return player.started() || Application::quitRequested() || !GameLaunch::StartUpError().empty();
        },
        kLaunchSeconds);
    if (!player.started()) {
        if (const std::string why = GameLaunch::StartUpError(); !why.empty()) Log::Errorf("the game cannot start: {}", why);
        else if (!ended) Log::Error("the game scene did not open in time; see the lines above");
        return false;
    }
    PlayReplay(player, maxFrames);
    return true;
}

/// The level a run starts at (1-based; 0: the record's): the flag's, else a
/// replay's own unless it is played from launch (which plays the record's level).
int StartLevel(const game::Options& options, const std::optional<game::Replay>& replay) {
    if (options.level > 0) return options.level;
    return replay && !options.fromLaunch ? replay->level : 0;
}

/// A fresh save folder for one run, removed with everything in it at the end.
class ScratchSaveFolder {
public:
    ScratchSaveFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "trick-levels-replay-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) path_ = tmpl;
    }
    ~ScratchSaveFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchSaveFolder(const ScratchSaveFolder&) = delete;
    ScratchSaveFolder& operator=(const ScratchSaveFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

int Run(const game::Options& options) {
    Application::set_headless(true);
    Application::set_dataPath(options.dataDir);
    // A replay never changes the player's progress: without --save-dir it keeps
    // its record, preferences and package cache in a folder of its own.
    std::optional<ScratchSaveFolder> scratch;
    if (!options.replay.empty() && options.saveDir.empty()) {
        scratch.emplace();
        if (scratch->path().empty()) {
            Log::Error("cannot make a temporary save folder for the replay; give one with --save-dir");
            return 1;
        }
        Log::Infof("replay: saving into the fresh folder {} (removed at the end; --save-dir keeps one)", scratch->path());
    }
    StorageFolder::SetRoot(scratch ? scratch->path() : options.saveDir);
    StorageFolder::SetThrowaway(scratch.has_value());
    Application::set_persistentDataPath(StorageFolder::Root());
    AudioOutput::ChooseForRun(false);

    int exitCode = 0;
    std::string reason;  // why the run could not start or play what it was asked
    auto fail = [&](std::string why) {
        if (exitCode == 0) exitCode = 1;
        if (reason.empty()) reason = std::move(why);
    };
    // The start-up's own reason, when it has one, says more than the step that noticed.
    auto failStart = [&](const std::string& generic) {
        const std::string why = GameLaunch::StartUpError();
        fail(why.empty() ? generic : why);
    };
    std::int64_t frames = 0;
    std::optional<nlohmann::json> replayResult;
    std::optional<game::Replay> replay;
    if (!options.replay.empty()) {
        std::string error;
        replay = game::Replay::Load(options.replay, &error);
        if (!replay) Log::Errorf("cannot play the replay {}: {}", options.replay, error);
    }
    const std::int64_t replayFrames = options.frames > 0 ? options.frames : kReplayFrameLimit;

    bool windowed = false;
    if (!options.replay.empty() && !replay) {
        fail("the replay " + options.replay + " cannot be played");
    } else if (!GameLaunch::Prepare(options, StartLevel(options, replay))) {
        fail("the game could not be set up (scene list)");
    } else {
        if (!options.headless && WindowRunner::HasDisplay()) windowed = WindowRunner::Open();
        GameLaunch::SetWindowed(windowed);
        World::Get().Install(GameLaunch::GameSystems(windowed));
        if (!GameLaunch::Open(options)) {
            fail(options.fromLaunch ? "the start-up scene cannot be opened" : "the resource check scene cannot be opened");
        } else if (replay) {
            game::ReplayPlayer player(std::move(*replay));
            if (!PlayOnceOpen(player, replayFrames)) failStart("the game scene did not open");
            replayResult = player.result().ToJson();
            frames = player.result().frames;
        } else if (options.fromLaunch) {
            frames = RunFrames(options.frames, windowed);
        } else if (!GameLaunch::StepUntilGameOpens(kLaunchSeconds)) {
            if (!Application::quitRequested()) failStart("the game scene did not open");
        } else {
            frames = RunFrames(options.frames, windowed);  // the run itself, once its level is up
        }
        if (exitCode == 0 && Application::quitRequested()) exitCode = Application::exitCode();
        if (replayResult && replayResult->contains("reason")) fail(replayResult->value("reason", ""));
        // In a window the player read why on the resource check screen; the run still could not start.
        if (const std::string why = GameLaunch::StartUpError(); !why.empty()) fail(why);
    }
    // The level on screen at the end, as the replay's result names its own.
    std::optional<int> levelShown;
    if (game::GameManager* gm = game::GameSet::instance().gameManager.get(); gm && !replayResult) {
        levelShown = game::GameSet::instance().userData.levelIndex + 1;
        if (!gm->map) fail("level " + std::to_string(*levelShown) + " could not be loaded; see the log");
    }
    if (SceneManager::GetActiveScene() && game::GameSet::instance().gameManager) GameLaunch::NoteGameReached();

    if (!options.screenshot.empty()) {
        if (!windowed) {
            Log::Errorf("no screenshot written to {}: nothing was drawn (no window in this run)", options.screenshot);
            fail("no screenshot: nothing was drawn");
        } else if (!WindowRunner::Screenshot(options.screenshot)) {
            fail("the screenshot could not be written");
        }
    }
    WindowRunner::Close();

    Scene* scene = SceneManager::GetActiveScene();
    game::RunSummary::Set("package", GameLaunch::PackageSummary());
    if (replayResult) {
        for (auto& [key, value] : replayResult->items()) game::RunSummary::Set(key, value);
    } else {
        if (levelShown) game::RunSummary::Set("level", *levelShown);
        game::RunSummary::Set("frames", frames);
        // Game time of the run itself, without the frames the package took to come up.
        game::RunSummary::Set("seconds", std::round(frames * GameLaunch::kHeadlessDelta * 1000.0) / 1000.0);
    }
    game::RunSummary::Set("scene", scene ? scene->name() : "");
    game::RunSummary::Set("windowed", windowed);

    World::Get().Reset();  // OnDestroy runs before the preferences are written
    if (!game::GameSet::FlushSaves()) {
        Log::Error("the player record could not be saved; see the lines above");
        fail("the player record could not be saved");
    }
    if (!PlayerPrefs::Flush()) {
        Log::Errorf("the preferences could not be saved to {}", PlayerPrefs::Path());
        fail("the preferences could not be saved");
    }
    if (exitCode != 0 && reason.empty()) reason = "the game quit with an error; see the log";
    game::RunSummary::Set("ok", exitCode == 0);
    if (!reason.empty()) game::RunSummary::Set("reason", reason);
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
    if (const std::string why = GameLaunch::LevelFlagError(parsed.options); !why.empty()) {
        std::cerr << program << ": " << why << "\nTry '" << program << " --help'.\n";
        return 2;
    }
    return Run(parsed.options);
}
