// Frame step (logic and physics) of each level while its finishing replay
// plays, against the 16.7 ms budget of a 60 fps frame, and the speed-up of a
// whole headless replay over real time. Run: ./build/bench/level_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/play/PlayComponents.h"
#include "game/play/ReplayPlayer.h"
#include "game/state/GameSet.h"
#include "game/state/Matter.h"
#include "game/state/ResourceManager.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/frame/PlatformSystems.h"
#include "platform/storage/StorageFolder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBudgetMs = 1000.0 / 60.0;

/// The game's data folder, a throwaway save folder, the five levels.
void Prepare() {
    static bool once = false;
    if (!once) {
        once = true;
        platform::Log::SetConsoleLevel(platform::Log::Level::Error);
        auto save = std::filesystem::temp_directory_path() / "tl-level-bench";
        std::filesystem::create_directories(save);
        platform::Application::set_dataPath(std::string(TL_SOURCE_DIR) + "/data");
        platform::Application::set_persistentDataPath(save.string());
        platform::StorageFolder::SetRoot(save.string());
        platform::AudioOutput::UseRecording();
        game::RegisterPlayComponents();
        platform::SceneManager::LoadSceneList(platform::Application::dataPath() + "/scenes");
    }
    platform::World::Get().Reset();
    platform::SystemList systems = platform::PlatformSystems();
    systems.Set(platform::SystemSlot::Save, game::GameSet::MakeSaveSystem());
    platform::World::Get().Install(std::move(systems));
    game::GameSet::DestroyInstance();
    game::GameSet& state = game::GameSet::instance();
    state.SetGameConfig();
    game::ResourceManager::OverridePlayMode(0);
    bool ready = false;
    game::ResourceManager::Instance()->Init([&] { ready = true; });
    for (int i = 0; i < 600 && !ready; ++i) platform::World::Get().Step(kFrame);
}

game::Replay Finish(int level) {
    char path[256];
    std::snprintf(path, sizeof path, "%s/data/replays/level%02d-finish.json", TL_SOURCE_DIR, level);
    return game::Replay::Load(path).value_or(game::Replay{});
}

void BM_LevelFrameStep(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    // The level's first frame (its objects start) and its last (the goal reloads
    // the game scene) are scene work, reported apart from the play frames.
    double worstMs = 0, totalMs = 0, firstMs = 0, lastMs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Prepare();
        game::ReplayPlayer player(Finish(level));
        player.Begin();
        state.ResumeTiming();
        bool first = true;
        while (player.BeforeFrame() && frames < 1000000) {
            const auto t0 = std::chrono::steady_clock::now();
            platform::World::Get().Step(kFrame);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            totalMs += ms;
            ++frames;
            player.AfterFrame();
            if (first) {
                firstMs = std::max(firstMs, ms);
                first = false;
            } else if (player.finished()) {
                lastMs = std::max(lastMs, ms);
            } else {
                worstMs = std::max(worstMs, ms);
            }
        }
    }
    const double meanMs = frames ? totalMs / static_cast<double>(frames) : 0;
    state.counters["mean_ms"] = meanMs;
    state.counters["worst_ms"] = worstMs;
    state.counters["mean_budget_%"] = 100.0 * meanMs / kBudgetMs;
    state.counters["worst_budget_%"] = 100.0 * worstMs / kBudgetMs;
    state.counters["start_frame_ms"] = firstMs;
    state.counters["goal_frame_ms"] = lastMs;
    state.counters["speedup_x"] = meanMs > 0 ? (1000.0 * kFrame) / meanMs : 0;
}
BENCHMARK(BM_LevelFrameStep)->DenseRange(1, 19)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
