// Main-thread cost of a frame in which 100 ad-network events arrive from a
// network's thread: the dispatcher's drain running each event's handler (a MAX
// interstitial load event: the unit stores the ad's information, resets its
// retries, builds its analytics event). The aim is under 1% of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "kit/ads/OnMainThread.h"
#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBMaxInter.h"
#include "kit/core/KitSystems.h"
#include "kit/core/Loom.h"
#include "platform/engine/World.h"

namespace {

constexpr int kEventsPerFrame = 100;
constexpr double kFrameSeconds = 1.0 / 60.0;

void BM_FrameWith100AdEvents(benchmark::State& state) {
    platform::World::Get().Reset();
    platform::World::Get().Install(kit::KitSystems());
    kit::Loom::ResetForTests();
    kit::Loom::Initialize();
    kit::ZBAdsHooks::Get() = {};
    // Analytics events are built but go nowhere: the dispatch and the unit's own work are measured.
    kit::ZBAdsHooks::Get().trackEvent = [](std::string_view, const nlohmann::ordered_json&) {};
    kit::ZBMaxInter* inter = kit::ZBMaxInter::Instance();
    const std::function<void(const std::string&, const platform::MaxAdInfo&)> loaded =
        kit::OnMainThread(inter, &kit::ZBMaxInter::OnInterstitialLoadedEvent);
    const platform::MaxAdInfo info{"iv-main", "INTER", "StandInNetwork", "placement-1", "", 0.012};

    std::chrono::steady_clock::duration drained{};
    for (auto _ : state) {
        state.PauseTiming();
        std::thread network([&] {
            for (int i = 0; i < kEventsPerFrame; ++i) loaded("iv-main", info);
        });
        network.join();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(kit::Loom::DrainCurrent());
        drained += std::chrono::steady_clock::now() - start;
    }
    const double perFrame = std::chrono::duration<double>(drained).count() / static_cast<double>(state.iterations());
    state.counters["frame_share_pct"] = perFrame / kFrameSeconds * 100.0;
    kit::Loom::ResetForTests();
    platform::World::Get().Reset();
}
BENCHMARK(BM_FrameWith100AdEvents)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
