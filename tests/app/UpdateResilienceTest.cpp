// The executable's package update against a server of its own, as a player
// meets it: killed at random moments, and in web mode from a plain package.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "app/RunGame.h"
#include "platform/assets/PackageManifest.h"
#include "platform/crypto/Crypto.h"
#include "platform/render/TestDisplay.h"

namespace {

namespace fs = std::filesystem;
using apptest::LastLine;
using apptest::ProcessResult;
using apptest::RunGame;
using platform::PackageManifest;

ProcessResult RunTool(const std::vector<std::string>& args, const fs::path& scratch) {
    return apptest::RunProgram(std::string(TL_BINARY_DIR) + "/tools/packtool/packtool", args, scratch);
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// A copy of the game's data whose first level differs from the built-in one
/// (`indent` spaces), so its bundle must come from the server.
void DataWithChangedLevel(const fs::path& to, int indent) {
    fs::copy(fs::path(TL_SOURCE_DIR) / "data", to, fs::copy_options::recursive);
    const fs::path level = to / "res/levels/Level00.json";
    auto doc = nlohmann::json::parse(std::ifstream(level));
    std::ofstream(level, std::ios::trunc) << doc.dump(indent);
}

/// Serves a folder; each bundle answer waits `bundleDelayMs`, which widens the
/// download so random kills land in every step of the update.
class Server {
public:
    explicit Server(fs::path root, int bundleDelayMs = 0) : root_(std::move(root)), delay_(bundleDelayMs) {
        http_.Get("/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string file = req.matches[1];
            if (file.find("..") != std::string::npos || !fs::is_regular_file(root_ / file)) {
                res.status = 404;
                return;
            }
            if (delay_ > 0 && file.ends_with(".bundle")) std::this_thread::sleep_for(std::chrono::milliseconds(delay_));
            res.set_content(ReadAll(root_ / file), "application/octet-stream");
        });
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Server() {
        http_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    fs::path root_;
    int delay_;
    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
};

class UpdateResilience : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = fs::temp_directory_path() / ("tl-update-" + std::to_string(getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }
    void TearDown() override { fs::remove_all(scratch); }
    fs::path scratch;
};

/// The built-in package folder beside the executable.
fs::path BuiltinFolder() { return fs::path(TL_BINARY_DIR) / "app" / "package"; }

/// What a start would find in the cache: "" when the current version there is
/// whole (every file present with its hash, or built in) or there is none (the
/// built-in package plays), else what is wrong.
std::string CacheProblem(const fs::path& save) {
    const fs::path cache = save / "Packages" / "DefaultPackage";
    const fs::path versionFile = cache / PackageManifest::VersionFileName("DefaultPackage");
    if (!fs::exists(versionFile)) return {};
    auto version = PackageManifest::ParseVersionText(ReadAll(versionFile));
    if (!version) return "unreadable version file";
    auto m = PackageManifest::Parse(ReadAll(cache / PackageManifest::ManifestFileName("DefaultPackage", *version)));
    if (!m) return "version " + *version + " has no readable manifest";
    for (const auto& b : m->bundles) {
        if (fs::exists(BuiltinFolder() / b.file)) continue;
        auto hash = platform::Crypto::Sha256HexOfFile((cache / "files" / b.file).string());
        if (!hash || *hash != b.hash) return "version " + *version + " lacks " + b.file;
    }
    return {};
}

std::string DamagedSaves(const fs::path& save) {
    std::string found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(save, ec))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) found += e.path().filename().string() + " ";
    const fs::path record = save / "SaveFile.json";
    if (fs::exists(record) && !nlohmann::json::parse(ReadAll(record), nullptr, false).is_object())
        found += "SaveFile.json unreadable";
    return found;
}

// Kills (SIGKILL) at random moments of real updates between two versions:
// after each, the cache holds a whole version and the save file is intact,
// and every tenth time a start without the server plays a level from it.
// TL_KILL_LOOPS sets the number of kills (default 100).
TEST_F(UpdateResilience, KillsAtRandomMomentsNeverLeaveAnUnplayablePackage) {
    const char* loopsEnv = std::getenv("TL_KILL_LOOPS");
    const int loops = loopsEnv ? std::max(1, std::atoi(loopsEnv)) : 100;
    for (int v : {1, 2}) {
        DataWithChangedLevel(scratch / ("data" + std::to_string(v)), v);
        ProcessResult built = RunTool({"--data", (scratch / ("data" + std::to_string(v))).string(), "--out",
                                       (scratch / ("v" + std::to_string(v))).string(), "--version", std::to_string(v) + ".0"},
                                      scratch);
        ASSERT_EQ(built.exitCode, 0) << built.err;
    }
    // One folder served, its version switched between the two each round, so every start has an update to do.
    const fs::path served = scratch / "served";
    fs::create_directories(served);
    for (const char* v : {"v1", "v2"})
        for (const auto& e : fs::directory_iterator(scratch / v))
            fs::copy_file(e.path(), served / e.path().filename(), fs::copy_options::overwrite_existing);
    Server server(served, 3);
    const fs::path save = scratch / "save";
    const std::vector<std::string> args = {"--headless", "--from-launch", "--data", std::string(TL_SOURCE_DIR) + "/data",
                                           "--save-dir", save.string(), "--play-mode", "2", "--server", server.Url(),
                                           "--level", "1", "--replay",
                                           std::string(TL_SOURCE_DIR) + "/data/replays/level01-finish.json"};
    auto setVersion = [&](int v) {
        std::ofstream(served / "DefaultPackage.version", std::ios::trunc) << v << ".0";
    };
    // A whole run, to know how long one takes: kills land anywhere in it.
    // The quicker of two (the first start of a sanitizer build is much slower than the rest).
    long runMs = 0;
    for (int v : {2, 1}) {
        setVersion(v);
        const auto start = std::chrono::steady_clock::now();
        ProcessResult whole = RunGame(args, scratch);
        const long ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        runMs = runMs == 0 ? ms : std::min(runMs, ms);
        ASSERT_EQ(whole.exitCode, 0) << whole.err;
        ASSERT_EQ(LastLine(whole.out)["package"]["version"], std::to_string(v) + ".0");
    }

    std::mt19937 random(12345);
    // A run's first half holds its start and the whole update; later kills only cut the replay.
    std::uniform_int_distribution<long> moment(0, std::max<long>(runMs / 2, 50));
    std::vector<std::string> exe = {std::string(TL_BINARY_DIR) + "/app/trick-levels"};
    exe.insert(exe.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : exe) argv.push_back(a.data());
    argv.push_back(nullptr);
    int killed = 0;
    for (int i = 0; i < loops; ++i) {
        setVersion(i % 2 == 0 ? 2 : 1);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            execv(argv[0], argv.data());
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFSIGNALED(status)) ++killed;
        ASSERT_EQ(CacheProblem(save), "") << "after kill " << i;
        ASSERT_EQ(DamagedSaves(save), "") << "after kill " << i;
        if (i % 10 == 9) {
            std::vector<std::string> offline = args;
            offline[std::find(offline.begin(), offline.end(), server.Url()) - offline.begin()] = "http://127.0.0.1:9/";
            ProcessResult r = RunGame(offline, scratch);
            ASSERT_EQ(r.exitCode, 0) << "after kill " << i << "\n" << r.err;
            EXPECT_EQ(LastLine(r.out)["outcome"], "goal") << r.out;
        }
    }
    EXPECT_GE(killed, loops / 2) << "most runs must be cut off, not finish before the kill";
    // With the server back the update completes.
    setVersion(2);
    ProcessResult last = RunGame(args, scratch);
    ASSERT_EQ(last.exitCode, 0) << last.err;
    EXPECT_EQ(LastLine(last.out)["package"]["version"], "2.0") << last.out;
}

// Web mode end to end: a plain package, a static server, both start roads,
// each playing the replay frame for frame as offline mode does.
TEST_F(UpdateResilience, WebModePlaysAPlainPackageFromAStaticServer) {
    DataWithChangedLevel(scratch / "data", 1);
    ProcessResult built = RunTool({"--data", (scratch / "data").string(), "--out", (scratch / "web").string(), "--plain"}, scratch);
    ASSERT_EQ(built.exitCode, 0) << built.err;
    Server server(scratch / "web");
    // The same replay offline: every mode and road plays it in the same frames.
    ProcessResult offline = RunGame({"--headless", "--data", std::string(TL_SOURCE_DIR) + "/data", "--play-mode", "1",
                                     "--replay", std::string(TL_SOURCE_DIR) + "/data/replays/level01-finish.json"},
                                    scratch);
    ASSERT_EQ(offline.exitCode, 0) << offline.err;
    const auto frames = LastLine(offline.out)["frames"];
    for (bool launch : {false, true}) {
        SCOPED_TRACE(launch ? "from launch" : "direct");
        std::vector<std::string> args = {"--headless", "--data", std::string(TL_SOURCE_DIR) + "/data", "--play-mode", "3",
                                         "--server", server.Url(), "--replay",
                                         std::string(TL_SOURCE_DIR) + "/data/replays/level01-finish.json"};
        if (launch) args.push_back("--from-launch");
        ProcessResult r = RunGame(args, scratch);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const nlohmann::json summary = LastLine(r.out);
        EXPECT_EQ(summary["package"]["mode"], 3) << r.out;
        EXPECT_EQ(summary["package"]["ok"], true) << r.out;
        EXPECT_GE(summary["package"]["downloaded"].get<int>(), 1) << r.out;
        EXPECT_EQ(summary["outcome"], "goal") << r.out;
        EXPECT_EQ(summary["level"], 1);
        EXPECT_EQ(summary["frames"], frames) << "frame-exact in every mode, however long the download took";
    }
}

// Web mode with a server that fails every request: after its failed checks the
// run plays the package built into the app (stored transformed), frame for
// frame as offline mode does, on both start roads.
TEST_F(UpdateResilience, WebModeWhoseServerFailsPlaysTheBuiltInPackage) {
    httplib::Server failing;
    std::atomic<int> hits{0};
    failing.Get("/(.*)", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.status = 503;
    });
    const int port = failing.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { failing.listen_after_bind(); });
    while (!failing.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string replay = std::string(TL_SOURCE_DIR) + "/data/replays/level01-finish.json";
    ProcessResult offline =
        RunGame({"--headless", "--data", std::string(TL_SOURCE_DIR) + "/data", "--play-mode", "1", "--replay", replay},
                scratch);
    ASSERT_EQ(offline.exitCode, 0) << offline.err;
    for (bool launch : {false, true}) {
        SCOPED_TRACE(launch ? "from launch" : "direct");
        hits = 0;
        std::vector<std::string> args = {"--headless", "--data", std::string(TL_SOURCE_DIR) + "/data", "--play-mode", "3",
                                         "--server", "http://127.0.0.1:" + std::to_string(port) + "/", "--replay", replay};
        if (launch) args.push_back("--from-launch");
        ProcessResult r = RunGame(args, scratch);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const nlohmann::json summary = LastLine(r.out);
        EXPECT_EQ(summary["package"]["mode"], 3) << r.out;
        EXPECT_EQ(summary["outcome"], "goal") << r.out;
        EXPECT_EQ(summary["frames"], LastLine(offline.out)["frames"]) << r.out;
        if (launch) {
            EXPECT_GE(hits.load(), 3) << "three failed checks before the local copy";
        }
        EXPECT_EQ(r.err.find("not a bundle"), std::string::npos) << r.err;
    }
    failing.stop();
    serving.join();
}

// A play mode outside 0..3 in the package settings ends a headless start at
// once with exit 1 and the reason, on both roads.
TEST_F(UpdateResilience, BadPlayModeFailsAtOnceHeadless) {
    fs::copy(fs::path(TL_SOURCE_DIR) / "data", scratch / "data", fs::copy_options::recursive);
    const fs::path settings = scratch / "data/builtin/PackageSettings.json";
    for (const char* mode : {"7", "-1", "4294967297"}) {
        auto doc = nlohmann::json::parse(std::ifstream(fs::path(TL_SOURCE_DIR) / "data/builtin/PackageSettings.json"));
        doc["PlayMode"] = nlohmann::json::parse(mode);
        std::ofstream(settings, std::ios::trunc) << doc.dump();
        for (bool launch : {false, true}) {
            SCOPED_TRACE(std::string(mode) + (launch ? " from launch" : " direct"));
            std::vector<std::string> args = {"--headless", "--data", (scratch / "data").string(), "--replay",
                                             std::string(TL_SOURCE_DIR) + "/data/replays/level01-finish.json"};
            if (launch) args.push_back("--from-launch");
            const auto start = std::chrono::steady_clock::now();
            ProcessResult r = RunGame(args, scratch);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60)) << "no waiting for a time-out";
            EXPECT_EQ(r.exitCode, 1) << r.err;
            const nlohmann::json summary = LastLine(r.out);
            EXPECT_EQ(summary["ok"], false) << r.out;
            EXPECT_NE(summary.value("reason", "").find("PlayMode"), std::string::npos) << r.out;
        }
    }
}

// No package on this machine (a package name with no built-in copy and no
// cache) and the server away: a headless start, where nobody reads the screen,
// ends with exit 1 and the reason once the check has failed past its fall-back,
// on both roads.
TEST_F(UpdateResilience, NoPackageAnywhereEndsAHeadlessStartAfterTheRetries) {
    fs::copy(fs::path(TL_SOURCE_DIR) / "data", scratch / "data", fs::copy_options::recursive);
    const fs::path settings = scratch / "data/builtin/PackageSettings.json";
    auto doc = nlohmann::json::parse(std::ifstream(settings));
    doc["PackageName"] = "NotBuiltIn";
    std::ofstream(settings, std::ios::trunc) << doc.dump();
    for (bool launch : {false, true}) {
        SCOPED_TRACE(launch ? "from launch" : "direct");
        std::vector<std::string> args = {"--headless", "--data", (scratch / "data").string(), "--save-dir",
                                         (scratch / (launch ? "save-launch" : "save-direct")).string(), "--play-mode",
                                         "2", "--server", "http://127.0.0.1:9/"};
        if (launch) args.push_back("--from-launch");
        ProcessResult r = RunGame(args, scratch);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        const nlohmann::json summary = LastLine(r.out);
        EXPECT_EQ(summary["scene"], "ResCheck") << r.out;
        EXPECT_EQ(summary["package"]["ok"], false) << r.out;
        EXPECT_NE(summary.value("reason", "").find("4 failed checks"), std::string::npos) << r.out;
        EXPECT_NE(r.err.find("trying again in 8 s"), std::string::npos) << "the check's own retries ran first";
    }
}

// In the window the player reads the reason on the resource check screen; the
// run still ends with exit 1 and the reason once it is over.
TEST_F(UpdateResilience, BadPlayModeIsShownInTheWindow) {
    const std::string why = rendertest::EnsureDisplay();
    if (!why.empty()) GTEST_SKIP() << "window test skipped: " << why;
    fs::copy(fs::path(TL_SOURCE_DIR) / "data", scratch / "data", fs::copy_options::recursive);
    const fs::path settings = scratch / "data/builtin/PackageSettings.json";
    auto doc = nlohmann::json::parse(std::ifstream(settings));
    doc["PlayMode"] = 9;
    std::ofstream(settings, std::ios::trunc) << doc.dump();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A windowed child loads the desktop's libraries (D-Bus, the GL driver), whose
    // process-lifetime allocations the leak checker reports at exit; they are not ours.
    const char* asan = getenv("ASAN_OPTIONS");
    const std::string asanBefore = asan ? asan : "";
    setenv("ASAN_OPTIONS", (asanBefore + (asanBefore.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
    ProcessResult r = RunGame({"--data", (scratch / "data").string(), "--save-dir", (scratch / "save").string(),
                               "--from-launch", "--frames", "150", "--screenshot", (scratch / "shot.png").string()},
                              scratch);
    if (asan) setenv("ASAN_OPTIONS", asanBefore.c_str(), 1); else unsetenv("ASAN_OPTIONS");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    const nlohmann::json summary = LastLine(r.out);
    EXPECT_EQ(summary["windowed"], true) << r.out;
    EXPECT_EQ(summary["scene"], "ResCheck") << r.out;
    EXPECT_NE(summary.value("reason", "").find("play mode 9"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(scratch / "shot.png"));
}

}  // namespace
