/*
 * Loads the game's real configuration through Matter and feeds FromJson hand-made input.
 * LoadBuiltin looks under the application's data path, so the fixture points it at the source tree
 * and puts the default back afterwards. Wrong kinds of value are refused, while a field with an
 * unknown name is only logged.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/state/Matter.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"

using game::Matter;

namespace {
class MatterTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Application::set_dataPath(std::string(TL_SOURCE_DIR) + "/data"); }
    void TearDown() override { platform::Application::set_dataPath("data"); }
};
}  // namespace

TEST_F(MatterTest, TheGamesConfigurationNamesNineteenLevelsAndExistingSounds) {
    auto m = Matter::LoadBuiltin();
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->isDebug);
    ASSERT_EQ(m->AllMapName.size(), 19u);
    EXPECT_EQ(m->AllMapName[0], "Level01");
    EXPECT_EQ(m->AllMapName[18], "Level19");  // the level at index 18
    for (const std::string* name : {&m->CloseBtnName, &m->BtnAudioName, &m->ToastAudioName, &m->addCashAudioName,
                                    &m->JumpAudioName, &m->HitAudioName, &m->EnterAudioName}) {
        SCOPED_TRACE(*name);
        // A sound named in the configuration without a matching .wav file fails here.
        EXPECT_TRUE(std::filesystem::exists(std::string(TL_SOURCE_DIR) + "/data/res/sounds/" + *name + ".wav"));
    }
    EXPECT_NE(m->BtnAudioName, m->CloseBtnName);
}

TEST_F(MatterTest, FieldsOfTheWrongKindAreRefusedAndUnknownOnesLogged) {
    std::string error;
    EXPECT_FALSE(Matter::FromJson({{"isDebug", "yes"}}, &error));
    EXPECT_NE(error.find("isDebug"), std::string::npos);
    EXPECT_FALSE(Matter::FromJson({{"JumpAudioName", 3}}, &error));
    EXPECT_NE(error.find("JumpAudioName"), std::string::npos);
    // One wrong element is enough to refuse the whole list.
    EXPECT_FALSE(Matter::FromJson({{"AllMapName", {"Level01", 2}}}, &error));
    // The top level must be an object.
    EXPECT_FALSE(Matter::FromJson(nlohmann::json::array(), &error));

    platform::LogCapture log;
    auto m = Matter::FromJson({{"JumpSound", "Jump"}, {"isDebug", true}});
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->isDebug);
    // Absent fields keep their defaults, so an object without the list is still accepted.
    EXPECT_TRUE(m->AllMapName.empty());
    EXPECT_TRUE(log.Contains("JumpSound"));
}

TEST_F(MatterTest, AMissingAssetGivesNothingAndIsLogged) {
    platform::Application::set_dataPath("/nonexistent-folder");
    platform::LogCapture log;
    EXPECT_FALSE(Matter::LoadBuiltin());
    EXPECT_FALSE(log.All().empty());
}
