#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/assets/PackageTestUtil.h"
#include "platform/assets/ResourcePackage.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineFixture.h"
#include "platform/net/LoopbackServer.h"
#include "platform/net/TempDir.h"

using namespace assetstest;
using platform::PackageManifest;
using platform::PlayMode;
using platform::ResourcePackage;
namespace fs = std::filesystem;

namespace {

/// Serves a package folder under /pkg/, with scripted faults per file.
struct PackageServer {
    enum class Fault { None, Status500, Corrupt, Drop, Slow, Garbage, Truncate, LieSize };
    testing_support::LoopbackServer http;
    fs::path root;
    std::mutex mutex;
    std::map<std::string, int> hits;
    std::map<std::string, std::pair<Fault, int>> faults;  // file -> fault, for the first N hits (-1: always)

    explicit PackageServer(fs::path r) : root(std::move(r)) {
        http.server.Get("/pkg/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::string file = req.matches[1];
            Fault fault = Fault::None;
            {
                std::lock_guard lock(mutex);
                int hit = ++hits[file];
                if (auto it = faults.find(file); it != faults.end() && (it->second.second < 0 || hit <= it->second.second))
                    fault = it->second.first;
            }
            if (!fs::exists(root / file)) {
                res.status = 404;
                return;
            }
            std::string body = ReadAll(root / file);
            switch (fault) {
                case Fault::Status500: res.status = 500; return;
                case Fault::Corrupt: body[body.size() / 2] ^= 0x01; break;
                case Fault::Garbage: body = "{\"format\": 1, <html>"; break;
                case Fault::Truncate: body.resize(body.size() / 2); break;
                case Fault::LieSize: {
                    auto j = nlohmann::json::parse(body);
                    for (auto& b : j["bundles"]) b["size"] = b["size"].get<std::uint64_t>() + 1;
                    body = j.dump();
                    break;
                }
                case Fault::Slow: http.Nap(std::chrono::milliseconds(3000)); break;
                case Fault::Drop: {
                    auto full = std::make_shared<std::string>(body);
                    res.set_content_provider(full->size(), "application/octet-stream",
                                             [full](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                                 if (offset > 0) return false;  // the connection drops mid-file
                                                 sink.write(full->data(), full->size() / 2);
                                                 return true;
                                             });
                    return;
                }
                case Fault::None: break;
            }
            res.set_content(body, "application/octet-stream");
        });
        http.Start();
    }
    // The handler reads the members below: stop its threads before they go.
    ~PackageServer() { http.Stop(); }
    void SetFault(const std::string& file, Fault f, int times) {
        std::lock_guard lock(mutex);
        faults[file] = {f, times};
        hits[file] = 0;
    }
    int Hits(const std::string& file) {
        std::lock_guard lock(mutex);
        return hits[file];
    }
};

struct Remote : platform::IRemoteServices {
    std::string base;
    explicit Remote(std::string b) : base(std::move(b)) {}
    std::string GetRemoteMainURL(const std::string& f) override { return base + "/" + f; }
    std::string GetRemoteFallbackURL(const std::string& f) override { return base + "/" + f; }
};

class HostPackage : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTextKind();
        MakeContent(dir.Path() / "res", {{"levels/A.txt", "a"},
                                         {"sounds/C.txt", "c"},
                                         {"ui/D.txt", "d"},
                                         {"big/E.txt", std::string(600 * 1024, 'e')}});
        manifest = Build(dir.Path() / "res", dir.Path() / "server", hooks.get());
        server = std::make_unique<PackageServer>(dir.Path() / "server");
    }
    std::string FileOf(const std::string& bundle) { return manifest.FindBundle(bundle)->file; }
    std::string ManifestFile() { return PackageManifest::ManifestFileName("DefaultPackage", manifest.version); }
    std::string VersionFile() { return PackageManifest::VersionFileName("DefaultPackage"); }

    std::shared_ptr<ResourcePackage> Start(std::string base = {}) {
        auto p = std::make_shared<ResourcePackage>("DefaultPackage");
        platform::InitializeParameters params;
        params.mode = PlayMode::Host;
        params.cacheFolder = (dir.Path() / "cache").string();
        params.builtinFolder = (dir.Path() / "no-builtin").string();
        params.decryptionServices = hooks;
        params.remoteServices = std::make_shared<Remote>(base.empty() ? server->http.Url("/pkg") : base);
        EXPECT_TRUE(p->InitializeAsync(params)->succeeded());
        return p;
    }
    bool Update(ResourcePackage& p, int timeout = 10) {
        auto v = p.RequestPackageVersionAsync(true, timeout);
        EXPECT_TRUE(PumpUntil([&] { return v->isDone(); }));
        if (v->failed()) return false;
        auto m = p.UpdatePackageManifestAsync(v->packageVersion(), true, timeout);
        EXPECT_TRUE(PumpUntil([&] { return m->isDone(); }));
        return m->succeeded();
    }
    struct Run {
        bool over = false, ok = false;
        std::vector<std::string> errors;
        std::vector<std::uint64_t> progress;
        std::uint64_t lastTotal = 0;
        int started = 0;
    };
    Run Download(ResourcePackage& p, int tries = 3, int timeout = 10) {
        Run r;
        auto d = p.CreateResourceDownloader(10, tries, timeout);
        d->OnDownloadErrorCallback = [&](const std::string& f, const std::string&) { r.errors.push_back(f); };
        d->OnDownloadProgressCallback = [&](int, int, std::uint64_t total, std::uint64_t current) {
            r.progress.push_back(current);
            r.lastTotal = total;
        };
        d->OnDownloadOverCallback = [&](bool ok) {
            r.over = true;
            r.ok = ok;
        };
        d->OnStartDownloadFileCallback = [&](const std::string&, std::uint64_t) { ++r.started; };
        d->BeginDownload();
        EXPECT_TRUE(PumpUntil([&] { return d->IsDone(); }));
        return r;
    }
    std::string Text(ResourcePackage& p, const std::string& address) {
        auto a = p.LoadAssetSync<TextAsset>(address)->GetAssetObject<TextAsset>();
        return a ? a->text.substr(0, 8) : "<none>";
    }

    testing_support::TempDir dir;
    std::shared_ptr<InvertHooks> hooks = std::make_shared<InvertHooks>();
    PackageManifest manifest;
    std::unique_ptr<PackageServer> server;
};

}  // namespace

// The whole road: version, manifest, bundles with progress, a file failing
// twice, a hash mismatch, then a restart with the server gone.
TEST_F(HostPackage, DownloadsChecksAndLoadsFromTheCacheAfterARestart) {
    server->SetFault(FileOf("levels"), PackageServer::Fault::Status500, 2);
    server->SetFault(FileOf("sounds"), PackageServer::Fault::Corrupt, 1);
    {
        auto p = Start();
        EXPECT_EQ(p->GetPackageVersion(), "");
        EXPECT_EQ(Text(*p, "A"), "<none>");  // not downloaded yet
        ASSERT_TRUE(Update(*p));
        EXPECT_EQ(p->GetPackageVersion(), "");  // current only once every file is here
        EXPECT_EQ(p->pendingVersion(), manifest.version);
        Run r = Download(*p);
        EXPECT_EQ(p->GetPackageVersion(), manifest.version);
        EXPECT_EQ(p->pendingVersion(), "");
        EXPECT_TRUE(r.over && r.ok);
        EXPECT_TRUE(r.errors.empty());
        EXPECT_EQ(r.started, 4);
        EXPECT_EQ(server->Hits(FileOf("levels")), 3);
        EXPECT_EQ(server->Hits(FileOf("sounds")), 2);
        std::uint64_t total = 0;
        for (const auto& b : manifest.bundles) total += b.size;
        EXPECT_EQ(r.lastTotal, total);
        ASSERT_FALSE(r.progress.empty());
        EXPECT_EQ(r.progress.back(), total);
        EXPECT_EQ(p->downloadedFileCount(), 4);
        EXPECT_EQ(Text(*p, "A"), "a");
        for (const auto& e : fs::directory_iterator(dir.Path() / "cache" / "files"))
            EXPECT_NE(e.path().extension(), ".part");
    }
    server.reset();
    auto again = Start("http://127.0.0.1:9/pkg");  // nothing listens there
    EXPECT_EQ(again->GetPackageVersion(), manifest.version);
    EXPECT_EQ(again->CreateResourceDownloader(10, 3, 1)->TotalDownloadCount(), 0);
    EXPECT_EQ(Text(*again, "A"), "a");
    EXPECT_EQ(Text(*again, "E"), "eeeeeeee");
    EXPECT_FALSE(Update(*again, 2));  // the server is gone: reported, the cache stays usable
    EXPECT_EQ(Text(*again, "C"), "c");
}

TEST_F(HostPackage, FileFailingEveryTryFailsTheDownloadAndOthersStay) {
    server->SetFault(FileOf("ui"), PackageServer::Fault::Status500, -1);
    auto p = Start();
    ASSERT_TRUE(Update(*p));
    Run r = Download(*p);
    EXPECT_TRUE(r.over);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errors, std::vector<std::string>{FileOf("ui")});
    EXPECT_EQ(server->Hits(FileOf("ui")), 4);  // one try and three more
    // An incomplete version never becomes current; what arrived stays for the next try.
    EXPECT_EQ(p->GetPackageVersion(), "");
    EXPECT_EQ(p->pendingVersion(), manifest.version);
    EXPECT_EQ(Text(*p, "A"), "<none>");
    EXPECT_EQ(p->CreateResourceDownloader(10, 3, 10)->TotalDownloadCount(), 1);
}

TEST_F(HostPackage, DroppedConnectionAndSlowServerAreRetriedOrTimedOut) {
    server->SetFault(FileOf("big"), PackageServer::Fault::Drop, 1);
    server->SetFault(FileOf("levels"), PackageServer::Fault::Slow, 1);
    auto p = Start();
    ASSERT_TRUE(Update(*p));
    Run r = Download(*p, 3, 1);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(server->Hits(FileOf("big")), 2);
    EXPECT_EQ(server->Hits(FileOf("levels")), 2);
    EXPECT_EQ(Text(*p, "E"), "eeeeeeee");
}

// Bad answers to the version and manifest requests fail the step and keep the
// previous good manifest and files.
TEST_F(HostPackage, BadServerAnswersFailTheCheckAndKeepThePreviousState) {
    auto p = Start();
    ASSERT_TRUE(Update(*p));
    ASSERT_TRUE(Download(*p).ok);
    // A new version appears whose files are then served badly.
    MakeContent(dir.Path() / "res", {{"levels/A.txt", "a2"}});
    manifest = Build(dir.Path() / "res", dir.Path() / "server", hooks.get());
    struct Case {
        const char* what;
        std::function<std::string()> file;
        PackageServer::Fault fault;
    };
    const Case cases[] = {
        {"version 500", [&] { return VersionFile(); }, PackageServer::Fault::Status500},
        {"version garbage", [&] { return VersionFile(); }, PackageServer::Fault::Garbage},
        {"version slow", [&] { return VersionFile(); }, PackageServer::Fault::Slow},
        {"manifest 500", [&] { return ManifestFile(); }, PackageServer::Fault::Status500},
        {"manifest malformed", [&] { return ManifestFile(); }, PackageServer::Fault::Garbage},
        {"manifest truncated", [&] { return ManifestFile(); }, PackageServer::Fault::Truncate},
        {"manifest dropped", [&] { return ManifestFile(); }, PackageServer::Fault::Drop},
    };
    std::string oldVersion = p->GetPackageVersion();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server->SetFault(c.file(), c.fault, 1);
        EXPECT_FALSE(Update(*p, 1));
        EXPECT_EQ(p->GetPackageVersion(), oldVersion);
        EXPECT_EQ(Text(*p, "A"), "a");
    }
    // A manifest that lies about sizes is taken, but no file it describes is kept.
    server->SetFault(ManifestFile(), PackageServer::Fault::LieSize, -1);
    ASSERT_TRUE(Update(*p, 2));
    Run r = Download(*p, 0);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errors.size(), 1u);
    EXPECT_FALSE(fs::exists(dir.Path() / "cache" / "files" / FileOf("levels")));
    for (const auto& e : fs::directory_iterator(dir.Path() / "cache" / "files")) EXPECT_NE(e.path().extension(), ".part");
    // A 404 for the version file (a server without the package).
    auto missing = Start(server->http.Url("/pkg/nothing-here"));
    EXPECT_FALSE(Update(*missing, 2));
}

TEST_F(HostPackage, DamagedCachedBundleFailsItsLoadAndIsFetchedAgain) {
    {
        auto p = Start();
        ASSERT_TRUE(Update(*p));
        ASSERT_TRUE(Download(*p).ok);
    }
    fs::path cached = dir.Path() / "cache" / "files" / FileOf("levels");
    std::string bytes = ReadAll(cached);
    bytes[bytes.size() - 1] ^= 0x20;  // same size, damaged content
    WriteFile(cached, bytes);
    auto p = Start();
    EXPECT_EQ(Text(*p, "A"), "<none>");
    EXPECT_FALSE(fs::exists(cached));
    Run r = Download(*p);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.started, 1);
    EXPECT_EQ(Text(*p, "A"), "a");
}

TEST_F(HostPackage, NothingToDownloadIsDoneAtOnce) {
    auto p = Start();
    ASSERT_TRUE(Update(*p));
    ASSERT_TRUE(Download(*p).ok);
    auto d = p->CreateResourceDownloader(10, 3, 10);
    EXPECT_EQ(d->TotalDownloadCount(), 0);
    EXPECT_EQ(d->TotalDownloadBytes(), 0u);
    bool over = false;
    d->OnDownloadOverCallback = [&](bool ok) { over = ok; };
    d->BeginDownload();
    EXPECT_TRUE(d->IsDone());
    EXPECT_TRUE(over);
}

// A package let go while its version and manifest requests are on the wire:
// nothing is called into it afterwards and nothing is left behind (the
// sanitizer build's leak check sees what would be).
TEST_F(HostPackage, APackageLetGoDuringItsRequestsLeavesNothingBehind) {
    server->SetFault(VersionFile(), PackageServer::Fault::Slow, 1);
    auto p = Start();
    auto v = p->RequestPackageVersionAsync(true, 10);
    auto m = p->UpdatePackageManifestAsync(manifest.version, true, 10);
    Frames(2);
    p.reset();
    Frames(2);
    EXPECT_FALSE(v->succeeded());
}

namespace {

/// Built-in files: whatever is in the built-in folder.
struct FolderQuery : platform::IBuildinQueryServices {
    fs::path folder;
    explicit FolderQuery(fs::path f) : folder(std::move(f)) {}
    bool Query(const std::string&, const std::string& file, const std::string&) override {
        return fs::exists(folder / file);
    }
};

/// Version 1 complete in the cache, version 2 on the server, cut off at each
/// step of its update; `cut` leaves the cache as a kill at that step would.
class InterruptedUpdate : public HostPackage {
protected:
    void SetUp() override {
        HostPackage::SetUp();
        {
            auto p = Start();
            ASSERT_TRUE(Update(*p));
            ASSERT_TRUE(Download(*p).ok);
        }
        v1 = manifest.version;
        MakeContent(dir.Path() / "res", {{"levels/A.txt", "a2"}, {"ui/D.txt", "d2"}});
        manifest = Build(dir.Path() / "res", dir.Path() / "server", hooks.get());
        ASSERT_NE(manifest.version, v1);
    }
    fs::path Cache(const std::string& name) { return dir.Path() / "cache" / name; }
    std::string Saved(const std::string& name) {
        return fs::exists(Cache(name)) ? ReadAll(Cache(name)) : std::string("<none>");
    }
    std::string v1;
};

}  // namespace

// Each cut, then a start without the server (version 1 plays, whole), then one
// with the server back (the update to version 2 completes).
TEST_F(InterruptedUpdate, AfterEachStepTheOldVersionPlaysAndTheNextStartCompletesIt) {
    enum class Cut { AfterManifest, AfterSomeFiles, BeforeRename };
    for (Cut cut : {Cut::AfterManifest, Cut::AfterSomeFiles, Cut::BeforeRename}) {
        SCOPED_TRACE(static_cast<int>(cut));
        {
            auto p = Start();
            ASSERT_TRUE(Update(*p));
            EXPECT_EQ(p->GetPackageVersion(), v1);
            if (cut == Cut::AfterSomeFiles) {
                server->SetFault(FileOf("ui"), PackageServer::Fault::Drop, -1);
                EXPECT_FALSE(Download(*p, 0).ok);
                server->SetFault(FileOf("ui"), PackageServer::Fault::None, 0);
                EXPECT_TRUE(fs::exists(Cache("files/" + FileOf("levels"))));
            } else if (cut == Cut::BeforeRename) {
                ASSERT_TRUE(Download(*p).ok);
                // The state of a kill between the last file and the version's rename.
                WriteFile(Cache(VersionFile()), v1);
                WriteFile(Cache("DefaultPackage.pending"), manifest.version);
            }
            EXPECT_EQ(Text(*p, "A"), cut == Cut::BeforeRename ? "a2" : "a");
        }
        if (cut != Cut::BeforeRename) {
            EXPECT_EQ(Saved(VersionFile()), v1);
            EXPECT_EQ(Saved("DefaultPackage.pending"), manifest.version);
        }
        {
            auto offline = Start("http://127.0.0.1:9/pkg");  // nothing listens there
            EXPECT_TRUE(offline->playable());
            if (cut == Cut::BeforeRename) {
                // Every file was here: the start finishes the update itself.
                EXPECT_EQ(offline->GetPackageVersion(), manifest.version);
                EXPECT_EQ(Text(*offline, "A"), "a2");
                continue;
            }
            EXPECT_EQ(offline->GetPackageVersion(), v1);
            EXPECT_EQ(offline->pendingVersion(), manifest.version);
            EXPECT_EQ(Text(*offline, "A"), "a");
            EXPECT_EQ(Text(*offline, "D"), "d");
            EXPECT_FALSE(Update(*offline, 1));
        }
        auto back = Start();
        ASSERT_TRUE(Update(*back));
        Run r = Download(*back);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.started, cut == Cut::AfterSomeFiles ? 1 : 2);  // what arrived before is kept
        EXPECT_EQ(back->GetPackageVersion(), manifest.version);
        EXPECT_EQ(Text(*back, "A"), "a2");
        EXPECT_EQ(Saved(VersionFile()), manifest.version);
        EXPECT_EQ(Saved("DefaultPackage.pending"), "<none>");
        // Back to version 1 for the next cut.
        fs::remove_all(dir.Path() / "cache");
        SetUp();
    }
}

// A cached file damaged on disk (right size, wrong bytes) is found at start:
// with an identical built-in copy the level plays from it at once; without
// one the file is fetched again before anything needs it.
TEST_F(HostPackage, DamagedCachedBundleIsFoundAtStartAndReplacedInTheSameRun) {
    {
        auto p = Start();
        ASSERT_TRUE(Update(*p));
        ASSERT_TRUE(Download(*p).ok);
    }
    const fs::path cached = dir.Path() / "cache" / "files" / FileOf("levels");
    const std::string good = ReadAll(cached);
    auto damage = [&] {
        std::string bytes = good;
        bytes[bytes.size() / 2] ^= 0x20;
        WriteFile(cached, bytes);
    };
    damage();
    {
        platform::LogCapture log;
        auto p = Start();
        EXPECT_TRUE(log.Contains("is damaged (its SHA-256 does not match)")) << log.All();
        EXPECT_FALSE(fs::exists(cached));
        EXPECT_FALSE(p->playable());
        EXPECT_EQ(p->CreateResourceDownloader(10, 3, 10)->TotalDownloadCount(), 1);
        ASSERT_TRUE(Update(*p));
        EXPECT_TRUE(Download(*p).ok);
        EXPECT_EQ(Text(*p, "A"), "a");
    }
    EXPECT_EQ(ReadAll(cached), good);

    // The same damage with the package also built into the app.
    damage();
    const fs::path builtin = dir.Path() / "builtin";
    fs::create_directories(builtin);
    fs::copy_file(dir.Path() / "server" / FileOf("levels"), builtin / FileOf("levels"));
    auto p = std::make_shared<ResourcePackage>("DefaultPackage");
    platform::InitializeParameters params;
    params.mode = PlayMode::Host;
    params.cacheFolder = (dir.Path() / "cache").string();
    params.builtinFolder = builtin.string();
    params.decryptionServices = hooks;
    params.buildinQueryServices = std::make_shared<FolderQuery>(builtin);
    params.remoteServices = std::make_shared<Remote>("http://127.0.0.1:9/pkg");
    ASSERT_TRUE(p->InitializeAsync(params)->succeeded());
    EXPECT_TRUE(p->playable());
    EXPECT_EQ(p->GetPackageVersion(), manifest.version);
    EXPECT_EQ(Text(*p, "A"), "a");
}

// Web mode: the built-in package (stored transformed by the app's build) goes
// through the decryption hook, the web server's plain bundles do not; both play.
TEST_F(HostPackage, WebModeRestoresBuiltInBundlesAndLoadsServedOnesAsServed) {
    const fs::path builtin = dir.Path() / "builtin";
    fs::copy(dir.Path() / "server", builtin, fs::copy_options::recursive);
    MakeContent(dir.Path() / "res", {{"levels/A.txt", "a, served"}});
    const PackageManifest plain = Build(dir.Path() / "res", dir.Path() / "web");
    server.reset();
    auto start = [&](const std::string& base) {
        auto p = std::make_shared<ResourcePackage>("DefaultPackage");
        platform::InitializeParameters params;
        params.mode = PlayMode::Web;
        params.cacheFolder = (dir.Path() / "cache").string();
        params.builtinFolder = builtin.string();
        params.decryptionServices = hooks;
        params.buildinQueryServices = std::make_shared<FolderQuery>(builtin);
        params.remoteServices = std::make_shared<Remote>(base);
        EXPECT_TRUE(p->InitializeAsync(params)->succeeded());
        return p;
    };
    {
        auto p = start("http://127.0.0.1:9/pkg");  // the server is down: the built-in package plays
        EXPECT_FALSE(Update(*p, 2));
        EXPECT_EQ(p->GetPackageVersion(), manifest.version);
        EXPECT_EQ(Text(*p, "A"), "a");
    }
    server = std::make_unique<PackageServer>(dir.Path() / "web");
    {
        auto p = start(server->http.Url("/pkg"));
        ASSERT_TRUE(Update(*p));
        ASSERT_TRUE(Download(*p).ok);
        EXPECT_EQ(p->GetPackageVersion(), plain.version);
        EXPECT_EQ(Text(*p, "A"), "a, serve");
    }
    auto again = start("http://127.0.0.1:9/pkg");  // later, offline, from the cache
    EXPECT_EQ(again->GetPackageVersion(), plain.version);
    EXPECT_EQ(Text(*again, "A"), "a, serve");
    EXPECT_EQ(Text(*again, "C"), "c");
}

// Writes cut off by a kill (the version file, the pending note, a manifest of
// a version being fetched) leave temporaries that the next start removes;
// those of a writer that still runs stay.
TEST_F(HostPackage, AStartRemovesTheTemporariesOfKilledWrites) {
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const fs::path cache = dir.Path() / "cache";
    fs::create_directories(cache);
    const std::string dead = ".tmp-" + std::to_string(gone) + "-1";
    const std::vector<fs::path> stale = {cache / (VersionFile() + dead), cache / ("DefaultPackage.pending" + dead),
                                         cache / ("DefaultPackage_v9.json" + dead)};
    const fs::path live = cache / (VersionFile() + ".tmp-" + std::to_string(getpid()) + "-7");
    for (const auto& p : stale) WriteFile(p, "x");
    WriteFile(live, "x");
    auto p = Start();
    for (const auto& s : stale) EXPECT_FALSE(fs::exists(s)) << s;
    EXPECT_TRUE(fs::exists(live));
}
