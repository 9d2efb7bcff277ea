// Each level played from its finishing replay, headless: the level's first
// frame (its objects start), the goal frame (the game scene is loaded again),
// the frames that pick up a coin, the play frames between, and the whole
// replay's speed over real time. The goal and coin frames save the player's
// record as a player's do: power-loss safe, on the storage writer thread.
// Figures are the main thread's processor time, medians over the runs of a
// level, so other work on a shared machine does not decide them. Run: ./build/bench/level_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/play/PlayComponents.h"
#include "game/play/ReplayPlayer.h"
#include "game/state/GameSet.h"
#include "game/state/Matter.h"
#include "game/state/UserData.h"
#include "game/state/ResourceManager.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/frame/PlatformSystems.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/StorageFolder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBudgetMs = 1000.0 / 60.0;
/// A level's first, goal and coin frames should each take under a tenth of the frame.
constexpr double kSceneFrameAimMs = kBudgetMs / 10.0;
/// A whole replay headless should run at least this many times real time.
constexpr double kSpeedupAim = 1000.0;
constexpr int kLevels = 19;

/// The game's data folder, a throwaway save folder, a fresh world and game
/// state with the package up in loose-file mode.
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
        // As a player's saves: waited on for a power loss (on the writer thread).
        platform::StorageFolder::SetThrowaway(false);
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

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

/// One level's figures, one entry per run.
struct Runs {
    std::vector<double> startMs, goalMs, coinMs, stepUs, speedup;
};
std::map<int, Runs>& AllRuns() {
    static std::map<int, Runs> runs;
    return runs;
}

/// This thread's processor time in ms: the machine is shared, and a frame
/// preempted by another process's work would otherwise count that work too.
double ThreadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return 1e3 * static_cast<double>(ts.tv_sec) + 1e-6 * static_cast<double>(ts.tv_nsec);
}

void BM_LevelReplay(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    Runs& runs = AllRuns()[level];
    runs = Runs{};
    for (auto _ : state) {
        state.PauseTiming();
        Prepare();
        game::ReplayPlayer player(Finish(level));
        player.Begin();
        state.ResumeTiming();
        double wholeMs = 0, playMs = 0, startMs = 0, goalMs = 0, coinMs = -1;
        std::int64_t frames = 0, playFrames = 0;
        const game::UserData& record = game::GameSet::instance().userData;
        while (player.BeforeFrame() && frames < 100000) {
            const std::int32_t coins = record.coinCount;
            const double t0 = ThreadMs();
            platform::World::Get().Step(kFrame);
            const double ms = ThreadMs() - t0;
            player.AfterFrame();
            wholeMs += ms;
            if (frames++ == 0) {
                startMs = ms;
            } else if (player.finished()) {
                goalMs = ms;
            } else {
                playMs += ms;
                ++playFrames;
            }
            if (record.coinCount != coins) coinMs = std::max(coinMs, ms);  // the coin's own save is in it
        }
        state.PauseTiming();
        platform::SaveFile::Flush();  // the writer's work is not the main thread's, nor the next run's
        state.ResumeTiming();
        if (player.result().outcome != "goal") state.SkipWithError("the finishing replay did not reach the goal");
        runs.startMs.push_back(startMs);
        runs.goalMs.push_back(goalMs);
        if (coinMs >= 0) runs.coinMs.push_back(coinMs);
        runs.stepUs.push_back(playFrames ? 1000.0 * playMs / static_cast<double>(playFrames) : 0);
        runs.speedup.push_back(wholeMs > 0 ? 1000.0 * kFrame * static_cast<double>(frames) / wholeMs : 0);
    }
    state.counters["start_frame_ms"] = Median(runs.startMs);
    state.counters["goal_frame_ms"] = Median(runs.goalMs);
    if (!runs.coinMs.empty()) state.counters["coin_frame_ms"] = Median(runs.coinMs);
    state.counters["step_us"] = Median(runs.stepUs);
    state.counters["speedup_x"] = Median(runs.speedup);
}
BENCHMARK(BM_LevelReplay)->DenseRange(1, kLevels)->Unit(benchmark::kMillisecond)->Iterations(15);

/// A frame in which the record changed, as a player's (arg 1: the save made to
/// outlast a power loss) and a replay's throwaway folder (arg 0) have it: the
/// main thread's time (cpu_ms, wall time) hands the file to the writer thread;
/// flush_ms is the wall time the writer then takes, which no frame waits for.
void BM_RecordSave(benchmark::State& state) {
    Prepare();
    const bool durable = state.range(0) != 0;
    platform::StorageFolder::SetThrowaway(!durable);
    game::GameSet& gs = game::GameSet::instance();
    double cpuMs = 0, flushMs = 0;
    for (auto _ : state) {
        ++gs.userData.coinCount;
        const double t0 = ThreadMs();
        platform::World::Get().Step(kFrame);
        cpuMs += ThreadMs() - t0;
        state.PauseTiming();
        const auto f0 = std::chrono::steady_clock::now();
        if (!platform::SaveFile::Flush()) state.SkipWithError("the record was not saved");
        flushMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f0).count();
        state.ResumeTiming();
    }
    platform::StorageFolder::SetThrowaway(false);
    state.counters["cpu_ms"] = cpuMs / static_cast<double>(state.iterations());
    state.counters["flush_ms"] = flushMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RecordSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

/// A table of every level's medians and the aims, after the runs.
void PrintSummary() {
    if (AllRuns().empty()) return;
    std::printf("\nlevel  start_ms  goal_ms  coin_ms  step_us  speedup_x   (aims: first, goal and coin frame < %.2f ms, "
                "replay >= %.0fx)\n",
                kSceneFrameAimMs, kSpeedupAim);
    double worstStart = 0, worstGoal = 0, worstCoin = 0, leastSpeedup = 1e30;
    for (auto& [level, r] : AllRuns()) {
        const double s = Median(r.startMs), g = Median(r.goalMs), u = Median(r.stepUs), x = Median(r.speedup);
        worstStart = std::max(worstStart, s);
        worstGoal = std::max(worstGoal, g);
        leastSpeedup = std::min(leastSpeedup, x);
        if (r.coinMs.empty()) {
            std::printf("%5d  %8.3f  %7.3f  %7s  %7.1f  %9.0f\n", level, s, g, "-", u, x);
            continue;
        }
        const double c = Median(r.coinMs);
        worstCoin = std::max(worstCoin, c);
        std::printf("%5d  %8.3f  %7.3f  %7.3f  %7.1f  %9.0f\n", level, s, g, c, u, x);
    }
    std::printf("worst  %8.3f  %7.3f  %7.3f           %9.0f   (%.0f%%, %.0f%% and %.0f%% of the aim; %.2f of the "
                "speed-up aim)\n",
                worstStart, worstGoal, worstCoin, leastSpeedup, 100.0 * worstStart / kSceneFrameAimMs,
                100.0 * worstGoal / kSceneFrameAimMs, 100.0 * worstCoin / kSceneFrameAimMs, leastSpeedup / kSpeedupAim);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
