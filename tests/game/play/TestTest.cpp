// Tests of the flip trigger, the level gimmick named Test.
#include "GimmickFixture.h"

#include <cmath>

#include "game/play/Test.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"

using namespace platform;
using gimmicktest::ExpectNear;

namespace {

struct FlipCase {
    const char* name;
    Vector3 startEuler;
    Vector3 newUp;
};

class FlipDirection : public ::testing::TestWithParam<FlipCase> {};

// The up axis ends along the new direction, the rotation stays a valid unit
// rotation (no NaN, also for exactly opposite directions), and position and
// scale are left alone.
TEST_P(FlipDirection, TurnsTheUpAxisOntoTheNewDirection) {
    World::Get().Reset();
    const FlipCase& c = GetParam();
    GameObject* go = GameObject::Create("Body");
    Transform* t = go->transform();
    t->set_position({1, 2, 3});
    t->set_localScale({2, 2, 2});
    t->set_rotation(Quaternion::Euler(c.startEuler));
    game::Test::FlipDirection(c.newUp, t);
    Quaternion q = t->rotation();
    ASSERT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w));
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-4f);
    ExpectNear(t->up(), c.newUp.normalized());
    ExpectNear(t->position(), {1, 2, 3});
    ExpectNear(t->localScale(), {2, 2, 2});
    World::Get().Reset();
}

INSTANTIATE_TEST_SUITE_P(Test, FlipDirection,
                         ::testing::Values(FlipCase{"HalfTurnFromUpright", {0, 0, 0}, {0, -1, 0}},
                                           FlipCase{"HalfTurnWithHeading", {0, 30, 0}, {0, -1, 0}},
                                           FlipCase{"HalfTurnFromSideways", {0, 0, 90}, {1, 0, 0}},
                                           FlipCase{"QuarterTurn", {0, 0, 0}, {0, 0, 1}},
                                           FlipCase{"UnnormalisedDirection", {0, 0, 0}, {3, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Test, FlipDirectionLeavesAnAlignedBodyAndBadInputAlone) {
    World::Get().Reset();
    Transform* t = GameObject::Create("Body")->transform();
    t->set_rotation(Quaternion::Euler(0, 40, 0));
    Quaternion start = t->rotation();
    game::Test::FlipDirection({0, 1, 0}, t);  // already pointing that way
    game::Test::FlipDirection({0, 0, 0}, t);  // no direction to turn to
    game::Test::FlipDirection({0, -1, 0}, nullptr);
    EXPECT_EQ(t->rotation(), start);
    World::Get().Reset();
}

/// A trigger whose forward axis points straight down.
class FlipTriggerTest : public gimmicktest::GimmickTest {
protected:
    void SetUp() override {
        GimmickTest::SetUp();
        GameObject* trigger = Box("Flip", {0, 0, 0}, {2, 2, 2});
        trigger->GetComponent<BoxCollider>()->isTrigger = true;
        trigger->transform()->set_rotation(Quaternion::Euler(90, 0, 0));
        trigger->AddComponent<game::Test>();
    }
};

TEST_F(FlipTriggerTest, TurnsAnEnteringBodyUpsideDownOnceAndIgnoresLooseColliders) {
    LogCapture log;
    GameObject* loose = Box("Loose", {0, 0.2f, 0}, {0.3f, 0.3f, 0.3f});  // no rigid body
    Frames(3);
    ExpectNear(loose->transform()->up(), {0, 1, 0});
    EXPECT_FALSE(log.Contains("Test: turned"));

    // The body's collider sits on a child: the body's own object is turned.
    GameObject* body = Box("Body", {0, 5, 0}, {0.1f, 0.1f, 0.1f}, true);
    GameObject* shell = GameObject::Create("Shell");
    shell->transform()->SetParent(body->transform(), false);
    shell->AddComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
    body->GetComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeAll;
    Frames(2);
    body->transform()->set_position({0, 0.5f, 0});
    Frames(3);
    ExpectNear(body->transform()->up(), {0, -1, 0});
    EXPECT_TRUE(log.Contains("Test: turned 'Body'"));

    // Leaving and entering again changes nothing: it already points that way.
    Quaternion turned = body->transform()->rotation();
    body->transform()->set_position({0, 5, 0});
    Frames(2);
    body->transform()->set_position({0, 0.5f, 0});
    Frames(3);
    EXPECT_EQ(body->transform()->rotation(), turned);
}

}  // namespace
