// Runs the built game executable as a user would and reads what it prints.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

struct ProcessResult {
    int exitCode = -1;
    std::string out, err;
};

// Starts the executable with `args` (no shell), stdout through a pipe, stderr to a file.
ProcessResult RunGame(const std::vector<std::string>& args, const std::filesystem::path& scratch) {
    std::string exe = std::string(TL_BINARY_DIR) + "/app/trick-levels";
    std::vector<std::string> all = {exe};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    ProcessResult r;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return r;
    std::string errPath = (scratch / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        return r;
    }
    char buf[4096];
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) r.out.append(buf, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errPath);
    std::stringstream ss;
    ss << in.rdbuf();
    r.err = ss.str();
    return r;
}

nlohmann::json LastLine(const std::string& out) {
    std::string s = out;
    while (!s.empty() && s.back() == '\n') s.pop_back();
    auto nl = s.rfind('\n');
    return nlohmann::json::parse(nl == std::string::npos ? s : s.substr(nl + 1), nullptr, false);
}

class TrickLevelsRun : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = std::filesystem::temp_directory_path() / ("tl-app-" + std::to_string(getpid()) + "-" +
                                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(scratch);
    }
    void TearDown() override { std::filesystem::remove_all(scratch); }
    std::vector<std::string> Base() {
        return {"--data", std::string(TL_SOURCE_DIR) + "/data", "--save-dir", (scratch / "save").string()};
    }
    std::filesystem::path scratch;
};

TEST_F(TrickLevelsRun, HeadlessFrameBudgetEndsWithTheJsonSummary) {
    auto args = Base();
    args.insert(args.end(), {"--headless", "--frames", "30"});
    ProcessResult r = RunGame(args, scratch);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json summary = LastLine(r.out);
    ASSERT_TRUE(summary.is_object()) << r.out;
    EXPECT_EQ(summary["frames"], 30);
    EXPECT_NEAR(summary["seconds"].get<double>(), 0.5, 1e-3);
    EXPECT_EQ(summary["scene"], "Game");
    EXPECT_EQ(summary["exit"], 0);
    // The built-in package (offline mode, the package settings' default) came up.
    EXPECT_EQ(summary["package"]["mode"], 1) << summary;
    EXPECT_EQ(summary["package"]["ok"], true) << summary;
}

// The first level's finishing replay, as the README's game command plays it
// on a machine without a display; the level advance reaches the save folder.
TEST_F(TrickLevelsRun, FirstLevelReplayReachesTheGoalAndTheNextLevelIsKept) {
    auto args = Base();
    args.insert(args.end(), {"--headless", "--replay", std::string(TL_SOURCE_DIR) + "/data/replays/level01-finish.json"});
    ProcessResult r = RunGame(args, scratch);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json summary = LastLine(r.out);
    EXPECT_EQ(summary["level"], 1) << r.out;
    EXPECT_EQ(summary["outcome"], "goal");
    EXPECT_EQ(summary["nextLevel"], 2);
    EXPECT_GT(summary["seconds"].get<double>(), 0.5);

    args = Base();
    args.insert(args.end(), {"--headless", "--replay", std::string(TL_SOURCE_DIR) + "/data/replays/level02-die.json",
                             "--level", "2"});
    r = RunGame(args, scratch);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    summary = LastLine(r.out);
    EXPECT_EQ(summary["level"], 2) << r.out;
    EXPECT_EQ(summary["outcome"], "trap");
}

// Play mode 2 against a server that is not there: the run fails cleanly and says so.
TEST_F(TrickLevelsRun, HostModeWithoutAServerReportsThePackageAsNotOk) {
    auto args = Base();
    args.insert(args.end(), {"--headless", "--frames", "5", "--play-mode", "2", "--server", "http://127.0.0.1:9/"});
    ProcessResult r = RunGame(args, scratch);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    nlohmann::json summary = LastLine(r.out);
    EXPECT_EQ(summary["package"]["mode"], 2) << r.out;
    EXPECT_EQ(summary["package"]["ok"], false);
}

TEST_F(TrickLevelsRun, BadFlagExitsWithCodeTwoAndSaysWhy) {
    ProcessResult r = RunGame({"--frames", "many"}, scratch);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--frames"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
}

TEST_F(TrickLevelsRun, MissingSceneListFailsWithCodeOneAndStillSumsUp) {
    std::filesystem::create_directories(scratch / "empty");
    ProcessResult r = RunGame({"--data", (scratch / "empty").string(), "--save-dir", (scratch / "save").string()}, scratch);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("scenes.json"), std::string::npos) << r.err;
    EXPECT_EQ(LastLine(r.out)["exit"], 1) << r.out;
}

}  // namespace
