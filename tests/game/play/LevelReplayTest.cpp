/*
 * Plays recorded inputs through the real game and checks how each level ends. The level count is
 * read from the game data before the tests are set up, and the parameterised tests then load the
 * finishing and dying replays by level number. A ReplayPlayer either runs a replay by itself or is
 * driven by hand, with BeforeFrame, one world step and AfterFrame in that order, when a test has
 * to look at or change the world between frames. Results are read from the player, the GameSet
 * singleton and the save file. The last tests cover the replay format and how its events reach the
 * input system.
 */
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "LevelFixture.h"

#include "game/play/BrokenWall.h"
#include "game/play/ButtonEvent.h"
#include "game/play/ClimbOnWalls.h"
#include "game/play/EventWall.h"
#include "game/play/Map.h"
#include "game/play/Map27.h"
#include "game/play/Map28ButtonEvent.h"
#include "game/play/Player.h"
#include "game/play/ReplayPlayer.h"
#include "game/play/Spring.h"
#include "game/play/Test.h"
#include "game/play/WallWalkerAndJumper.h"
#include "game/screens/GameOverUI.h"
#include "game/state/GameSet.h"
#include "game/state/Matter.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/SaveFile.h"

using playtest::AllLevels;

namespace {

/// How many levels data/builtin/Matter.json lists: the replays cover them all.
int ListedLevels() {
    // Parsing has exceptions turned off, so a missing or broken file comes back as a discarded
    // document and counts as zero levels instead of throwing during static initialisation.
    std::ifstream in(std::string(TL_SOURCE_DIR) + "/data/builtin/Matter.json");
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("AllMapName") || !doc["AllMapName"].is_array()) return 0;
    return static_cast<int>(doc["AllMapName"].size());
}
// Set during static initialisation, so the count is ready when the suite's range at the bottom is
// expanded.
const int kAllLevels = ListedLevels();

std::string ReplayPath(int level, const char* kind) {
    char name[64];
    std::snprintf(name, sizeof name, "/data/replays/level%02d-%s.json", level, kind);
    return std::string(TL_SOURCE_DIR) + name;
}

// A replay that can't be loaded fails the test but doesn't stop it: the caller goes on with a
// default Replay, so later failures may only follow from this one.
game::Replay LoadReplay(int level, const char* kind) {
    std::string error;
    auto r = game::Replay::Load(ReplayPath(level, kind), &error);
    EXPECT_TRUE(r) << error;
    return r.value_or(game::Replay{});
}

// The parameter is the level number counted from 1. StartLevel, AllMapName and the saved
// levelIndex count from 0, hence the "- 1" in the tests.
class LevelReplay : public AllLevels, public ::testing::WithParamInterface<int> {};

TEST_P(LevelReplay, MapLoadsWithoutComplaintsAndKeepsItsHintsHiddenUntilAsked) {
    std::vector<std::string> complaints;
    // Registered before the level starts so that messages from loading are caught too. The lambda
    // holds a reference to the local vector.
    const int listener = platform::Log::AddListener([&](platform::Log::Level level, std::string_view line) {
        if (level >= platform::Log::Level::Warning) complaints.emplace_back(line);
    });
    game::GameManager* gm = StartLevel(GetParam() - 1);
    Frames(5);  // the gimmicks' first frames too
    // Must come before the first ASSERT, which can return early and would leave the log calling
    // into a destroyed vector.
    platform::Log::RemoveListener(listener);
    EXPECT_TRUE(complaints.empty()) << "first: " << (complaints.empty() ? std::string() : complaints.front());
    ASSERT_TRUE(gm && gm->map && gm->map->PlayerPos);
    EXPECT_EQ(gm->map->gameObject()->name(), game::GameSet::instance().matter->AllMapName[GetParam() - 1] + "(Clone)");
    for (platform::Transform* tip : gm->map->Tips) {
        ASSERT_TRUE(tip);
        EXPECT_FALSE(tip->gameObject()->activeSelf()) << tip->gameObject()->name();
    }
    gm->Tips();
    // Checks the whole parent chain, because a tip switched on under an inactive parent would
    // still not be seen.
    for (platform::Transform* tip : gm->map->Tips) EXPECT_TRUE(tip->gameObject()->activeInHierarchy());
}

TEST_P(LevelReplay, FinishingReplayReachesTheGoalAndTheNextLevelIsSaved) {
    const int level = GetParam();
    game::ReplayPlayer player(LoadReplay(level, "finish"));
    auto result = player.Run();
    EXPECT_EQ(result.outcome, "goal");
    EXPECT_EQ(result.level, level);
    // With 19 levels, level 4 gives 4 % 19 + 1 = 5 and level 19 gives 19 % 19 + 1 = 1, which is
    // saved as levelIndex 0.
    const int next = level % kAllLevels + 1;  // after the last level, the first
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
        // Inputs at frame 0 stay put, as a shift of -2 would place them before the start. The
        // others move together and keep their spacing: a press at 40 lands on 38 or 42.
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
    // The cast gives null if another kind of screen is set, and the ASSERT then stops before its
    // views are read.
    auto* screen = dynamic_cast<game::GameOverUI*>(gm->gameOverUI);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->gameObject()->activeInHierarchy());
    EXPECT_TRUE(screen->FailUI->gameObject()->activeSelf());
    EXPECT_FALSE(screen->VictorUI->gameObject()->activeSelf());
    EXPECT_FALSE(gm->AllKeyTrans->gameObject()->activeSelf()) << "control buttons hidden";
    EXPECT_FALSE(gm->IsVictor);
    EXPECT_TRUE(platform::GameObject::Find("DeathEffect(Clone)")) << "death effect left where the character was";
}

// Range leaves out its end, so the + 1 brings in the last level. A count of zero gives an empty
// range.
INSTANTIATE_TEST_SUITE_P(Levels, LevelReplay, ::testing::Range(1, kAllLevels + 1));

/// Plays a replay with every `T` of the level's map taken out once the level has started.
template <typename T>
std::string OutcomeWithout(int level, const char* kind) {
    game::ReplayPlayer player(LoadReplay(level, kind));
    player.Begin();
    bool removed = false;
    // Caps the run at 3600 steps, one minute of game time, so a replay that can no longer finish
    // still ends.
    for (int i = 0; i < 60 * 60 && player.BeforeFrame(); ++i) {
        platform::World::Get().Step(1.0f / 60.0f);
        player.AfterFrame();
        game::GameManager* gm = game::GameSet::instance().gameManager.get();
        // Waits until the manager and its map exist, then lets the removal happen once. The
        // gimmick is therefore present for the step that first shows the map.
        if (removed || !gm || !gm->map) continue;
        auto found = gm->map->gameObject()->GetComponentsInChildren<T>(true);
        // Without this check, a level lacking the component would be tested with nothing removed.
        EXPECT_FALSE(found.empty()) << "level " << level << " has none to take out";
        for (T* c : found) platform::World::Get().DestroyImmediate(c);
        removed = true;
    }
    return player.result().outcome;
}

// Each gimmick decides its level: without it the finishing replay no longer finishes.
TEST_F(AllLevels, EachGimmickDecidesItsLevel) {
    const struct {
        int level;
        std::string (*play)(int, const char*);
    } cases[] = {
        {4, OutcomeWithout<game::BrokenWall>},
        {5, OutcomeWithout<game::Spring>},
        {6, OutcomeWithout<game::EventWall>},
        {7, OutcomeWithout<game::ButtonEvent>},
        {8, OutcomeWithout<game::Test>},
        {9, OutcomeWithout<game::Map28ButtonEvent>},
        {10, OutcomeWithout<game::WallWalkerAndJumper>},
        {11, OutcomeWithout<game::ClimbOnWalls>},
        {12, OutcomeWithout<game::ButtonEvent>},
        {13, OutcomeWithout<game::Map27>},
        {14, OutcomeWithout<game::EventWall>},
        {15, OutcomeWithout<game::EventWall>},
        {16, OutcomeWithout<game::Test>},
        {17, OutcomeWithout<game::BrokenWall>},
        {18, OutcomeWithout<game::Map28ButtonEvent>},
        {19, OutcomeWithout<game::Spring>},
    };
    // Any outcome other than the goal passes, be it a trap or a run that hits the frame cap.
    for (const auto& c : cases) EXPECT_NE(c.play(c.level, "finish"), "goal") << "level " << c.level;
}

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
        {R"({"level": 1, "events": [{"frame": 1, "action": "down"}]})", "'button' or a 'key'"},
        {R"({"level": 1, "events": [{"frame": 1, "button": "B", "key": "space", "action": "down"}]})", "'button' or a 'key'"},
        {R"({"level": 1, "events": [{"frame": 1, "key": "f12", "action": "down"}]})", "key"},
    };
    for (const auto& c : cases) {
        std::string error;
        // Each text is valid JSON, so the refusal comes from FromJson, and the error must contain
        // the word that names the faulty part.
        EXPECT_FALSE(game::Replay::FromJson(nlohmann::json::parse(c.doc), &error)) << c.doc;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.doc << " -> " << error;
    }
    // The release at frame 9 is listed before the press at frame 3 to show that loading sorts the
    // events.
    auto ok = game::Replay::FromJson(nlohmann::json::parse(
        R"({"level": 2, "events": [{"frame": 9, "button": "B", "action": "up"}, {"frame": 3, "button": "B", "action": "down"}]})"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->events.front().frame, 3) << "events in frame order";
}

// A desktop player's keys (the wall walker's steering) are inputs a replay can press too.
TEST_F(AllLevels, ReplayKeysReachTheEngineInput) {
    auto replay = game::Replay::FromJson(nlohmann::json::parse(
        R"({"level": 10, "events": [{"frame": 0, "key": "right", "action": "down"},
                                    {"frame": 5, "key": "right", "action": "up"},
                                    {"frame": 5, "key": "space", "action": "down"}]})"));
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->events[0].key, "right");
    EXPECT_TRUE(replay->events[0].button.empty());
    game::ReplayPlayer player(*replay);
    player.Begin();
    float axis = 0;
    bool jumped = false;
    // Ten frames take in both event frames, 0 and 5, and leave a few after the release.
    for (int i = 0; i < 10 && player.BeforeFrame(); ++i) {
        platform::World::Get().Step(1.0f / 60.0f);
        player.AfterFrame();
        // Both values are gathered over the loop, since by its end the arrow is released and the
        // jump's down state, which lasts one frame, has passed.
        axis = std::max(axis, platform::Input::GetAxis("Horizontal"));
        jumped = jumped || platform::Input::GetButtonDown("Jump");
    }
    EXPECT_EQ(axis, 1.0f);
    EXPECT_TRUE(jumped);
    EXPECT_EQ(platform::Input::GetAxis("Horizontal"), 0.0f) << "released";
}


// A replay's press and release on one frame is a press: the character jumps,
// for a button and for a key alike.
TEST_F(AllLevels, AReplaysDownAndUpOnOneFrameStillPress) {
    for (const char* press : {R"("button": "JumpButton")", R"("key": "space")", R"("key": "w")"}) {
        SCOPED_TRACE(press);
        // Clears input left over from the previous pass, so each jump comes from its own press.
        platform::Input::Reset();
        const std::string doc = std::string(R"({"level": 1, "events": [{"frame": 40, )") + press +
                                R"(, "action": "down"}, {"frame": 40, )" + press + R"(, "action": "up"}]})";
        auto replay = game::Replay::FromJson(nlohmann::json::parse(doc));
        ASSERT_TRUE(replay);
        game::ReplayPlayer player(*replay);
        player.Begin();
        float rise = 0;
        for (int i = 0; i < 60 && player.BeforeFrame(); ++i) {
            platform::World::Get().Step(1.0f / 60.0f);
            player.AfterFrame();
            // The press is at frame 40, so frames 41 to 59 are sampled and earlier movement, such
            // as settling after the start, can't count as a jump. The peak is kept because gravity
            // soon slows the rise.
            if (auto* gm = game::GameSet::instance().gameManager.get(); gm && gm->player && i > 40)
                rise = std::max(rise, gm->player->rb->velocity().y);
        }
        EXPECT_GT(rise, 1.0f) << "jumped";
    }
}

}  // namespace
