// The executable against a resource server of its own: a package newer than
// the built-in one is downloaded, played, and played again from the cache once
// the server is gone.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <thread>

#include "app/RunGame.h"

namespace {

namespace fs = std::filesystem;
using apptest::LastLine;
using apptest::ProcessResult;
using apptest::RunGame;

class PackageRun : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        scratch = fs::temp_directory_path() / ("tl-pkg-" + std::to_string(getpid()) + (GetParam() ? "-launch" : "-direct"));
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        // A newer package: one level file differs from the built-in copy, so
        // its bundle is new and must come from the server.
        fs::copy(fs::path(TL_SOURCE_DIR) / "data", scratch / "data", fs::copy_options::recursive);
        const fs::path level = scratch / "data/res/levels/Level00.json";
        auto doc = nlohmann::json::parse(std::ifstream(level));
        std::ofstream(level, std::ios::trunc) << doc.dump(1);
        ProcessResult built = RunTool({"--data", (scratch / "data").string(), "--out", (scratch / "server").string(),
                                       "--version", "2.0.0"});
        ASSERT_EQ(built.exitCode, 0) << built.err;
    }
    void TearDown() override {
        StopServer();
        fs::remove_all(scratch);
    }

    ProcessResult RunTool(const std::vector<std::string>& args) {
        return apptest::RunProgram(std::string(TL_BINARY_DIR) + "/tools/packtool/packtool", args, scratch);
    }
    /// `failFirstVersions`: version requests answered 503 before the server works.
    void StartServer(int failFirstVersions = 0) {
        versionFailuresLeft = failFirstVersions;
        server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            if (req.path.ends_with(".version") && versionFailuresLeft > 0) {
                --versionFailuresLeft;
                res.status = 503;
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
        ASSERT_TRUE(server.set_mount_point("/", (scratch / "server").string()));
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void StopServer() {
        server.stop();
        if (thread.joinable()) thread.join();
    }
    std::vector<std::string> Args(const std::string& replay) {
        std::vector<std::string> args = {
            "--headless", "--data", std::string(TL_SOURCE_DIR) + "/data", "--save-dir", (scratch / "save").string(),
            "--play-mode", "2", "--server", "http://127.0.0.1:" + std::to_string(port) + "/",
            "--replay", std::string(TL_SOURCE_DIR) + "/data/replays/" + replay};
        if (GetParam()) args.push_back("--from-launch");
        return args;
    }

    fs::path scratch;
    httplib::Server server;
    std::thread thread;
    int port = 9;
    std::atomic<int> versionFailuresLeft{0};
};

// Both roads: the executable bringing the package up itself, and a launch
// through the start-up scene and its resource check.
TEST_P(PackageRun, DownloadsPlaysThenPlaysFromTheCacheWithTheServerGone) {
    StartServer();
    ProcessResult first = RunGame(Args("level01-finish.json"), scratch);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    nlohmann::json summary = LastLine(first.out);
    EXPECT_EQ(summary["package"]["mode"], 2) << first.out;
    EXPECT_EQ(summary["package"]["version"], "2.0.0") << first.err;
    EXPECT_GE(summary["package"]["downloaded"].get<int>(), 1);
    EXPECT_EQ(summary["package"]["ok"], true);
    EXPECT_EQ(summary["outcome"], "goal");
    EXPECT_EQ(summary["nextLevel"], 2);

    StopServer();
    ProcessResult second = RunGame(Args("level02-finish.json"), scratch);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    summary = LastLine(second.out);
    EXPECT_EQ(summary["package"]["version"], "2.0.0") << second.out;
    EXPECT_EQ(summary["package"]["downloaded"], 0);
    EXPECT_EQ(summary["package"]["offline"], true);
    EXPECT_EQ(summary["scene"], "Game");
    EXPECT_EQ(summary["package"]["ok"], true);
    EXPECT_EQ(summary["level"], 2) << "the level reached in the first run was kept";
    EXPECT_EQ(summary["outcome"], "goal");
}

// A server that fails the first checks: both roads wait and try again under
// the resource check's policy, and download once it answers, rather than
// playing the old package at the first failure.
TEST_P(PackageRun, AServerBackBeforeTheFallBackIsDownloadedFrom) {
    StartServer(2);  // one short of the three failures after which the package on this machine is played
    ProcessResult r = RunGame(Args("level01-finish.json"), scratch);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json summary = LastLine(r.out);
    EXPECT_EQ(summary["package"]["version"], "2.0.0") << r.out;
    EXPECT_GE(summary["package"]["downloaded"].get<int>(), 1);
    EXPECT_FALSE(summary["package"].contains("offline")) << r.out;
    EXPECT_EQ(summary["outcome"], "goal");
    EXPECT_EQ(versionFailuresLeft, 0);
    EXPECT_NE(r.err.find("trying again in 4 s"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Roads, PackageRun, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "FromLaunch" : "Direct"; });

}  // namespace
