// The game executable: parses flags, sets up the platform, loads the first
// scene of the scene list and runs the frame loop; ends stdout with a JSON summary.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DemoMotion.h"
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

constexpr float kHeadlessDelta = 1.0f / 60.0f;
constexpr int kFirstScene = 0;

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

    RegisterEngineComponents();
    game::DemoMotion::Register();

    int exitCode = 0;
    std::int64_t frames = 0;
    std::string error;
    const std::string sceneFolder = options.dataDir + "/scenes";
    if (!SceneManager::LoadSceneList(sceneFolder, &error)) {
        Log::Errorf("cannot read the scene list: {}", error);
        exitCode = 1;
    } else if (!SceneManager::LoadScene(kFirstScene)) {
        Log::Errorf("cannot load the first scene of {}/scenes.json", sceneFolder);
        exitCode = 1;
    } else {
        // A frame budget rules the run: the demo's own timer stands down.
        if (options.frames > 0)
            for (auto* d : GameObject::FindObjectsOfType<game::DemoMotion>(true)) d->quitAfter = 0;
        RunOptions run;
        run.headless = true;
        run.headlessDelta = kHeadlessDelta;
        run.maxFrames = options.frames;
        frames = Application::Run(run);
        if (Application::quitRequested()) exitCode = Application::exitCode();
    }

    Scene* scene = SceneManager::GetActiveScene();
    game::RunSummary::Set("frames", frames);
    game::RunSummary::Set("seconds", std::round(Time::realtimeSinceStartup() * 1000.0) / 1000.0);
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
