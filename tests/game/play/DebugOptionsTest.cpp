/*
 * Drives the game's debug options through the console's registry and checks their effect on the
 * game record, the loaded scene and the canvas groups. A write to Level stores the index and
 * reloads the game scene, and a write to SwitchUI stores a flag and sets alphas on the running
 * level. The record, the registry and the console are shared global state, so the fixture resets
 * all of them before and after each test. Scenes come from small files written to a temporary
 * folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "game/play/DebugOptions.h"
#include "game/play/GameManager.h"
#include "game/state/GameSet.h"
#include "game/state/Matter.h"
#include "platform/console/DebugConsole.h"
#include "platform/console/OptionsRegistry.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/SceneManager.h"
#include "platform/net/TempDir.h"
#include "platform/ui/CanvasGroup.h"

using namespace platform;
using game::DebugOptions;

namespace {

/// A game state with three levels, a two-scene list whose game scene holds a
/// marker object, and the options listed on a running console.
class DebugOptionsTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::GameSet::DestroyInstance();
        auto matter = std::make_shared<game::Matter>();
        // Three names make 0, 1 and 2 the valid level indices.
        matter->AllMapName = {"Level01", "Level02", "Level03"};
        game::GameSet::instance().matter = matter;
        // Each unnamed stream closes at the end of its statement, so the file is complete before a
        // scene is loaded from it.
        std::ofstream(dir / "start.json") << R"({"objects": []})";
        std::ofstream(dir / "game.json") << R"({"objects": [{"name": "Marker"}]})";
        SceneManager::SetSceneList({{"Start", "start.json"}, {"Game", "game.json"}}, dir.Path().string());
        // Old registrations are cleared first, then the options are registered, and only then does
        // the console start.
        OptionsRegistry::Reset();
        DebugConsole::Reset();
        DebugOptions::RegisterWithConsole();
        DebugConsole::Start();
    }
    void TearDown() override {
        EngineTest::TearDown();
        OptionsRegistry::Reset();
        DebugConsole::Reset();
        game::GameSet::DestroyInstance();
    }

public:
    static game::UserData& Record() { return game::GameSet::instance().userData; }

    testing_support::TempDir dir;
};

TEST_F(DebugOptionsTest, ConsoleListsLevelAndSwitchUI) {
    // The registry holds the Current object itself, not a copy of it.
    ASSERT_EQ(OptionsRegistry::registered(), &DebugOptions::Current());
    const auto& props = OptionsRegistry::Properties();
    ASSERT_EQ(props.size(), 2u);
    EXPECT_EQ(props[0].name, "Level");
    EXPECT_EQ(props[0].type, OptionType::Int);
    EXPECT_EQ(props[0].category, "数值");
    EXPECT_EQ(props[1].name, "SwitchUI");
    EXPECT_EQ(props[1].type, OptionType::Bool);
    EXPECT_EQ(props[1].category, "");
    // These are the values on a fresh record, before anything has been set.
    EXPECT_EQ(OptionsRegistry::GetAs<std::int32_t>("Level"), 0);
    EXPECT_EQ(OptionsRegistry::GetAs<bool>("SwitchUI"), true);
}

struct LevelCase {
    std::int32_t value;
    bool accepted;
};

class LevelOption : public DebugOptionsTest, public ::testing::WithParamInterface<LevelCase> {};

// A level index, the current one included, is stored and reloads the game
// scene from its start; anything outside the level list is refused and logged.
TEST_P(LevelOption, WritesOnlyLevelIndicesAndReloadsTheGameScene) {
    const LevelCase& c = GetParam();
    // Index 1 is the game scene; the load is finished by the frame that follows.
    SceneManager::LoadScene(1);
    Frames(1);
    GameObject* before = GameObject::Find("Marker");
    ASSERT_NE(before, nullptr);
    // The reloaded scene has a new object with the same name, so a search by name cannot show the
    // change. The handle reads null once the old object is gone, where the raw pointer would
    // dangle.
    Handle<GameObject> old(before);
    LogCapture log;

    OptionsRegistry::Set("Level", OptionValue(c.value));
    EXPECT_EQ(OptionsRegistry::GetAs<std::int32_t>("Level"), c.accepted ? c.value : 0);  // before the load is done
    Frames(1);
    EXPECT_EQ(Record().levelIndex, c.accepted ? c.value : 0);
    // Value 0 equals the current level, so the record looks unchanged and only the replaced marker
    // proves the reload.
    EXPECT_EQ(old.get() == nullptr, c.accepted);  // a reload replaced the scene
    EXPECT_NE(GameObject::Find("Marker"), nullptr);
    EXPECT_EQ(log.Contains("is not a level index"), !c.accepted);
}

// 2 is the last index of the three-level list and 3 the first beyond it.
INSTANTIATE_TEST_SUITE_P(DebugOptions, LevelOption,
                         ::testing::Values(LevelCase{0, true}, LevelCase{2, true}, LevelCase{3, false},
                                           LevelCase{-1, false}, LevelCase{1000, false}));

TEST_F(DebugOptionsTest, SwitchUISetsTheAlphaOfEveryCanvasGroupAndNothingElse) {
    OptionsRegistry::Set("SwitchUI", OptionValue(false));  // no level running: only the flag
    EXPECT_FALSE(Record().switchUI);

    GameObject* hub = GameObject::Create("GameManager");
    // Made inactive before the manager is added, as the test needs it only to hold the list of
    // groups.
    hub->SetActive(false);
    auto* gm = hub->AddComponent<game::GameManager>();
    game::GameSet::instance().gameManager = gm;
    auto* a = GameObject::Create("A")->AddComponent<CanvasGroup>();
    auto* b = GameObject::Create("B")->AddComponent<CanvasGroup>();
    // Starting from half alpha shows that switching on sets 1 outright instead of restoring the
    // earlier value.
    b->alpha = 0.5f;
    b->interactable = false;
    // The null entry has to be skipped, with the group after it still being set.
    gm->AllCa = {a, nullptr, b};

    OptionsRegistry::Set("SwitchUI", OptionValue(false));
    EXPECT_EQ(a->alpha, 0.0f);
    EXPECT_EQ(b->alpha, 0.0f);
    OptionsRegistry::Set("SwitchUI", OptionValue(true));
    EXPECT_TRUE(Record().switchUI);
    EXPECT_EQ(a->alpha, 1.0f);
    EXPECT_EQ(b->alpha, 1.0f);
    EXPECT_FALSE(b->interactable);
    EXPECT_TRUE(a->interactable);
}

}  // namespace
