#include <cstdio>

#include "LevelFixture.h"

#include "game/play/ReplayPlayer.h"
#include "game/screens/GameOverUI.h"
#include "game/state/GameSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/storage/SaveFile.h"

using playtest::LevelTest;

namespace {

std::string ReplayPath(int level, const char* kind) {
    char name[64];
    std::snprintf(name, sizeof name, "/data/replays/level%02d-%s.json", level, kind);
    return std::string(TL_SOURCE_DIR) + name;
}

game::Replay LoadReplay(int level, const char* kind) {
    std::string error;
    auto r = game::Replay::Load(ReplayPath(level, kind), &error);
    EXPECT_TRUE(r) << error;
    return r.value_or(game::Replay{});
}

class LevelReplay : public LevelTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelReplay, FinishingReplayReachesTheGoalAndTheNextLevelIsSaved) {
    const int level = GetParam();
    game::ReplayPlayer player(LoadReplay(level, "finish"));
    auto result = player.Run();
    EXPECT_EQ(result.outcome, "goal");
    EXPECT_EQ(result.level, level);
    const int next = level % kLevelCount + 1;  // after the last level, the first
    EXPECT_EQ(result.nextLevel, next);
    Frames(1);  // the game state saves changes at the end of a frame
    auto stored = platform::SaveFile::Load(game::GameSet::kSaveKey);
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["levelIndex"], next - 1);
}

TEST_P(LevelReplay, FinishingReplayIsNotFramePerfect) {
    const int level = GetParam();
    for (int shift : {-2, 2}) {
        game::Replay replay = LoadReplay(level, "finish");
        for (auto& e : replay.events)
            if (e.frame > 0) e.frame += shift;
        game::ReplayPlayer player(replay);
        EXPECT_EQ(player.Run(level).outcome, "goal") << "events shifted by " << shift << " frames";
    }
}

TEST_P(LevelReplay, DyingReplayShowsTheFailureView) {
    const int level = GetParam();
    game::ReplayPlayer player(LoadReplay(level, "die"));
    auto result = player.Run();
    EXPECT_EQ(result.outcome, "trap");
    EXPECT_EQ(result.nextLevel, level) << "a loss keeps the level";
    game::GameManager* gm = game::GameSet::instance().gameManager.get();
    ASSERT_TRUE(gm);
    auto* screen = dynamic_cast<game::GameOverUI*>(gm->gameOverUI);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->gameObject()->activeInHierarchy());
    EXPECT_TRUE(screen->FailUI->gameObject()->activeSelf());
    EXPECT_FALSE(screen->VictorUI->gameObject()->activeSelf());
    EXPECT_FALSE(gm->AllKeyTrans->gameObject()->activeSelf()) << "control buttons hidden";
    EXPECT_FALSE(gm->IsVictor);
    EXPECT_TRUE(platform::GameObject::Find("DeathEffect(Clone)")) << "death effect left where the character was";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReplay, ::testing::Range(1, 6));

TEST(Replay, MalformedReplaysAreRefusedWithTheReason) {
    const struct {
        const char* doc;
        const char* why;
    } cases[] = {
        {R"([])", "object"},
        {R"({"events": []})", "level"},
        {R"({"level": 0, "events": []})", "level"},
        {R"({"level": 1})", "events"},
        {R"({"level": 1, "events": [{"frame": -1, "button": "B", "action": "down"}]})", "frame"},
        {R"({"level": 1, "events": [{"frame": 1, "button": "", "action": "down"}]})", "button"},
        {R"({"level": 1, "events": [{"frame": 1, "button": "B", "action": "tap"}]})", "action"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(game::Replay::FromJson(nlohmann::json::parse(c.doc), &error)) << c.doc;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.doc << " -> " << error;
    }
    auto ok = game::Replay::FromJson(nlohmann::json::parse(
        R"({"level": 2, "events": [{"frame": 9, "button": "B", "action": "up"}, {"frame": 3, "button": "B", "action": "down"}]})"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->events.front().frame, 3) << "events in frame order";
}

}  // namespace
