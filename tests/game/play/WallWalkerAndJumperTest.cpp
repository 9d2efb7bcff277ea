/*
 * Drives the wall walker in two ways: the parameterised test hands it a built collision and reads
 * the result at once, while the others let the physics produce contacts over stepped frames. The
 * fixture builds one walker per test and keeps its body and component for the checks. Attachment
 * is read from three things that change together: the walker's wall flag, the body's gravity and
 * its constraints. Keyboard and axis input is simulated through the global Input state, so an axis
 * override has to be cleared once the push is over.
 */
#include "GimmickFixture.h"

#include <vector>

#include "game/play/WallWalkerAndJumper.h"
#include "platform/physics/Collision.h"

using namespace platform;
using Walker = game::WallWalkerAndJumper;

namespace {

class WallWalkerTest : public gimmicktest::GimmickTest {
protected:
    void SetUp() override {
        GimmickTest::SetUp();
        GameObject* go = Box("Walker", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true, true);
        body = go->GetComponent<Rigidbody>();
        // A preset that differs from both FreezeRotation (attached) and None (released), so the
        // checks can tell an untouched body from either.
        body->constraints = RigidbodyConstraints::FreezePositionZ;
        walker = go->AddComponent<Walker>();
        Frames(1);
    }

public:
    GameObject* WallTagged(const std::string& name, Vector3 pos, Vector3 size) {
        GameObject* w = Box(name, pos, size);
        w->set_tag(std::string(game::PlayTexts::kWallTag));
        return w;
    }
    // Holds the key for one 0.02 s frame and releases it for another, so that a following call is
    // a new press and not a longer hold.
    void PressJump() {
        Input::SetKey("space", true);
        Frames(1, 0.02f);
        Input::SetKey("space", false);
        Frames(1, 0.02f);
    }

    Rigidbody* body = nullptr;
    Walker* walker = nullptr;
};

struct NormalCase {
    const char* name;
    std::vector<Vector3> normals;  // contact points of the collision, in order
    bool wallTag;
    bool attaches;
};

class WallTest : public WallWalkerTest, public ::testing::WithParamInterface<NormalCase> {};

// Only a near-vertical first contact normal (|y| < 0.1, strictly) of a
// wall-tagged object attaches; a contact without points is ignored.
TEST_P(WallTest, AttachesOnlyToNearVerticalWallNormals) {
    const NormalCase& c = GetParam();
    // No frame runs after this, so the hand-built collision is the only one this object can cause.
    GameObject* other = c.wallTag ? WallTagged("Wall", {9, 9, 0}, Vector3::one()) : Box("Crate", {9, 9, 0}, Vector3::one());
    Collision col;
    col.gameObject = other;
    col.transform = other->transform();
    for (const Vector3& n : c.normals) col.contacts.push_back(ContactPoint{{}, n, 0, nullptr, nullptr});
    walker->OnCollisionStay(col);
    EXPECT_EQ(walker->isOnWall, c.attaches);
    EXPECT_EQ(body->useGravity, !c.attaches);
    EXPECT_EQ(body->constraints,
              c.attaches ? RigidbodyConstraints::FreezeRotation : RigidbodyConstraints::FreezePositionZ);
}

// The two FirstPoint cases hold the same normals in swapped order, so only the order can explain
// their different results.
INSTANTIATE_TEST_SUITE_P(
    WallWalkerAndJumper, WallTest,
    ::testing::Values(NormalCase{"Level", {{-1, 0, 0}}, true, true},
                      NormalCase{"JustInsideUp", {{0.995f, 0.0999f, 0}}, true, true},
                      NormalCase{"JustInsideDown", {{0.995f, -0.0999f, 0}}, true, true},
                      NormalCase{"ExactlyPointOneUp", {{0.995f, 0.1f, 0}}, true, false},
                      NormalCase{"ExactlyPointOneDown", {{0.995f, -0.1f, 0}}, true, false},
                      NormalCase{"Floor", {{0, 1, 0}}, true, false},
                      NormalCase{"FirstPointDecidesNo", {{0, 1, 0}, {1, 0, 0}}, true, false},
                      NormalCase{"FirstPointDecidesYes", {{1, 0, 0}, {0, 1, 0}}, true, true},
                      NormalCase{"NoContactPoints", {}, true, false},
                      NormalCase{"NotAWall", {{1, 0, 0}}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The upward normal never attaches the walker, yet the end of the contact still replaces its
// constraints.
TEST_F(WallWalkerTest, LeavingAWallTaggedFloorFreesEveryConstraint) {
    WallTagged("Floor", {0, -0.5f, 0}, {4, 0.5f, 4});
    Frames(30);
    EXPECT_FALSE(walker->isOnWall);
    EXPECT_TRUE(body->useGravity);
    Away(walker->gameObject());
    Frames(2);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::None);  // the preset Z freeze too
    EXPECT_TRUE(body->useGravity);
}

TEST_F(WallWalkerTest, SticksToAWallJumpsOnceAndLetsGoWhenTheContactEnds) {
    PressJump();  // not on a wall: nothing, and nothing remembered
    EXPECT_FALSE(walker->hasJumped);

    WallTagged("Wall", {1, 0, 0}, {0.2f, 40, 4});
    Input::SetAxisOverride("Horizontal", 1);
    // Pushes right for at most 30 frames and stops at the first attachment; the assertion below
    // catches running out.
    for (int i = 0; i < 30 && !walker->isOnWall; ++i) Frames(1, 0.02f);
    Input::ClearAxisOverride("Horizontal");
    ASSERT_TRUE(walker->isOnWall);
    EXPECT_FALSE(body->useGravity);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeRotation);

    // Clears the speed left from the push and the fall, so the 10 checked below comes from the
    // jump alone.
    body->set_velocity({});
    Frames(2, 0.02f);
    PressJump();
    EXPECT_TRUE(walker->hasJumped);
    EXPECT_NEAR(body->velocity().y, 10.0f, 0.05f);
    EXPECT_FALSE(body->useGravity);  // still on the wall contact: no gravity
    EXPECT_TRUE(walker->isOnWall);    // the continuing contact attached it again

    PressJump();  // one jump in its life
    EXPECT_NEAR(body->velocity().y, 10.0f, 0.05f);

    Away(walker->gameObject());
    // The contact's end is noticed only when frames run after the move.
    Frames(2, 0.02f);
    EXPECT_FALSE(walker->isOnWall);
    EXPECT_TRUE(body->useGravity);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::None);
}

// 250 over 50 steps is 5 of speed per 0.02 s step at full axis; the speed is compared with a
// reading taken before the input starts.
TEST_F(WallWalkerTest, FullAxisForFiftyStepsAddsTwoHundredFifty) {
    body->useGravity = false;
    walker->gameObject()->transform()->set_position({0, 50, 0});
    Frames(1, 0.02f);
    float before = body->velocity().x;
    Input::SetAxisOverride("Horizontal", 1);
    Frames(50, 0.02f);
    Input::ClearAxisOverride("Horizontal");
    EXPECT_NEAR(body->velocity().x - before, 250.0f, 1e-2f);
    float now = body->velocity().x;
    Frames(10, 0.02f);  // no input, no push
    EXPECT_NEAR(body->velocity().x, now, 1e-3f);
}

}  // namespace
