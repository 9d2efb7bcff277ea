#include "GimmickFixture.h"

#include "game/play/Spring.h"
#include "platform/core/Quaternion.h"

using namespace platform;
using gimmicktest::ExpectNear;

namespace {

class SpringTest : public gimmicktest::GimmickTest {
public:
    /// A pad at its rest height, turned by `euler`, with the character tag's
    /// toucher against its top face.
    game::Spring* Pad(const Vector3& euler) {
        GameObject* pad = Box("Pad", {0, game::Spring::kRestHeight, 0}, {2, 0.2f, 2});
        pad->transform()->set_rotation(Quaternion::Euler(euler));
        padTop = pad->transform()->position() + pad->transform()->up() * 0.34f;
        return pad->AddComponent<game::Spring>();
    }
    Vector3 padTop;
};

struct PushCase {
    const char* name;
    Vector3 euler;
    Vector3 direction;
};

class SpringPush : public SpringTest, public ::testing::WithParamInterface<PushCase> {
};

// The push follows the pad's own up axis, whichever way the map turned it, and
// goes to the level's character, not to the body that touched the pad.
TEST_P(SpringPush, PushesTheLevelCharacterAlongThePadsUpAxis) {
    const PushCase& c = GetParam();
    game::Spring* spring = Pad(c.euler);
    Toucher(padTop, false);
    Frames(2);
    EXPECT_TRUE(spring->isPressedNow());
    ExpectNear(heroBody->velocity(), {});  // the rise takes 0.1 s
    Seconds(0.2f);
    ExpectNear(heroBody->velocity(), c.direction * (spring->Forece / 50.0f));
}

INSTANTIATE_TEST_SUITE_P(Spring, SpringPush,
                         ::testing::Values(PushCase{"Upright", {0, 0, 0}, {0, 1, 0}},
                                           PushCase{"OnItsSide", {0, 0, 90}, {-1, 0, 0}},
                                           PushCase{"UpsideDown", {0, 0, 180}, {0, -1, 0}},
                                           PushCase{"Tilted", {45, 0, 0}, {0, 0.70710678f, 0.70710678f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpringTest, OnePushPerContactEvenWithSeveralColliders) {
    game::Spring* spring = Pad({0, 0, 0});
    GameObject* toucher = Toucher(padTop + Vector3(0, 0.1f, 0));
    // A second collider of the same body begins its own contact with the pad.
    GameObject* foot = GameObject::Create("Foot");
    foot->transform()->SetParent(toucher->transform(), false);
    foot->transform()->set_localPosition({0.5f, 0, 0});
    foot->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    Seconds(0.5f);
    EXPECT_TRUE(spring->isPressedNow());
    EXPECT_NEAR(heroBody->velocity().y, 16.0f, 1e-3f);
}

TEST_F(SpringTest, ShortContactStillPushesAndTheReleaseReturnsToRest) {
    game::Spring* spring = Pad({0, 0, 0});
    Transform* pad = spring->transform();

    GameObject* stranger = Box("Crate", padTop, {0.5f, 0.5f, 0.5f}, true);
    Seconds(0.3f);
    EXPECT_FALSE(spring->isPressedNow());
    ExpectNear(heroBody->velocity(), {});
    Away(stranger);

    GameObject* toucher = Toucher(padTop, false);
    Frames(2);
    Away(toucher);  // leaves well within the 0.1 s rise
    Seconds(0.3f);
    EXPECT_FALSE(spring->isPressedNow());
    EXPECT_NEAR(heroBody->velocity().y, 16.0f, 1e-3f);
    EXPECT_FLOAT_EQ(pad->localPosition().y, game::Spring::kRestHeight);

    // Released, the pad serves the next contact.
    heroBody->set_velocity({});
    toucher->transform()->set_position(padTop);
    Seconds(0.3f);
    EXPECT_NEAR(heroBody->velocity().y, 16.0f, 1e-3f);
    EXPECT_FLOAT_EQ(pad->localPosition().y, game::Spring::kPressedHeight);
}

}  // namespace
