/*
 * Covers the show, hide and close behaviour that game screens inherit from the UI base class. A
 * show makes the object active, resets alpha and scale to zero, fades in over 0.2 s while the
 * content grows to 1.1, then settles at 1 by 0.3 s. A close fades and shrinks for 0.2 s and then
 * hides, whereas a hide takes effect at once. Much of the file interrupts one of these with
 * another, because a leftover animation could hide a screen that was shown again or move one that
 * is hidden.
 */
#include <gtest/gtest.h>

#include "game/screens/UI.h"
#include "platform/engine/ComponentRegistry.h"
#include "game/screens/ScreenFixture.h"

using namespace platform;

namespace {

class UITest : public screentest::ScreenTest {};

TEST_F(UITest, ShowFadesInAndPopsPastFullSizeThenSettles) {
    game::UI* ui = MakeScreen();
    // Starts from wrong values on purpose: inactive, partly faded and three times too large. The
    // show has to overwrite all of them rather than carry on from them.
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
    // Runs well past the end to catch anything that would still move the values.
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
    // One entry per overload. The base ignores the flag, the callbacks and the text, so each must
    // look the same as a plain show.
    const std::function<void()> shows[] = {
        [&] { ui->ShowUI(true); },
        [&] { ui->ShowUI(false); },
        [&] { ui->ShowUI([&] { ++yes; }, [&] { ++no; }); },
        [&] { ui->ShowUI(std::string("text")); },
    };
    for (const auto& show : shows) {
        // Hidden before each round, so that being active afterwards can only come from the
        // overload under test.
        ui->HideUI();
        show();
        EXPECT_TRUE(ui->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(Alpha(ui), 0.0f);
        EXPECT_FLOAT_EQ(Scale(ui), 0.0f);
        Seconds(0.3f);
        EXPECT_NEAR(Scale(ui), 1.0f, 1e-4f);
    }
    // Neither callback may run just because the screen was shown.
    EXPECT_EQ(yes + no, 0);
}

TEST_F(UITest, HideDuringOpeningHidesAtOnceAndStopsTheOpening) {
    game::UI* ui = MakeScreen();
    ui->ShowUI();
    Seconds(0.1f);
    ui->HideUI();
    EXPECT_FALSE(ui->gameObject()->activeSelf());
    // Read after the hide: the values stay wherever the opening had got to, and half a second
    // later they must not have moved.
    const float alpha = Alpha(ui), scale = Scale(ui);
    Seconds(0.5f);
    EXPECT_FALSE(ui->gameObject()->activeSelf());
    // The opening was stopped where it was: no settle fires on the hidden screen.
    EXPECT_FLOAT_EQ(Alpha(ui), alpha);
    EXPECT_FLOAT_EQ(Scale(ui), scale);
    EXPECT_FALSE(Tweens::IsTweening(ui->allUI.get()));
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
    // This brings the close to 0.2 s, the point where the object becomes inactive with both values
    // at zero.
    Seconds(0.1f);
    EXPECT_FALSE(ui->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(ui), 0.0f);
    EXPECT_FLOAT_EQ(Scale(ui), 0.0f);

    ui->ShowUI();  // the next show sets both again
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Alpha(ui), 1.0f);
    EXPECT_NEAR(Scale(ui), 1.0f, 1e-4f);
}

TEST_F(UITest, ShowDuringCloseStaysOpenAndPlaysTheOpening) {
    // Any point of the close, including its very start and its last frame.
    for (float into : {0.0f, 0.1f, 0.15f}) {
        SCOPED_TRACE(into);
        game::UI* ui = MakeScreen();
        ui->ShowUI();
        Seconds(0.3f);
        ui->CloseMe();
        // In 0.05 s frames these are 0, 2 and 3 steps. Zero shows again in the same frame as the
        // close, and three leaves one frame before the hide is due.
        Seconds(into);
        ui->ShowUI();
        EXPECT_TRUE(ui->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(Alpha(ui), 0.0f);
        EXPECT_FLOAT_EQ(Scale(ui), 0.0f);
        Seconds(0.2f);
        EXPECT_TRUE(ui->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(Alpha(ui), 1.0f);
        EXPECT_NEAR(Scale(ui), 1.1f, 1e-4f);
        Seconds(0.1f);
        EXPECT_NEAR(Scale(ui), 1.0f, 1e-4f);
        // A hide left over from the interrupted close would show up in this stretch.
        Seconds(0.5f);
        EXPECT_TRUE(ui->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(Alpha(ui), 1.0f);
        EXPECT_NEAR(Scale(ui), 1.0f, 1e-4f);
        Destroy(ui->gameObject());
        // Destruction is queued, so a frame is needed to finish it before the next round builds
        // its screen.
        Frames(1);
    }
}

TEST_F(UITest, CloseDuringOpeningEndsHiddenAndEmpty) {
    game::UI* ui = MakeScreen();
    ui->ShowUI();
    Seconds(0.15f);  // the pop is still running; its settle must never start
    ui->CloseMe();
    EXPECT_FLOAT_EQ(Alpha(ui), 1.0f);
    // The close takes its full 0.2 s even though it began in the middle of the pop.
    Seconds(0.2f);
    EXPECT_FALSE(ui->gameObject()->activeSelf());
    Seconds(0.5f);
    EXPECT_FALSE(ui->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(ui), 0.0f);
    EXPECT_FLOAT_EQ(Scale(ui), 0.0f);
}

TEST_F(UITest, AScreenStopsOnlyItsOwnAnimations) {
    game::UI* closing = MakeScreen("Closing");
    game::UI* opening = MakeScreen("Opening");
    // A tween inside the content but on another node is not the screen's own.
    auto* badge = GameObject::Create("badge");
    badge->transform()->SetParent(opening->allUI.get(), false);
    // Lasts 0.4 s, so it is still running when the opening screen is hidden 0.35 s from now.
    // Stopping everything below the content node would leave the badge short of 2.
    Tweens::Scale(badge->transform(), 2.0f, 0.4f);

    closing->ShowUI();
    Seconds(0.3f);
    closing->CloseMe();
    Seconds(0.05f);
    // Show, hide and show in one frame stop and restart this screen's animations while the other
    // is 0.05 s into its close, which must still finish on time.
    opening->ShowUI();
    opening->HideUI();
    opening->ShowUI();
    Seconds(0.15f);  // 0.2 s into the close
    EXPECT_FALSE(closing->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(closing), 0.0f);
    EXPECT_FLOAT_EQ(Scale(closing), 0.0f);
    EXPECT_TRUE(opening->gameObject()->activeSelf());
    Seconds(0.15f);  // 0.3 s into the opening
    EXPECT_FLOAT_EQ(Alpha(opening), 1.0f);
    EXPECT_NEAR(Scale(opening), 1.0f, 1e-4f);
    // 0.75 s since the badge's animation began, so it must have reached its target.
    Seconds(0.1f);
    EXPECT_NEAR(badge->transform()->localScale().x, 2.0f, 1e-4f);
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
    // The method is registered for the base type but called on a derived object. The final hide
    // must still reach the override, and exactly once.
    const ComponentMethod* close = ComponentRegistry::Get().Find("UI")->FindMethod("CloseMe");
    ASSERT_NE(close, nullptr);
    (*close)(*ui);  // as a close button bound in data calls it
    Seconds(0.25f);
    EXPECT_EQ(ui->hides, 1);
    EXPECT_FALSE(ui->gameObject()->activeSelf());
}

TEST_F(UITest, ScreenWithoutItsPartsStillShowsAndHides) {
    auto* go = GameObject::Create("Bare");
    // The background and content references stay unset, so both show and close have to cope with
    // null parts.
    auto* ui = go->AddComponent<game::UI>();
    go->SetActive(false);
    ui->ShowUI();
    EXPECT_TRUE(go->activeSelf());
    ui->CloseMe();  // nothing to shrink: hidden at once
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
