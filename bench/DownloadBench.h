/*
 * Writes a package of reproducible random bundles to a folder and downloads it from a server into
 * an empty cache. MakeFiles prepares the folder; DownloadOnce then opens the package with
 * OpenHost, which fetches the version and after it the manifest, and passes it to DownloadAll for
 * the bundles. The calling thread drives every request itself, by pumping the package through
 * PumpUntil until the operation reports done. Setup errors end the process through Die, while a
 * failed or timed-out bundle download comes back as a result.
 */
#pragma once
// What the download benchmarks share: a 200-file package and one download of
// it through the package downloader with the game's limits (10 at once, 3
// retries, 60 s). The server that holds it is in DownloadServer.h.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>

#include "platform/assets/PackageManifest.h"
#include "platform/assets/ResourcePackage.h"
#include "platform/crypto/Crypto.h"

namespace benchdl {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Both MakeFiles and the check in DownloadAll use this count, so a folder made with another value
// has to be made again.
constexpr int kFileCount = 200;
constexpr std::size_t kFileBytes = 256u << 10;
constexpr const char* kPackage = "DefaultPackage";
constexpr const char* kVersion = "bench1";

/// A fresh folder under the temp folder, removed with its contents.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& tag) {
        // The process id keeps parallel runs apart and the counter keeps folders within one
        // process apart, even when they share a tag.
        static std::atomic<int> counter{0};
        path_ = fs::temp_directory_path() /
                ("tl-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a killed run may have left a folder of this name; clearing it
        // guarantees an empty start.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        // The error_code overload reports failure without throwing, since an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time, possibly while the other owner still uses
    // it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

inline std::string RandomBytes(std::size_t n, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::string out(n, '\0');
    // Fills whole 8-byte words only, so a tail of n % 8 bytes stays zero: n = 20 gives 16 random
    // bytes and 4 zeros.
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
        std::uint64_t v = rng();
        std::memcpy(out.data() + i, &v, 8);
    }
    return out;
}

inline bool WriteFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

[[noreturn]] inline void Die(const std::string& why) {
    std::fprintf(stderr, "bench: %s\n", why.c_str());
    std::exit(1);
}

inline std::string FileName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "file%03d.bundle", i);
    return name;
}

inline std::string BundleName(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "b%03d", i);
    return name;
}

/// Writes the version file, the manifest and 200 bundle files of 256 KiB.
inline void MakeFiles(const fs::path& dir) {
    platform::PackageManifest m;
    m.package = kPackage;
    m.version = kVersion;
    for (int i = 0; i < kFileCount; ++i) {
        // A seed per file, 100 for the first and 299 for the last, gives each bundle its own
        // content and makes every run write the same bytes.
        std::string bytes = RandomBytes(kFileBytes, 100 + static_cast<std::uint64_t>(i));
        platform::BundleInfo b;
        b.name = BundleName(i);
        b.file = FileName(i);
        b.size = bytes.size();
        b.hash = platform::Crypto::Sha256Hex(bytes);
        char crc[16];
        // Padded to eight digits, so 0x1a2b becomes 00001a2b.
        std::snprintf(crc, sizeof crc, "%08x", platform::Crypto::Crc32(bytes));
        b.crc = crc;
        if (!WriteFile(dir / b.file, bytes)) Die("cannot write " + (dir / b.file).string());
        m.bundles.push_back(std::move(b));
    }
    if (!WriteFile(dir / platform::PackageManifest::ManifestFileName(kPackage, kVersion), m.ToJson()) ||
        !WriteFile(dir / platform::PackageManifest::VersionFileName(kPackage), kVersion))
        Die("cannot write the manifest into " + dir.string());
}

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
    // The condition is tested before the deadline, so work that is already done returns true
    // without a pump.
    while (!done()) {
        if (Clock::now() > until) return false;
        p.Pump();
        // The sleep comes on top of the pump's own time, so the real period is somewhat longer
        // than `frame`.
        if (frame.count() > 0) std::this_thread::sleep_for(frame);
        else std::this_thread::yield();
    }
    return true;
}

/// A host-mode package on an empty cache with the server's manifest active.
inline std::shared_ptr<platform::ResourcePackage> OpenHost(const std::string& root, const fs::path& cache) {
    auto p = std::make_shared<platform::ResourcePackage>(kPackage);
    platform::InitializeParameters params;
    params.mode = platform::PlayMode::Host;
    params.cacheFolder = cache.string();
    // Nothing here creates this folder, so no bundle can come from built-in content.
    params.builtinFolder = (cache / "no-builtin").string();
    params.remoteServices = std::make_shared<Remote>(root);
    // Checked without pumping: initialisation has to be finished when the call returns.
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
inline bool DownloadAll(platform::ResourcePackage& p, std::chrono::microseconds frame) {
    auto d = p.CreateResourceDownloader(10, 3, 60);
    // A cache that already held some bundles would make the run shorter and its time meaningless.
    if (d->TotalDownloadCount() != kFileCount) Die("the package does not lack the 200 files");
    d->BeginDownload();
    // Done includes finished with an error, hence the second test; a timeout skips it and gives
    // false.
    return PumpUntil(p, frame, [&] { return d->IsDone(); }) && d->succeeded();
}
inline int DownloadOnce(const std::string& root, std::chrono::microseconds frame) {
    // Declared before the package, so the package is released before its cache folder is deleted.
    ScratchDir cache("assets-bench-download");
    auto p = OpenHost(root, cache.Path());
    return DownloadAll(*p, frame) ? 0 : 1;
}

}  // namespace benchdl
