/*
 * Checks the resource screen's static helpers with tables of inputs, then the methods that write
 * to its label and bar. Most screen tests add InitUI to an inactive object, so that its start-up
 * check stays out of the way, and set by hand just the handles the called method uses. The last
 * test builds the ResCheck scene instead and looks at the handles wired there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/screens/ImageFill.h"
#include "game/screens/InitUI.h"
#include "game/screens/RegisterScreens.h"
#include "game/screens/SceneFileCheck.h"
#include "game/screens/ScreenFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using game::InitUI;

namespace {

// The delay is 2 to the power of the failure count, held between 2 and 64 seconds: 3 failures give
// 8, while 7 would give 128 and stays at 64. Zero and negative counts are treated like a first
// failure, and the row with 1000 needs the doubling to stop before it overflows.
TEST(InitUI, RetryDelayDoublesFromTwoSecondsUpToSixtyFour) {
    // failures so far -> seconds before the next attempt
    const struct {
        int failures;
        float seconds;
    } table[] = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {1000, 64}, {0, 2}, {-3, 2}};
    for (const auto& row : table) EXPECT_FLOAT_EQ(InitUI::RetryDelaySeconds(row.failures), row.seconds) << row.failures;
}

// The rows expect the part right after the file name's first dot: Hero.controller.json gives
// controller, not json, and so is not taken for a template.
TEST(InitUI, KindComesFromTheFileNameSoDottedFoldersWork) {
    using Kind = InitUI::AssetKind;
    const struct {
        const char* path;
        const char* text;
        Kind kind;
    } table[] = {
        {"sounds/Jump.wav", "wav", Kind::Sound},
        {"sounds/Bgm.ogg", "ogg", Kind::Sound},
        {"levels/Level01.json", "json", Kind::Template},
        {"ui/Back.sprite", "sprite", Kind::Picture},
        {"materials/Ice.mat", "mat", Kind::Material},
        {"res.v2/sounds/Jump.wav", "wav", Kind::Sound},  // a dot in a folder name
        {"anim/Hero.controller.json", "controller", Kind::Other},
        {"texts/Hello.txt", "txt", Kind::Other},
        {"sounds/Jump.WAV", "WAV", Kind::Other},  // compared exactly
        {"data/NoExtension", "", Kind::Other},
        {"", "", Kind::Other},
    };
    for (const auto& row : table) {
        EXPECT_EQ(InitUI::KindText(row.path), row.text) << row.path;
        EXPECT_EQ(InitUI::KindOf(InitUI::KindText(row.path)), row.kind) << row.path;
    }
}

// A megabyte is 1,000,000 bytes here, shown to one decimal: 40'000 bytes are 0.04 and read 0.0,
// 90'000 are 0.09 and read 0.1. The last row exceeds 32 bits.
TEST(InitUI, TheDownloadLineCountsMegabytes) {
    const struct {
        std::uint64_t received, total;
        const char* line;
    } table[] = {{12'300'000, 50'000'000, "Downloading 12.3 of 50.0 MB"},
                 {0, 50'000'000, "Downloading 0.0 of 50.0 MB"},
                 {40'000, 90'000, "Downloading 0.0 of 0.1 MB"},
                 {5'000'000'000, 5'000'000'000, "Downloading 5000.0 of 5000.0 MB"}};
    for (const auto& row : table) EXPECT_EQ(InitUI::DownloadedText(row.received, row.total), row.line);
}

class InitUIScreen : public screentest::ScreenTest {};

TEST_F(InitUIScreen, DownloadStateShowsThePercentageAndTheFillUnclamped) {
    auto* go = platform::GameObject::Create("InitUI");
    go->SetActive(false);  // not started: no resource check runs
    auto* screen = go->AddComponent<InitUI>();
    screen->DownLoadBarLab = go->AddComponent<platform::Text>();
    screen->DownLoadBar = platform::GameObject::Create("Bar")->AddComponent<platform::Image>();
    const struct {
        float v;
        const char* label;
    } table[] = {{0.5f, "50%"}, {0.0f, "0%"}, {1.0f, "100%"}, {1.25f, "125%"}};
    for (const auto& row : table) {
        screen->SetDownloadState(row.v);
        EXPECT_EQ(screen->DownLoadBarLab->text, row.label);
        // The screen passes v on as it is; the image itself holds its fill within 0..1.
        if (auto fill = game::ImageFill::Get(screen->DownLoadBar.get())) {
            // For 1.25 the label reads 125% while the image gives back 1.
            EXPECT_FLOAT_EQ(*fill, std::min(row.v, 1.0f));
        }
    }
}

TEST_F(InitUIScreen, PreloadOfAnEmptyListFinishesAtOnce) {
    auto* go = platform::GameObject::Create("InitUI");
    go->SetActive(false);
    auto* screen = go->AddComponent<InitUI>();
    screen->DownLoadBarLab = go->AddComponent<platform::Text>();
    int done = 0;
    // With nothing to wait for, the done action must run inside the call, as no frame is stepped
    // here. The label must still reach 100%, although loaded over total would be 0/0.
    screen->LoadAllAsset([&] { ++done; });  // no package: nothing carries the tag
    EXPECT_EQ(done, 1);
    EXPECT_EQ(screen->DownLoadBarLab->text, "100%");
    // Calling an empty std::function throws, so the method has to test it first.
    screen->LoadAllAsset({});  // without a done action
}

TEST_F(InitUIScreen, ResourceCheckSceneWiresItsLabelsAndBar) {
    std::string error;
    auto scene = screentest::BuildGameScene("ResCheck", &error);
    ASSERT_TRUE(scene) << error;
    auto* screen = screentest::FindIn<InitUI>(*scene);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->DownLoadBar.get(), nullptr);
    EXPECT_NE(screen->DownLoadBarLab.get(), nullptr);
    EXPECT_NE(screen->StateLab.get(), nullptr);
    // Sharing one text would make the percentage and the state notice overwrite each other.
    EXPECT_NE(screen->StateLab.get(), screen->DownLoadBarLab.get());
}

}  // namespace
