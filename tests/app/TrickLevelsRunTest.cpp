// The executable run as a user runs it: flags, summary line, exit codes.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "app/RunGame.h"

namespace {

using apptest::LastLine;
using apptest::ProcessResult;
using apptest::RunGame;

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
    EXPECT_EQ(summary["level"], 1) << "the level on screen";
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
    // Game time as a person reads it: to the millisecond, without float noise.
    std::smatch seconds;
    ASSERT_TRUE(std::regex_search(r.out, seconds, std::regex(R"("seconds":([0-9.]+))"))) << r.out;
    EXPECT_TRUE(std::regex_match(seconds[1].str(), std::regex(R"([0-9]+(\.[0-9]{1,3})?)"))) << seconds[1];

    args = Base();
    args.insert(args.end(), {"--headless", "--replay", std::string(TL_SOURCE_DIR) + "/data/replays/level02-die.json",
                             "--level", "2"});
    r = RunGame(args, scratch);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    summary = LastLine(r.out);
    EXPECT_EQ(summary["level"], 2) << r.out;
    EXPECT_EQ(summary["outcome"], "trap");
}

// A launch as on a phone, offline from the built-in package: start-up scene,
// resource check, game scene, then the replay; the next launch goes on at the
// level reached.
TEST_F(TrickLevelsRun, LaunchesOfflinePlaysTheFirstLevelThenGoesOnAtTheNext) {
    const std::string replays = std::string(TL_SOURCE_DIR) + "/data/replays/";
    auto args = Base();
    args.insert(args.end(), {"--headless", "--from-launch", "--replay", replays + "level01-finish.json"});
    ProcessResult r = RunGame(args, scratch);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json summary = LastLine(r.out);
    EXPECT_EQ(summary["package"]["mode"], 1) << r.out;
    EXPECT_EQ(summary["package"]["ok"], true);
    EXPECT_EQ(summary["level"], 1);
    EXPECT_EQ(summary["outcome"], "goal");

    args = Base();
    args.insert(args.end(), {"--headless", "--from-launch", "--replay", replays + "level02-finish.json"});
    r = RunGame(args, scratch);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    summary = LastLine(r.out);
    EXPECT_EQ(summary["level"], 2) << r.out;
    EXPECT_EQ(summary["outcome"], "goal");
    EXPECT_EQ(summary["nextLevel"], 3);
}

// Play mode 2 with the server away and nothing downloaded yet: the package
// built into the app is played, and the summary says the run was offline.
TEST_F(TrickLevelsRun, HostModeWithoutAServerPlaysTheBuiltInPackage) {
    auto args = Base();
    args.insert(args.end(), {"--headless", "--frames", "5", "--play-mode", "2", "--server", "http://127.0.0.1:9/"});
    ProcessResult r = RunGame(args, scratch);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json summary = LastLine(r.out);
    EXPECT_EQ(summary["package"]["mode"], 2) << r.out;
    EXPECT_EQ(summary["package"]["ok"], true);
    EXPECT_EQ(summary["package"]["offline"], true);
    EXPECT_EQ(summary["package"]["downloaded"], 0);
    EXPECT_NE(r.err.find("package version request failed: version request failed: "), std::string::npos) << r.err;  // the real cause
}

// A level whose map cannot be read leaves an empty scene: the run could not
// play what it was asked.
TEST_F(TrickLevelsRun, ALevelThatCannotLoadFailsTheRunWithItsNumber) {
    const auto data = scratch / "data";
    std::filesystem::copy(std::string(TL_SOURCE_DIR) + "/data", data, std::filesystem::copy_options::recursive);
    std::ofstream(data / "res/levels/Level01.json", std::ios::trunc) << "{\"broken\": ";
    ProcessResult r = RunGame({"--data", data.string(), "--save-dir", (scratch / "save").string(), "--headless",
                               "--frames", "30", "--play-mode", "0"},
                              scratch);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    nlohmann::json summary = LastLine(r.out);
    EXPECT_EQ(summary["ok"], false) << r.out;
    EXPECT_EQ(summary["level"], 1) << r.out;
    EXPECT_NE(summary.value("reason", "").find("level 1 could not be loaded"), std::string::npos) << r.out;
}

TEST_F(TrickLevelsRun, BadFlagExitsWithCodeTwoAndSaysWhy) {
    const std::string data = std::string(TL_SOURCE_DIR) + "/data";
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--frames", "many"}, "--frames"},
        // A level past the last is no level: never wrapped round into another, nor saved as progress.
        {{"--data", data, "--level", "99", "--headless"}, "from 1 to 19"},
        {{"--data", data, "--level=20", "--headless"}, "from 1 to 19"},
    };
    for (const auto& [args, said] : cases) {
        SCOPED_TRACE(args.back());
        ProcessResult r = RunGame(args, scratch);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

// The package part says only what happened: a run that ended before the
// package was tried, or before it came up, is no package failure.
TEST_F(TrickLevelsRun, ThePackagePartOfARunThatNeverGotThereSaysSo) {
    std::ofstream(scratch / "bad-replay.json") << "{\"level\": 1}";
    auto badReplay = Base();
    badReplay.insert(badReplay.end(), {"--headless", "--replay", (scratch / "bad-replay.json").string()});
    auto oneFrame = Base();
    oneFrame.insert(oneFrame.end(), {"--headless", "--from-launch", "--frames", "1"});
    for (const auto& args : {badReplay, oneFrame}) {
        ProcessResult r = RunGame(args, scratch);
        const nlohmann::json summary = LastLine(r.out);
        ASSERT_TRUE(summary.is_object()) << r.out;
        EXPECT_EQ(summary["package"]["ok"], false) << r.out;
        EXPECT_EQ(summary["package"].value("reached", true), false) << r.out;
        EXPECT_FALSE(summary["package"].contains("reason")) << r.out;
    }
    ProcessResult r = RunGame(badReplay, scratch);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(LastLine(r.out).value("reason", "").find("replay"), std::string::npos) << r.out;
}

TEST_F(TrickLevelsRun, MissingSceneListFailsWithCodeOneAndStillSumsUp) {
    std::filesystem::create_directories(scratch / "empty");
    ProcessResult r = RunGame({"--data", (scratch / "empty").string(), "--save-dir", (scratch / "save").string()}, scratch);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("scenes.json"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--data"), std::string::npos) << "says how to name the data folder: " << r.err;
    EXPECT_EQ(LastLine(r.out)["exit"], 1) << r.out;
}

}  // namespace
