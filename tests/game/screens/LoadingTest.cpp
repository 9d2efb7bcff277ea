/*
 * Checks the component that shows a loading bar, waits a set time and then opens another scene.
 * The fixture writes a small scene list to a temporary folder and makes StartUp active; a test
 * then builds a Loading object by hand and steps the world until the active scene changes. Frame
 * counts stand in for time, so the pause is tested without a real clock. The last test builds the
 * game's own StartUp scene file instead and looks only at how it is wired.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/screens/ImageFill.h"
#include "game/screens/Loading.h"
#include "game/screens/RegisterScreens.h"
#include "game/screens/SceneFileCheck.h"
#include "game/screens/ScreenFixture.h"
#include "game/state/GameSet.h"
#include "platform/assets/PackageTestUtil.h"
#include "platform/core/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/SceneManager.h"
#include "platform/net/TempDir.h"
#include "platform/storage/StorageFolder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

/// A scene list in a temporary folder: "Game" loads, "Broken" is listed but
/// its file is missing; the save file lives there too.
class LoadingTest : public screentest::ScreenTest {
protected:
    // The application paths and the storage root are process-wide, so the old paths are kept
    // before they are replaced. StartUp must end up active, because the tests detect success by
    // the active scene's name changing.
    void SetUp() override {
        ScreenTest::SetUp();
        game::RegisterScreens();
        savedData = Application::dataPath();
        savedPersistent = Application::persistentDataPath();
        Application::set_dataPath(dir / "data");
        Application::set_persistentDataPath(dir / "save");
        StorageFolder::SetRoot(dir / "save");
        assetstest::WriteFile(dir.Path() / "scenes" / "StartUp.json", R"({"objects": []})");
        assetstest::WriteFile(dir.Path() / "scenes" / "Game.json", R"({"objects": [{"name": "Level"}]})");
        SceneManager::SetSceneList({{"StartUp", "StartUp.json"}, {"Game", "Game.json"}, {"Broken", "Broken.json"}},
                                   dir / "scenes");
        ASSERT_TRUE(SceneManager::LoadScene("StartUp"));
    }
    // The base teardown comes first, while the paths still point into the temporary folder;
    // putting them back afterwards keeps later tests off this one's files.
    void TearDown() override {
        ScreenTest::TearDown();
        Application::set_dataPath(savedData);
        Application::set_persistentDataPath(savedPersistent);
        StorageFolder::SetRoot("");
    }
    game::Loading* MakeLoading(float fadeDuration, const std::string& scene = "Game") {
        auto* go = GameObject::Create("Loading");
        auto* bar = GameObject::Create("Bar");
        auto* label = GameObject::Create("Label");
        auto* loading = go->AddComponent<game::Loading>();
        loading->progressBar = bar->AddComponent<Image>();
        loading->progressText = label->AddComponent<Text>();
        loading->fadeDuration = fadeDuration;
        loading->sceneName = scene;
        return loading;
    }
    static std::string ActiveScene() { return SceneManager::GetActiveScene()->name(); }
    /// Frames of 1/60 s until the game scene is active (at most `limit`).
    int FramesUntilGameScene(int limit) {
        // Counts from 1, so a scene that opens in the first step gives 1. The -1 for a timeout
        // falls below the lower bound both callers expect, so it fails there.
        for (int n = 1; n <= limit; ++n) {
            World::Get().Step(1.0f / 60.0f);
            if (ActiveScene() == "Game") return n;
        }
        return -1;
    }

    testing_support::TempDir dir;
    std::string savedData, savedPersistent;
};

TEST_F(LoadingTest, BarIsTheLoadProgressOverNinetyPercentClamped) {
    // 0.45 / 0.9 gives half a bar, while 1.0 / 0.9 is about 1.11 and is cut to 1. Negative and NaN
    // progress must both give an empty bar.
    const struct {
        float engine, bar;
    } cases[] = {{0.0f, 0.0f}, {0.45f, 0.5f}, {0.9f, 1.0f}, {1.0f, 1.0f}, {-0.2f, 0.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(game::Loading::BarProgress(c.engine), c.bar) << c.engine;
}

TEST_F(LoadingTest, LabelRoundsHalvesToEvenAndKeepsTheFillUnrounded) {
    game::Loading* loading = MakeLoading(1);
    // 0.125 and 0.375 are exact in binary, so they land on true halves: 12.5 goes down to 12 and
    // 37.5 goes up to 38, the even neighbour each time. Rounding halves up would show 13%.
    const struct {
        float progress;
        const char* label;
    } cases[] = {{0.0f, "0%"}, {0.125f, "12%"}, {0.375f, "38%"}, {0.5f, "50%"}, {0.994f, "99%"}, {1.0f, "100%"}};
    for (const auto& c : cases) {
        loading->UpdateProgressBar(c.progress);
        EXPECT_EQ(loading->progressText->text, c.label) << c.progress;
        // The fill is compared only when the image yields one. It must stay at 0.125 while the
        // label reads 12%.
        if (auto fill = game::ImageFill::Get(loading->progressBar.get())) {
            EXPECT_FLOAT_EQ(*fill, c.progress);
        }
    }
}

TEST_F(LoadingTest, ConfiguresTheGameOnceThenPausesAndOpensTheScene) {
    MakeLoading(2);
    // Two seconds at 60 frames per second are 120 frames, and the bounds leave a few frames of
    // slack around that. The limit of 400 only ends a run that never loads.
    const int frames = FramesUntilGameScene(400);
    // The load starts after about 2 s; the scene replaces this one in the frame the data is read.
    EXPECT_GE(frames, 118);
    EXPECT_LE(frames, 124);
    EXPECT_TRUE(game::GameSet::instance().configured);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_NE(GameObject::Find("Level"), nullptr);
}

TEST_F(LoadingTest, PauseThatIsNotPositiveLastsOneFrame) {
    for (float pause : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        // The previous round ended in Game. Without going back to StartUp, the next count would
        // stop at 1 whatever the pause did.
        ASSERT_TRUE(SceneManager::LoadScene("StartUp"));
        MakeLoading(pause);
        const int frames = FramesUntilGameScene(60);
        EXPECT_GE(frames, 1) << pause;
        EXPECT_LE(frames, 3) << pause;
    }
}

TEST_F(LoadingTest, SceneThatCannotBeLoadedIsReportedAndNothingWaits) {
    // The two failures differ: "Nowhere" is not in the scene list, while "Broken" is listed but
    // has no file.
    for (const char* scene : {"Nowhere", "Broken"}) {
        ASSERT_TRUE(SceneManager::LoadScene("StartUp"));
        // A new capture for each scene, so the message for one name cannot satisfy the check for
        // the other.
        LogCapture log;
        game::Loading* loading = MakeLoading(0, scene);
        Frames(10);
        EXPECT_EQ(ActiveScene(), "StartUp") << scene;
        EXPECT_EQ(World::Get().routineCount(), 0u) << scene;  // the sequence ended: no wait left
        // The component can still be read here because the failed load left StartUp and its
        // objects in place.
        EXPECT_NE(loading->progressText->text.find(scene), std::string::npos) << loading->progressText->text;
        EXPECT_TRUE(log.Contains(std::string("scene '") + scene + "' cannot be loaded")) << scene;
    }
}

TEST_F(LoadingTest, StartUpSceneOpensTheResourceCheckWithItsBarAndLabel) {
    std::string error;
    auto scene = screentest::BuildGameScene("StartUp", &error);
    ASSERT_TRUE(scene) << error;
    auto* loading = screentest::FindIn<game::Loading>(*scene);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->sceneName, "ResCheck");
    EXPECT_FLOAT_EQ(loading->fadeDuration, 1.0f);
    EXPECT_NE(loading->progressBar.get(), nullptr);
    EXPECT_NE(loading->progressText.get(), nullptr);
    EXPECT_NE(screentest::FindIn<game::AudioManager>(*scene), nullptr);  // the sound player, kept from here on
}

}  // namespace
