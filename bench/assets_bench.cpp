// Resource package costs:
//  - loading a 64 MiB bundle stored transformed (through the game's decryption
//    hook) against the same bundle stored plain, from a warm file cache;
//  - downloading 200 files of 256 KiB from a loopback server through the
//    package downloader (the game's limits: 10 at once, 3 retries, 60 s).
// Run: ./build/bench/assets_bench
// (bench/download_vs_curl.sh uses download_bench, which shares the download part.)
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>

#include <httplib.h>
#include <sys/socket.h>

#include "game/state/JVResDecryption.h"
#include "game/state/JVResEncryption.h"
#include "platform/assets/AssetTypes.h"
#include "platform/assets/PackageBuilder.h"
#include "platform/assets/PackageManifest.h"
#include "platform/assets/ResourcePackage.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/crypto/Crypto.h"

#include "bench/DownloadServer.h"

namespace {

using namespace benchdl;

constexpr std::size_t kBundleBytes = 64u << 20;

/// An asset kind that keeps nothing of its bytes but their length.
class BlobAsset : public platform::Object {
public:
    std::size_t size = 0;
};

void RegisterBlobKind() {
    platform::AssetTypes::Register<BlobAsset>(".bin", [](std::string_view bytes) {
        auto b = std::make_shared<BlobAsset>();
        b->size = bytes.size();
        return b;
    });
}


// ---- Loading a stored bundle ----------------------------------------------

/// One content folder built twice: stored transformed and stored plain, each
/// read by an offline package (the first with the game's decryption hook).
struct BundlePair {
    ScratchDir dir{"assets-bench"};
    std::shared_ptr<platform::ResourcePackage> stored;
    std::shared_ptr<platform::ResourcePackage> plain;

    BundlePair() {
        RegisterBlobKind();
        // One big asset and a small one: the small one is loaded, so the time is
        // the bundle's (read, restore, check, index), not a copy of 64 MiB of asset.
        const fs::path res = dir.Path() / "res";
        WriteFile(res / "big" / "Filler.bin", RandomBytes(kBundleBytes - 4096, 1));
        WriteFile(res / "big" / "Probe.bin", RandomBytes(4096, 2));
        game::JVResEncryption enc;
        Build(res, dir.Path() / "stored", &enc);
        Build(res, dir.Path() / "plain", nullptr);
        stored = Open(dir.Path() / "stored", std::make_shared<game::JVResDecryption>());
        plain = Open(dir.Path() / "plain", nullptr);
    }

    static void Build(const fs::path& res, const fs::path& out, platform::IEncryptionServices* enc) {
        platform::PackageBuilder::Options o;
        o.dataFolder = res.string();
        o.outFolder = out.string();
        o.version = kVersion;
        o.encryption = enc;
        auto r = platform::PackageBuilder::Build(o);
        if (!r.ok) Die("package build failed: " + r.error);
    }

    static std::shared_ptr<platform::ResourcePackage> Open(const fs::path& folder,
                                                           std::shared_ptr<platform::IDecryptionServices> hook) {
        auto p = std::make_shared<platform::ResourcePackage>(kPackage);
        platform::InitializeParameters params;
        params.mode = platform::PlayMode::Offline;
        params.builtinFolder = folder.string();
        params.decryptionServices = std::move(hook);
        if (!p->InitializeAsync(params)->succeeded()) Die("package in " + folder.string() + " did not open");
        return p;
    }

    /// One load through the package, bundle included; the bundle is dropped again after.
    static void LoadOnce(platform::ResourcePackage& p) {
        auto h = p.LoadAssetSync<BlobAsset>("Probe");
        auto blob = h->GetAssetObject<BlobAsset>();
        if (!blob || blob->size != 4096) Die("the probe asset did not load");
        benchmark::DoNotOptimize(blob->size);
        h->Release();
    }

    static BundlePair& Get() {
        static BundlePair pair;
        return pair;
    }
};

void BM_LoadBundle(benchmark::State& state, bool transformed) {
    BundlePair& pair = BundlePair::Get();
    platform::ResourcePackage& p = transformed ? *pair.stored : *pair.plain;
    BundlePair::LoadOnce(p);  // warms the file cache
    p.UnloadUnusedAssets();
    for (auto _ : state) {
        BundlePair::LoadOnce(p);
        state.PauseTiming();
        p.UnloadUnusedAssets();
        if (p.loadedBundleCount() != 0) Die("the bundle stayed loaded");
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBundleBytes));
}
BENCHMARK_CAPTURE(BM_LoadBundle, stored_transformed, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadBundle, stored_plain, false)->Unit(benchmark::kMillisecond);

// Both loads in turn, the order swapped every iteration, so that drift of a
// shared machine falls on both alike; "ratio" is transformed time / plain time.
void BM_LoadBundleTransformedOverPlain(benchmark::State& state) {
    BundlePair& pair = BundlePair::Get();
    double storedSeconds = 0, plainSeconds = 0;
    auto timed = [](platform::ResourcePackage& p) {
        auto start = Clock::now();
        BundlePair::LoadOnce(p);
        double s = std::chrono::duration<double>(Clock::now() - start).count();
        p.UnloadUnusedAssets();
        return s;
    };
    timed(*pair.stored);
    timed(*pair.plain);
    bool storedFirst = true;
    for (auto _ : state) {
        double a = 0, b = 0;
        if (storedFirst) {
            a = timed(*pair.stored);
            b = timed(*pair.plain);
        } else {
            b = timed(*pair.plain);
            a = timed(*pair.stored);
        }
        storedFirst = !storedFirst;
        storedSeconds += a;
        plainSeconds += b;
        state.SetIterationTime(a + b);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["transformed_ms"] = storedSeconds / n * 1e3;
    state.counters["plain_ms"] = plainSeconds / n * 1e3;
    state.counters["ratio"] = plainSeconds > 0 ? storedSeconds / plainSeconds : 0;
}
BENCHMARK(BM_LoadBundleTransformedOverPlain)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// ---- Downloading ------------------------------------------------------------

/// Files of 256 KiB from a server in this process; the argument is the frame
/// length in microseconds between pumps (0: pump continuously).
void BM_Download200Files(benchmark::State& state) {
    static ScratchDir files("assets-bench-files");
    static bool made = false;
    if (!made) {
        MakeFiles(files.Path());
        made = true;
    }
    FileServer server(files.Path());
    const std::chrono::microseconds frame(state.range(0));
    for (auto _ : state) {
        ScratchDir cache("assets-bench-cache");
        auto p = OpenHost(server.Root(), cache.Path());
        auto start = Clock::now();
        if (!DownloadAll(*p, frame)) Die("the download failed");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileCount * kFileBytes));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kFileCount));
}
BENCHMARK(BM_Download200Files)->Arg(0)->Arg(1000)->Arg(16667)->UseManualTime()->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
    platform::Log::SetConsoleLevel(platform::Log::Level::Error);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
