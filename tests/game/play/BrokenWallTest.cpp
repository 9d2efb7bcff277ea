#include "GimmickFixture.h"

#include "game/play/BrokenWall.h"
#include "game/play/GimmickTexts.h"
#include "platform/engine/World.h"

using namespace platform;

namespace {

class BrokenWallTest : public gimmicktest::GimmickTest {
protected:
    void SetUp() override {
        GimmickTest::SetUp();
        GameObject* w = Box("Wall", {0, 0, 0}, {1, 0.2f, 1});
        anim = AddAnimator(w, std::string(game::GimmickTexts::kBreakParam), true);
        wall = w->AddComponent<game::BrokenWall>();
        wall->animator = anim;
    }

public:
    bool Broken() const { return anim->GetBool(game::GimmickTexts::kBreakParam); }
    /// Puts the toucher on the wall for a moment, then takes it away.
    void Hit() {
        toucher->transform()->set_position({0, 0.34f, 0});
        Frames(2);
        Away(toucher);
        Frames(1);
    }

    Animator* anim = nullptr;
    game::BrokenWall* wall = nullptr;
    GameObject* toucher = nullptr;
};

// A second hit 2 s after the first does not extend the break: the first hit's
// reset clears it 3 s after the first hit, and the second's reset changes nothing.
TEST_F(BrokenWallTest, BreakIsClearedThreeSecondsAfterTheFirstHit) {
    toucher = Toucher({50, 50, 0}, false);
    Frames(1);
    Hit();
    EXPECT_TRUE(Broken());
    Seconds(2.0f - 3.0f / 60.0f);
    Hit();
    EXPECT_TRUE(Broken());
    Seconds(1.1f);  // 3.1 s after the first hit
    EXPECT_FALSE(Broken());
    Seconds(2.0f);  // past the second hit's reset
    EXPECT_FALSE(Broken());
}

TEST_F(BrokenWallTest, IgnoresOtherObjectsAndDropsItsResetWithTheWall) {
    toucher = Box("Crate", {50, 50, 0}, {0.5f, 0.5f, 0.5f}, true);
    Frames(1);
    Hit();
    EXPECT_FALSE(Broken());

    toucher->set_tag(std::string(game::PlayTexts::kPlayerTag));
    Hit();
    ASSERT_TRUE(Broken());
    wall->gameObject()->SetActive(false);  // the reset belongs to the wall's routine
    Seconds(3.5f);
    EXPECT_TRUE(Broken());
}

}  // namespace
