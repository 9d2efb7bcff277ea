// The kit's cipher against a plain C reference of the same algorithm (same
// flags, same run), and the main-thread dispatcher's queue and drain.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "bench/xxtea_reference.h"
#include "kit/core/KitSystems.h"
#include "kit/core/Loom.h"
#include "kit/core/ZBXXTEA.h"
#include "platform/engine/World.h"

namespace {

const std::string kKey = "0123456789abcdef";

std::string RandomBytes(std::size_t n) {
    std::mt19937 rng(5);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(rng());
    return s;
}

using Clock = std::chrono::steady_clock;

// Ours and the reference in turn, on the same buffer: MB/s of each and
// ours / reference (the aim is at least 1.0).
void BM_XXTEAOverReference(benchmark::State& state, bool encrypt) {
    const std::string plain = RandomBytes(static_cast<std::size_t>(state.range(0)));
    const std::string cipher = kit::ZBXXTEA::Encrypt(plain, kKey);
    const std::string& input = encrypt ? plain : cipher;
    std::vector<std::uint8_t> out(cipher.size() + 8);
    const auto* key = reinterpret_cast<const std::uint8_t*>(kKey.data());
    double ours = 0, ref = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        if (encrypt) benchmark::DoNotOptimize(kit::ZBXXTEA::Encrypt(input, kKey));
        else benchmark::DoNotOptimize(kit::ZBXXTEA::Decrypt(input, kKey));
        auto t1 = Clock::now();
        const auto* in = reinterpret_cast<const std::uint8_t*>(input.data());
        if (encrypt) benchmark::DoNotOptimize(xxtea_reference_encrypt(in, input.size(), key, out.data()));
        else benchmark::DoNotOptimize(xxtea_reference_decrypt(in, input.size(), key, out.data()));
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        ref += std::chrono::duration<double>(t2 - t1).count();
    }
    const double mb = static_cast<double>(input.size()) * static_cast<double>(state.iterations()) / 1e6;
    state.counters["ours_MBps"] = mb / ours;
    state.counters["ref_MBps"] = mb / ref;
    state.counters["ratio"] = ref / ours;
}
BENCHMARK_CAPTURE(BM_XXTEAOverReference, encrypt, true)->Arg(1 << 10)->Arg(64 << 10)->Arg(4 << 20);
BENCHMARK_CAPTURE(BM_XXTEAOverReference, decrypt, false)->Arg(1 << 10)->Arg(64 << 10)->Arg(4 << 20);

void StartLoom() {
    platform::World::Get().Reset();
    platform::World::Get().Install(kit::KitSystems());
    kit::Loom::ResetForTests();
    kit::Loom::Initialize();
}

// 8 threads queue 100,000 actions in all, the main thread drains them: actions/s
// of the whole trip (the aim is at least 1 million).
void BM_LoomQueuedFrom8ThreadsDrainedOnMain(benchmark::State& state) {
    StartLoom();
    constexpr int kThreads = 8, kEach = 12500;
    std::int64_t ran = 0;
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([] {
                for (int i = 0; i < kEach; ++i) kit::Loom::QueueOnMainThread([](const std::any&) {}, i);
            });
        for (auto& th : threads) th.join();
        ran += kit::Loom::DrainCurrent();
    }
    state.counters["actions_per_s"] = benchmark::Counter(static_cast<double>(ran), benchmark::Counter::kIsRate);
    platform::World::Get().Reset();
}
BENCHMARK(BM_LoomQueuedFrom8ThreadsDrainedOnMain)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame's drain with 10,000 actions queued (the queueing is not timed).
void BM_LoomDrain10000(benchmark::State& state) {
    StartLoom();
    int sink = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 10000; ++i) kit::Loom::QueueOnMainThread([&sink](const std::any&) { ++sink; }, i);
        state.ResumeTiming();
        benchmark::DoNotOptimize(kit::Loom::DrainCurrent());
    }
    benchmark::DoNotOptimize(sink);
    platform::World::Get().Reset();
}
BENCHMARK(BM_LoomDrain10000)->Unit(benchmark::kMicrosecond);

// An empty frame: two atomic loads, no lock, no allocation.
void BM_LoomDrainEmpty(benchmark::State& state) {
    StartLoom();
    for (auto _ : state) benchmark::DoNotOptimize(kit::Loom::DrainCurrent());
    platform::World::Get().Reset();
}
BENCHMARK(BM_LoomDrainEmpty);

}  // namespace

BENCHMARK_MAIN();
