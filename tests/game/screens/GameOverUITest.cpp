/*
 * Checks that showing the end-of-game screen leaves exactly one of its two result groups active,
 * hides the controls and sets the screen's scale to zero. SetUp builds the screen with two empty
 * groups under allUI and a separate controls object; the tests then call ShowUI and read the
 * active flags back.
 */
#include <gtest/gtest.h>

#include "game/screens/GameOverUI.h"
#include "game/screens/ScreenFixture.h"
#include "platform/engine/GameObject.h"

namespace {

using screentest::ScreenTest;

class GameOverUITest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        game::GameOverUI::Register();
        screen = MakeScreen<game::GameOverUI>("GameOverUI");
        for (auto* field : {&screen->FailUI, &screen->VictorUI}) {
            auto* group = platform::GameObject::Create("group");
            group->transform()->SetParent(screen->allUI.get(), false);
            *field = group->transform();
        }
        controls = platform::GameObject::Create("AllKeyTrans");
        screen->controls = controls->transform();
    }
    static bool Active(const platform::Handle<platform::Transform>& t) { return t->gameObject()->activeSelf(); }
    game::GameOverUI* screen = nullptr;
    platform::GameObject* controls = nullptr;
};

TEST_F(GameOverUITest, TheResultPicksTheGroupAndTheControlsAlwaysGo) {
    // Rows one and three start with the wrong group active, rows two and four with the right one,
    // so ShowUI must both switch groups and leave a correct state alone.
    const struct {
        bool isWin, failBefore, victorBefore;
    } cases[] = {{false, false, true}, {false, true, false}, {true, true, false}, {true, false, true}};
    for (const auto& c : cases) {
        // Turned on again for each row: the previous ShowUI left it inactive, and the check below
        // would then prove nothing.
        controls->SetActive(true);
        screen->FailUI->gameObject()->SetActive(c.failBefore);
        screen->VictorUI->gameObject()->SetActive(c.victorBefore);
        screen->ShowUI(c.isWin);
        EXPECT_EQ(Active(screen->FailUI), !c.isWin) << c.isWin;
        EXPECT_EQ(Active(screen->VictorUI), c.isWin) << c.isWin;
        EXPECT_FALSE(controls->activeSelf());
        EXPECT_TRUE(screen->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(Scale(screen), 0.0f);  // the open animation starts again
    }
}

TEST_F(GameOverUITest, ShowingItWithoutAResultIsTheFailureViewAndWorksWithoutControls) {
    // With the handle cleared, ShowUI has to skip the controls and still pick a group.
    screen->controls = nullptr;
    screen->ShowUI();
    EXPECT_TRUE(Active(screen->FailUI));
    EXPECT_FALSE(Active(screen->VictorUI));
}

}  // namespace
