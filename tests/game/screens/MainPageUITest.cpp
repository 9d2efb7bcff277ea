/*
 * Drives the main page's button handlers directly and checks which screens are active afterwards,
 * how far their opening animations have run and which sounds were played. Most tests build a level
 * first, since the handlers reach the other screens through it; the last one leaves the level out.
 * Times follow the shared opening: scale 1.1 at 0.2 s, settled at 1 by 0.3 s.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/screens/LevelScreensFixture.h"
#include "platform/engine/ComponentRegistry.h"

namespace {

using screentest::LevelScreensTest;
class MainPageUITest : public LevelScreensTest {};

TEST_F(MainPageUITest, StartHidesEveryScreenAtOnceAndOpensTheInGameScreen) {
    MakeLevel();
    for (game::UI* ui : std::initializer_list<game::UI*>{mainPage, setting, store, gameOver}) ui->ShowUI();
    Seconds(0.1f);  // the in-game screen half open, the others opening

    // The other screens must be inactive straight after the call, with no closing animation, and
    // the half-open in-game screen must start again from zero scale and alpha.
    mainPage->StartGameClick();
    EXPECT_EQ(Clicks(), 1);
    for (game::UI* ui : std::initializer_list<game::UI*>{mainPage, setting, store, gameOver}) EXPECT_FALSE(Active(ui));
    EXPECT_TRUE(Active(gameUI));
    EXPECT_FLOAT_EQ(Scale(gameUI), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(gameUI), 0.0f);
    Seconds(0.2f);
    EXPECT_NEAR(Scale(gameUI), 1.1f, 1e-4f);
    Seconds(0.1f);
    EXPECT_NEAR(Scale(gameUI), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Alpha(gameUI), 1.0f);
}

TEST_F(MainPageUITest, SettingsAndStoreOpenOverTheMainPageOnEveryPress) {
    MakeLevel();
    mainPage->ShowUI();
    // Each case pairs a handler with the screen it opens, so both handlers go through the same
    // double press.
    const struct {
        std::function<void()> click;
        game::UI* screen;
    } cases[] = {{[this] { mainPage->OpenSettingClick(); }, setting}, {[this] { mainPage->OpenStoreClick(); }, store}};
    for (const auto& c : cases) {
        c.click();
        Seconds(0.5f);
        EXPECT_TRUE(Active(c.screen));
        EXPECT_NEAR(Scale(c.screen), 1.0f, 1e-4f);
        c.click();  // no test of whether it is shown: the opening runs again
        EXPECT_FLOAT_EQ(Scale(c.screen), 0.0f);
        EXPECT_TRUE(Active(mainPage));
    }
    // Two screens pressed twice each make four clicks, so the repeated press is heard as well.
    EXPECT_EQ(Clicks(), 4);
    // The settings screen's own override ran: its markers follow the record.
    EXPECT_TRUE(Active(setting->audioOnNode));
    EXPECT_FALSE(Active(setting->audioOffNode));
}

TEST_F(MainPageUITest, ClosingTheStoreHidesOnlyTheStore) {
    MakeLevel();
    mainPage->ShowUI();
    mainPage->OpenStoreClick();
    Seconds(0.3f);
    // Looking the method up by type and method name also proves that StoreUI exposes CloseMe to
    // callers that know only the names.
    const platform::ComponentMethod* close = platform::ComponentRegistry::Get().Find("StoreUI")->FindMethod("CloseMe");
    ASSERT_NE(close, nullptr);
    (*close)(*store);  // as its close control calls it
    // The close takes 0.2 s, so this is one 0.05 s frame beyond its end.
    Seconds(0.25f);
    EXPECT_FALSE(Active(store));
    EXPECT_TRUE(Active(mainPage));
    int closes = 0;
    // Adds 1 for each play whose clip is the close sound; the check below wants exactly one.
    for (const auto& p : sound->Plays()) closes += p.clip == "BtnClose";
    EXPECT_EQ(closes, 1);
}

TEST_F(MainPageUITest, WithSoundOffEveryHandlerStillActsSilently) {
    MakeLevel();
    Record().setData.soundOn = false;
    mainPage->ShowUI();
    mainPage->OpenSettingClick();
    mainPage->OpenStoreClick();
    // The screens must change exactly as with sound on; only the click count stays at zero.
    EXPECT_TRUE(Active(setting));
    EXPECT_TRUE(Active(store));
    mainPage->StartGameClick();
    EXPECT_FALSE(Active(mainPage));
    EXPECT_TRUE(Active(gameUI));
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(MainPageUITest, WithoutALevelTheHandlersOnlyClick) {
    // The configuration is set without building a level, so the three clicks can be heard while
    // there are no other screens to act on.
    game::GameSet::instance().SetGameConfig();
    auto* page = MakeScreen<game::MainPageUI>();
    page->StartGameClick();
    page->OpenSettingClick();
    page->OpenStoreClick();
    EXPECT_EQ(Clicks(), 3);
}

}  // namespace
