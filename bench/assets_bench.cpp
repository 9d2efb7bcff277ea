// Resource package costs:
//  - loading a 64 MiB bundle stored transformed (through the game's decryption
//    hook) against the same bundle stored plain, from a warm file cache;
//  - downloading 200 files of 256 KiB from a loopback server through the
//    package downloader (the game's limits: 10 at once, 3 retries, 60 s).
// Run: ./build/bench/assets_bench
//
// bench/download_vs_curl.sh drives three more modes of this program:
//   assets_bench --make-files DIR   writes the 200-file package into DIR (new or empty)
//   assets_bench --serve DIR        serves DIR at http://127.0.0.1:PORT/pkg/, prints
//                                   "PORT" on stdout, stops when stdin closes
//   assets_bench --download URL     one download of the package at URL into a
//                                   fresh temporary cache; exit 0 when every file arrived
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

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::size_t kBundleBytes = 64u << 20;
constexpr int kFileCount = 200;
constexpr std::size_t kFileBytes = 256u << 10;
constexpr const char* kPackage = "DefaultPackage";
constexpr const char* kVersion = "bench1";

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

/// A fresh folder under the temp folder, removed with its contents.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& tag) {
        static std::atomic<int> counter{0};
        path_ = fs::temp_directory_path() /
                ("tl-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

std::string RandomBytes(std::size_t n, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::string out(n, '\0');
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
        std::uint64_t v = rng();
        std::memcpy(out.data() + i, &v, 8);
    }
    return out;
}

bool WriteFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Die(const std::string& why) {
    std::fprintf(stderr, "assets_bench: %s\n", why.c_str());
    std::exit(1);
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

std::string FileName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "file%03d.bundle", i);
    return name;
}

std::string BundleName(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "b%03d", i);
    return name;
}

/// Writes the version file, the manifest and 200 bundle files of 256 KiB.
void MakeFiles(const fs::path& dir) {
    platform::PackageManifest m;
    m.package = kPackage;
    m.version = kVersion;
    for (int i = 0; i < kFileCount; ++i) {
        std::string bytes = RandomBytes(kFileBytes, 100 + static_cast<std::uint64_t>(i));
        platform::BundleInfo b;
        b.name = BundleName(i);
        b.file = FileName(i);
        b.size = bytes.size();
        b.hash = platform::Crypto::Sha256Hex(bytes);
        char crc[16];
        std::snprintf(crc, sizeof crc, "%08x", platform::Crypto::Crc32(bytes));
        b.crc = crc;
        if (!WriteFile(dir / b.file, bytes)) Die("cannot write " + (dir / b.file).string());
        m.bundles.push_back(std::move(b));
    }
    if (!WriteFile(dir / platform::PackageManifest::ManifestFileName(kPackage, kVersion), m.ToJson()) ||
        !WriteFile(dir / platform::PackageManifest::VersionFileName(kPackage), kVersion))
        Die("cannot write the manifest into " + dir.string());
}

/// Every regular file of `dir`, held in memory and served under /pkg/ on a free
/// loopback port, so that neither client waits on the server's disk.
class FileServer {
public:
    explicit FileServer(const fs::path& dir) {
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) files_[e.path().filename().string()] = ReadFile(e.path());
        // Enough workers for every parallel client connection.
        server_.new_task_queue = [] { return new httplib::ThreadPool(32); };
        // As a static file server would: reuse a connection for many files.
        server_.set_keep_alive_max_count(1000);
        server_.Get("/pkg/([^/]+)", [this](const httplib::Request& req, httplib::Response& res) {
            auto it = files_.find(req.matches[1]);
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        int listenFd = -1;
        server_.set_socket_options([&listenFd](socket_t sock) {
            int yes = 1;
            ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            listenFd = sock;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) Die("cannot bind a loopback port");
        // The library listens with a backlog of 5: ten clients connecting at once
        // lose SYNs, and each lost one costs a 1 s retransmit. Linux lets a second
        // listen() raise it.
        if (::listen(listenFd, 128) != 0) Die("cannot raise the listen backlog");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FileServer() {
        server_.stop();
        thread_.join();
    }
    FileServer(const FileServer&) = delete;
    FileServer& operator=(const FileServer&) = delete;
    int Port() const { return port_; }
    std::string Root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/pkg"; }

private:
    std::map<std::string, std::string, std::less<>> files_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

struct Remote : platform::IRemoteServices {
    std::string root;
    explicit Remote(std::string r) : root(std::move(r)) {}
    std::string GetRemoteMainURL(const std::string& f) override { return root + "/" + f; }
    std::string GetRemoteFallbackURL(const std::string& f) override { return root + "/" + f; }
};

/// Pumps the package like the frame loop does, one pump per `frame` (zero: as
/// fast as the thread allows), until `done`; false after a minute.
template <typename F> bool PumpUntil(platform::ResourcePackage& p, std::chrono::microseconds frame, F done) {
    const auto until = Clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (Clock::now() > until) return false;
        p.Pump();
        if (frame.count() > 0) std::this_thread::sleep_for(frame);
        else std::this_thread::yield();
    }
    return true;
}

/// A host-mode package on an empty cache with the server's manifest active.
std::shared_ptr<platform::ResourcePackage> OpenHost(const std::string& root, const fs::path& cache) {
    auto p = std::make_shared<platform::ResourcePackage>(kPackage);
    platform::InitializeParameters params;
    params.mode = platform::PlayMode::Host;
    params.cacheFolder = cache.string();
    params.builtinFolder = (cache / "no-builtin").string();
    params.decryptionServices = std::make_shared<game::JVResDecryption>();
    params.remoteServices = std::make_shared<Remote>(root);
    if (!p->InitializeAsync(params)->succeeded()) Die("the host package did not initialise");
    auto v = p->RequestPackageVersionAsync(true, 10);
    if (!PumpUntil(*p, std::chrono::microseconds(200), [&] { return v->isDone(); }) || !v->succeeded())
        Die("version request failed");
    auto m = p->UpdatePackageManifestAsync(v->packageVersion(), true, 10);
    if (!PumpUntil(*p, std::chrono::microseconds(200), [&] { return m->isDone(); }) || !m->succeeded())
        Die("manifest request failed");
    return p;
}

/// Downloads everything the package lacks with the game's limits; false on any failure.
bool DownloadAll(platform::ResourcePackage& p, std::chrono::microseconds frame) {
    auto d = p.CreateResourceDownloader(10, 3, 60);
    if (d->TotalDownloadCount() != kFileCount) Die("the package does not lack the 200 files");
    d->BeginDownload();
    return PumpUntil(p, frame, [&] { return d->IsDone(); }) && d->succeeded();
}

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

// ---- Modes for download_vs_curl.sh -------------------------------------------

int Serve(const fs::path& dir) {
    FileServer server(dir);
    std::printf("%d\n", server.Port());
    std::fflush(stdout);
    // Until whoever started us closes our input.
    char buf[256];
    while (::read(STDIN_FILENO, buf, sizeof buf) > 0) {
    }
    return 0;
}

int DownloadOnce(const std::string& root, std::chrono::microseconds frame) {
    ScratchDir cache("assets-bench-download");
    auto p = OpenHost(root, cache.Path());
    return DownloadAll(*p, frame) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    platform::Log::SetConsoleLevel(platform::Log::Level::Error);
    if (argc == 3 && std::strcmp(argv[1], "--make-files") == 0) {
        const fs::path dir = argv[2];
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec || !fs::is_empty(dir, ec)) Die(dir.string() + " is not a new or empty folder");
        MakeFiles(dir);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--serve") == 0) return Serve(argv[2]);
    // Pumped continuously, as a headless run steps frames.
    if (argc == 3 && std::strcmp(argv[1], "--download") == 0) return DownloadOnce(argv[2], std::chrono::microseconds(0));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
