/*
 * Runs the level flow on the real game scene: starting a level, moving to the next, restarting,
 * and ending by goal or trap. Two plain tests cover the index and formatting formulas; the others
 * use the fixture with its list cut to five levels. They start a level by its 0-based index, act
 * through the manager or place trigger boxes on the character, step frames so that physics and
 * scene loads can take effect, and then read the outcome from GameSet or the screens.
 */
#include "LevelFixture.h"

#include <utility>

#include "game/play/LevelProgress.h"
#include "game/play/Map.h"
#include "game/play/ReplayPlayer.h"
#include "game/screens/GameOverUI.h"
#include "game/screens/UI.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Text.h"

using playtest::LevelTest;

namespace {

// The two differ outside the list: for index 7 of 5, Next gives 0 as it does after the last level,
// while Wrap gives 7 - 5 = 2. Index -1 wraps to 4, and an empty list gives 0 for both.
TEST(LevelProgress, NextWrapsAfterTheLastLevelAndWrapBringsAnyIndexIntoTheList) {
    const struct {
        int index, count, next, wrapped;
    } cases[] = {
        {0, 5, 1, 0}, {3, 5, 4, 3}, {4, 5, 0, 4}, {7, 5, 0, 2}, {-1, 5, 0, 4}, {0, 1, 0, 0}, {3, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(game::LevelProgress::Next(c.index, c.count), c.next) << c.index << " of " << c.count;
        EXPECT_EQ(game::LevelProgress::Wrap(c.index, c.count), c.wrapped) << c.index << " of " << c.count;
    }
}

TEST(GameManagerFormulas, CameraSizeAndTimerText) {
    EXPECT_FLOAT_EQ(game::GameManager::CameraSizeFor(1080, 1920), 4.5f);
    EXPECT_FLOAT_EQ(game::GameManager::CameraSizeFor(720, 1280), 4.5f);
    // A taller screen shows more height at the same width: 4.5 * 2340 / 1920 = 5.484375. The 9:16
    // sizes around it all stay at 4.5.
    EXPECT_FLOAT_EQ(game::GameManager::CameraSizeFor(1080, 2340), 5.484375f);
    EXPECT_FLOAT_EQ(game::GameManager::CameraSizeFor(1440, 2560), 4.5f);
    EXPECT_EQ(game::GameManager::FormatTime(125.7f), "02:05");
    // Seconds are cut off, not rounded, so 59.99 does not become 01:00.
    EXPECT_EQ(game::GameManager::FormatTime(59.99f), "00:59");
    EXPECT_EQ(game::GameManager::FormatTime(0), "00:00");
}

TEST_F(LevelTest, LevelStartPlacesMapAndCharacterAndShowsOnlyTheInGameScreen) {
    game::GameManager* gm = StartLevel(2);
    ASSERT_TRUE(gm && gm->map);
    EXPECT_EQ(gm->map->transform()->position(), platform::Vector3(0, 0, 3.75f));
    EXPECT_EQ(gm->player->transform()->position(), gm->map->PlayerPos->position());
    // The label counts from 1 while the index counts from 0.
    EXPECT_EQ(gm->LevelText->text, "3");
    EXPECT_TRUE(gm->gameUI->gameObject()->activeSelf());
    for (game::UI* other : {gm->mainPageUI, gm->settingUI, gm->storeUI, gm->gameOverUI})
        EXPECT_FALSE(other->gameObject()->activeSelf()) << other->gameObject()->name();
    EXPECT_FALSE(gm->A || gm->D || gm->J);
}

TEST_F(LevelTest, LevelIndexOutsideTheListWrapsWithALogLine) {
    platform::LogCapture log;
    // Index 7 in a list of five wraps to 2. The wrapped value must also be written back to the
    // user data, since later level changes start from it.
    game::GameManager* gm = StartLevel(kLevelCount + 2);
    ASSERT_TRUE(gm && gm->map);
    EXPECT_EQ(game::GameSet::instance().userData.levelIndex, 2);
    EXPECT_EQ(gm->LevelText->text, "3");
    EXPECT_TRUE(log.Contains("outside the 5 levels"));
}

TEST_F(LevelTest, CameraFollowsTheScreenAndAZeroSizeKeepsTheLastSize) {
    game::GameManager* gm = StartLevel(0);
    platform::Screen::SetResolution(1080, 2340);
    Frames(1);
    EXPECT_FLOAT_EQ(gm->ca->orthographicSize, 5.484375f);
    // A screen without height or width gives no usable ratio, so the size from the frame before
    // has to stay.
    platform::Screen::SetResolution(0, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(gm->ca->orthographicSize, 5.484375f);
}

TEST_F(LevelTest, JumpGameAdvancesAndWrapsResetGameKeepsTheLevel) {
    StartLevel(kLevelCount - 1);
    game::GameSet::instance().gameManager->JumpGame();
    Frames(2);
    // The manager is looked up through GameSet again after the frames, so no pointer is carried
    // over from before the level change.
    EXPECT_EQ(game::GameSet::instance().userData.levelIndex, 0);
    EXPECT_EQ(game::GameSet::instance().gameManager->LevelText->text, "1");
    game::GameSet::instance().gameManager->ResetGame();
    Frames(2);
    EXPECT_EQ(game::GameSet::instance().userData.levelIndex, 0);
}

// The goal advances the level only after its shrink has run, so a restart in between must also
// cancel that pending advance.
TEST_F(LevelTest, RestartDuringTheGoalShrinkNeverAdvancesTheLevel) {
    std::string error;
    auto replay = game::Replay::Load(std::string(TL_SOURCE_DIR) + "/data/replays/level01-finish.json", &error);
    ASSERT_TRUE(replay) << error;
    game::ReplayPlayer player(*replay);
    player.Begin();
    game::GameManager* gm = nullptr;
    // The bound of ten seconds stops a replay that never reaches the goal; the assert after the
    // loop then reports it.
    for (int i = 0; i < 600; ++i) {
        player.BeforeFrame();
        Frames(1);
        player.AfterFrame();
        // Looked up after each frame, so that ResetGame below acts on the manager registered at
        // the moment the goal was touched.
        gm = game::GameSet::instance().gameManager.get();
        if (gm && !gm->player->gameObject()->activeSelf()) break;  // the goal was touched
    }
    ASSERT_TRUE(gm && !gm->player->gameObject()->activeSelf());
    gm->ResetGame();
    Frames(120);  // well past the shrink's second
    EXPECT_EQ(game::GameSet::instance().userData.levelIndex, 0);
}

TEST_F(LevelTest, GoalAndTrapTouchedTogetherGiveOneOutcome) {
    game::GameManager* gm = StartLevel(0);
    const platform::Vector3 at = gm->player->transform()->position();
    // Both boxes have the same place and size and cover the character's start, so neither is
    // reached before the other. Which one wins is left open.
    for (const char* tag : {"Trap", "Goal"}) {
        platform::GameObject* zone = platform::GameObject::Create(tag);
        zone->set_tag(tag);
        zone->transform()->set_position(at + platform::Vector3(0, 0.3f, 0));
        auto* box = zone->AddComponent<platform::BoxCollider>();
        box->isTrigger = true;
        box->size = {1, 1, 1};
    }
    // Two seconds leave room for the goal's one-second shrink and the level change after it.
    Frames(120);
    const bool lost = gm && gm->gameOverUI->gameObject()->activeSelf();
    const bool won = game::GameSet::instance().userData.levelIndex == 1;
    // Also fails when neither happened, so two ignored contacts do not pass.
    EXPECT_NE(lost, won) << "exactly one of the two";
}

TEST_F(LevelTest, CleanNodeRemovesEveryChildBetweenFramesAndAtTheEndOfAFrame) {
    game::GameManager* gm = StartLevel(0);
    ASSERT_TRUE(gm);
    auto fill = [](platform::GameObject* node) {
        for (int i = 0; i < 4; ++i) platform::GameObject::Create("child")->transform()->SetParent(node->transform(), false);
    };
    platform::GameObject* node = platform::GameObject::Create("node");
    fill(node);
    gm->CleanNode(node->transform());  // between frames: each goes at once
    EXPECT_EQ(node->transform()->childCount(), 0);

    fill(node);
    // Calls CleanNode from inside a frame, where destroyed children stay attached until the frame
    // ends. A clean that counted on the child count falling at once would go wrong here.
    struct CleansInUpdate : platform::Component {
        game::GameManager* gm = nullptr;
        platform::Transform* node = nullptr;
        void Update() override {
            // Clears the pointer before the call, so the clean runs once however many frames
            // follow.
            if (node) gm->CleanNode(std::exchange(node, nullptr));
        }
    };
    auto* cleaner = node->AddComponent<CleansInUpdate>();
    cleaner->gm = gm;
    cleaner->node = node->transform();
    Frames(1);  // in a frame: all four at its end
    EXPECT_EQ(node->transform()->childCount(), 0);
}

TEST_F(LevelTest, ATrapShowsTheResultScreensFailureGroupAndHidesTheControls) {
    game::GameManager* gm = StartLevel(0);
    ASSERT_TRUE(gm && gm->AllKeyTrans);
    auto* result = dynamic_cast<game::GameOverUI*>(gm->gameOverUI);
    ASSERT_TRUE(result && result->FailUI && result->VictorUI);
    // Starts both groups in the opposite of the expected state, so the checks pass only if the
    // trap itself switches them.
    result->FailUI->gameObject()->SetActive(false);
    result->VictorUI->gameObject()->SetActive(true);
    platform::GameObject* trap = platform::GameObject::Create("Trap");
    trap->set_tag("Trap");
    // Placed right on the character, so the trigger fires without any walking.
    trap->transform()->set_position(gm->player->transform()->position());
    auto* box = trap->AddComponent<platform::BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2, 2};
    Frames(10);
    EXPECT_TRUE(result->gameObject()->activeSelf());
    EXPECT_TRUE(result->FailUI->gameObject()->activeSelf());
    EXPECT_FALSE(result->VictorUI->gameObject()->activeSelf());
    EXPECT_FALSE(gm->AllKeyTrans->gameObject()->activeSelf());
}

}  // namespace
