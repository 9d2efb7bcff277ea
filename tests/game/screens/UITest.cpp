#include <gtest/gtest.h>

#include "game/screens/UI.h"
#include "platform/engine/ComponentRegistry.h"
#include "game/screens/ScreenFixture.h"

using namespace platform;

namespace {

class UITest : public screentest::ScreenTest {};

TEST_F(UITest, ShowFadesInAndPopsPastFullSizeThenSettles) {
    game::UI* ui = MakeScreen();
    ui->gameObject()->SetActive(false);
    ui->bg->alpha = 0.6f;
    ui->allUI->set_localScale({3, 3, 3});

    ui->ShowUI();
    EXPECT_TRUE(ui->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(ui), 0.0f);
    EXPECT_EQ(ui->allUI->localScale(), Vector3::zero());

    Seconds(0.1f);
    EXPECT_GT(Alpha(ui), 0.0f);
    EXPECT_LT(Alpha(ui), 1.0f);
    EXPECT_GT(Scale(ui), 0.0f);
    EXPECT_LT(Scale(ui), 1.1f);
    Seconds(0.1f);  // 0.2 s: faded in, at the top of the pop
    EXPECT_FLOAT_EQ(Alpha(ui), 1.0f);
    EXPECT_NEAR(Scale(ui), 1.1f, 1e-4f);
    Seconds(0.1f);  // 0.3 s: settled
    EXPECT_NEAR(Scale(ui), 1.0f, 1e-4f);
    const Vector3 s = ui->allUI->localScale();
    EXPECT_FLOAT_EQ(s.x, s.y);
    EXPECT_FLOAT_EQ(s.y, s.z);
    Seconds(0.5f);
    EXPECT_NEAR(Scale(ui), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Alpha(ui), 1.0f);
}

TEST_F(UITest, ShowOnAShownScreenStartsTheAnimationAgain) {
    game::UI* ui = MakeScreen();
    ui->ShowUI();
    Seconds(0.5f);
    ui->ShowUI();
    EXPECT_FLOAT_EQ(Alpha(ui), 0.0f);
    EXPECT_FLOAT_EQ(Scale(ui), 0.0f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Alpha(ui), 1.0f);
    EXPECT_NEAR(Scale(ui), 1.0f, 1e-4f);
}

TEST_F(UITest, EveryShowOverloadOfTheBasePlaysTheSameOpening) {
    game::UI* ui = MakeScreen();
    int yes = 0, no = 0;
    const std::function<void()> shows[] = {
        [&] { ui->ShowUI(true); },
        [&] { ui->ShowUI(false); },
        [&] { ui->ShowUI([&] { ++yes; }, [&] { ++no; }); },
        [&] { ui->ShowUI(std::string("text")); },
    };
    for (const auto& show : shows) {
        ui->HideUI();
        show();
        EXPECT_TRUE(ui->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(Alpha(ui), 0.0f);
        EXPECT_FLOAT_EQ(Scale(ui), 0.0f);
        Seconds(0.3f);
        EXPECT_NEAR(Scale(ui), 1.0f, 1e-4f);
    }
    EXPECT_EQ(yes + no, 0);
}

TEST_F(UITest, HideDuringOpeningHidesAtOnceAndTheTweensNeverShowIt) {
    game::UI* ui = MakeScreen();
    ui->ShowUI();
    Seconds(0.1f);
    ui->HideUI();
    EXPECT_FALSE(ui->gameObject()->activeSelf());
    Seconds(0.5f);
    EXPECT_FALSE(ui->gameObject()->activeSelf());
    // The running tweens finished on the hidden screen.
    EXPECT_FLOAT_EQ(Alpha(ui), 1.0f);
    EXPECT_NEAR(Scale(ui), 1.0f, 1e-4f);
}

TEST_F(UITest, CloseFadesAndShrinksThenHides) {
    game::UI* ui = MakeScreen();
    ui->ShowUI();
    Seconds(0.3f);
    ui->bg->alpha = 0.3f;
    ui->CloseMe();
    EXPECT_FLOAT_EQ(Alpha(ui), 1.0f);  // from opaque, whatever it was
    Seconds(0.1f);
    EXPECT_TRUE(ui->gameObject()->activeSelf());
    EXPECT_GT(Scale(ui), 0.0f);
    EXPECT_LT(Scale(ui), 1.0f);
    Seconds(0.1f);
    EXPECT_FALSE(ui->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(ui), 0.0f);
    EXPECT_FLOAT_EQ(Scale(ui), 0.0f);

    ui->ShowUI();  // the next show sets both again
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Alpha(ui), 1.0f);
    EXPECT_NEAR(Scale(ui), 1.0f, 1e-4f);
}

TEST_F(UITest, ShowDuringCloseStillEndsHidden) {
    game::UI* ui = MakeScreen();
    ui->ShowUI();
    Seconds(0.3f);
    ui->CloseMe();
    Seconds(0.1f);
    ui->ShowUI();
    EXPECT_TRUE(ui->gameObject()->activeSelf());
    Seconds(0.5f);
    EXPECT_FALSE(ui->gameObject()->activeSelf());
}

/// A screen whose hide is recorded, to see that the close goes through the virtual slot.
class RecordingScreen : public game::UI {
public:
    int hides = 0;
    void HideUI() override {
        ++hides;
        UI::HideUI();
    }
};

TEST_F(UITest, CloseEndsThroughTheOverriddenHideAndIsReachableByName) {
    auto* ui = MakeScreen<RecordingScreen>();
    ui->ShowUI();
    const ComponentMethod* close = ComponentRegistry::Get().Find("UI")->FindMethod("CloseMe");
    ASSERT_NE(close, nullptr);
    (*close)(*ui);  // as a close button bound in data calls it
    Seconds(0.25f);
    EXPECT_EQ(ui->hides, 1);
    EXPECT_FALSE(ui->gameObject()->activeSelf());
}

TEST_F(UITest, ScreenWithoutItsPartsStillShowsAndHides) {
    auto* go = GameObject::Create("Bare");
    auto* ui = go->AddComponent<game::UI>();
    go->SetActive(false);
    ui->ShowUI();
    EXPECT_TRUE(go->activeSelf());
    ui->CloseMe();  // nothing to shrink: hidden at once
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
