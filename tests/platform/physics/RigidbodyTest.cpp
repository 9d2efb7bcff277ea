/*
 * Checks how a Rigidbody moves under gravity, forces, drag, constraints and moves made by code.
 * Each test builds a small scene, runs a number of 0.02 s steps and compares the result with
 * values worked out by hand. Forces and MovePosition wait for the next step, while a velocity that
 * is set can be read back at once. Looped cases reset the World first, so that bodies placed at
 * the same spot do not meet.
 */
#include "PhysicsFixture.h"

namespace physicstest {

TEST_F(PhysicsTest, FallingBodyLandsOnBoxAndRests) {
    Floor();
    GameObject* ball = Ball("Ball", {0, 3, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    // Three seconds: the fall of 2.5 takes about 0.7 s, and the rest is time to settle.
    Steps(150);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb->velocity().magnitude(), 0.0f, 0.05f);
}

TEST_F(PhysicsTest, ChildColliderMovesWithParentBodyAndTakesItsScale) {
    Floor();
    // The body has no shape of its own: its child's box, scaled by 2, is what lands.
    GameObject* root = GameObject::Create("Root");
    root->transform()->set_position({0, 5, 0});
    // Without this the body could tip over on landing, and the heights below would no longer hold.
    root->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
    GameObject* child = Box("Child", {0, 4, 0}, {1, 1, 1});
    // The child keeps its world position, so it hangs 1 below the root. Scaled to a size of 2 it
    // rests with its centre at 1, which leaves the root at 2.
    child->transform()->SetParent(root->transform());
    child->transform()->set_localScale({2, 2, 2});
    Steps(150);
    EXPECT_NEAR(child->transform()->position().y, 1.0f, 0.03f);
    EXPECT_NEAR(root->transform()->position().y, 2.0f, 0.03f);
}

TEST_F(PhysicsTest, ForceModesGiveTheExpectedVelocityChange) {
    // Mass counts for Force and Impulse, the step length for Force and Acceleration. With a push
    // of 10 and a mass of 2 the changes are 0.1, 0.2, 5 and 10.
    struct Case {
        ForceMode mode;
        float mass;
        float expected;  // velocity change of x after one 0.02 s step, for a push of 10
    } cases[] = {
        {ForceMode::Force, 2, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 2, 10.0f * 0.02f},
        {ForceMode::Impulse, 2, 10.0f / 2},
        {ForceMode::VelocityChange, 2, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        World::Get().Reset();
        auto* rb = Ball("Ball", {0, 0, 0})->GetComponent<Rigidbody>();
        rb->useGravity = false;
        rb->mass = c.mass;
        rb->set_velocity({1, 0, 0});
        rb->AddForce({10, 0, 0}, c.mode);
        EXPECT_FLOAT_EQ(rb->velocity().x, 1) << "applied at the step, not at once";
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, 1 + c.expected, 1e-4f);
        // A force left in the accumulator would add its change a second time here.
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, 1 + c.expected, 1e-4f) << "a force acts for one step only";
    }
}

TEST_F(PhysicsTest, ConstraintsFreezeAxes) {
    using R = RigidbodyConstraints;
    struct Case {
        R constraints;
        Vector3 moves;  // 1 where position may change
        Vector3 turns;  // 1 where angular velocity may be non-zero
    } cases[] = {
        {R::None, {1, 1, 1}, {1, 1, 1}},
        {R::FreezePositionX, {0, 1, 1}, {1, 1, 1}},
        {R::FreezePositionY | R::FreezePositionZ, {1, 0, 0}, {1, 1, 1}},
        {R::FreezeRotationY, {1, 1, 1}, {1, 0, 1}},
        {R::FreezeAll, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.constraints));
        World::Get().Reset();
        GameObject* go = Box("Box", {0, 0, 0}, {1, 1, 1}, true);
        auto* rb = go->GetComponent<Rigidbody>();
        rb->constraints = c.constraints;
        rb->useGravity = false;
        // Pushes and turns on all three axes at once, so that each free axis must move and each
        // frozen one must not.
        rb->AddForce({1, 1, 1}, ForceMode::VelocityChange);
        rb->AddTorque({1, 1, 1}, ForceMode::VelocityChange);
        Steps(10);
        Vector3 p = go->transform()->position();
        Vector3 w = rb->angularVelocity();
        // Asks whether the box moved, not how far. A frozen axis has to stay at exactly 0, as the
        // smallest drift would count as movement.
        EXPECT_EQ(p.x != 0, c.moves.x != 0);
        EXPECT_EQ(p.y != 0, c.moves.y != 0);
        EXPECT_EQ(p.z != 0, c.moves.z != 0);
        EXPECT_EQ(std::fabs(w.x) > 1e-4f, c.turns.x != 0);
        EXPECT_EQ(std::fabs(w.y) > 1e-4f, c.turns.y != 0);
        EXPECT_EQ(std::fabs(w.z) > 1e-4f, c.turns.z != 0);
        // Angular velocity is checked at the end only, so a body that may not turn must also still
        // have its starting rotation.
        if (c.turns == Vector3::zero()) {
            EXPECT_NEAR(Quaternion::Angle(go->transform()->rotation(), Quaternion::identity()), 0, 1e-3f);
        }
    }
}

TEST_F(PhysicsTest, SettingsGravityKinematicAndDrag) {
    GameObject* floating = Ball("Floating", {0, 0, 0});
    floating->GetComponent<Rigidbody>()->useGravity = false;
    GameObject* falling = Ball("Falling", {5, 0, 0});
    GameObject* kinematic = Ball("Kinematic", {10, 0, 0});
    auto* krb = kinematic->GetComponent<Rigidbody>();
    krb->isKinematic = true;
    // Would send a dynamic body upwards at 100; the kinematic one has to stay where it is.
    krb->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    GameObject* dragged = Ball("Dragged", {15, 0, 0});
    auto* drb = dragged->GetComponent<Rigidbody>();
    drb->useGravity = false;
    drb->drag = 1;
    drb->set_velocity({10, 0, 0});
    Steps(50);
    EXPECT_EQ(floating->transform()->position(), Vector3(0, 0, 0));
    // One second of fall is 0.5 * 9.81 = 4.9. The tolerance leaves room for stepwise integration,
    // which can come to about 5.0.
    EXPECT_NEAR(falling->transform()->position().y, -0.5f * 9.81f, 0.15f);
    EXPECT_EQ(kinematic->transform()->position(), Vector3(10, 0, 0)) << "kinematic bodies ignore forces and gravity";
    // 50 steps of v / (1 + 0.02): 10 * 0.98^50 or so
    EXPECT_NEAR(drb->velocity().x, 10 * std::pow(1 / 1.02f, 50), 0.05f);

    Physics::set_gravity({0, 0, 0});
    Vector3 before = falling->transform()->position();
    // With its speed taken away, gravity is all that could still move the body.
    falling->GetComponent<Rigidbody>()->set_velocity({0, 0, 0});
    Steps(10);
    EXPECT_EQ(falling->transform()->position(), before) << "gravity is read at every step";
}

TEST_F(PhysicsTest, TransformMovesByCodeReachTheBody) {
    Floor();
    GameObject* ball = Ball("Ball", {0, 0.5f, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    Steps(10);
    // A teleport keeps the velocity and the body goes on from the new place.
    ball->transform()->set_position({3, 5, 0});
    rb->set_velocity({0, 0, 0});
    Steps(1);
    EXPECT_NEAR(ball->transform()->position().x, 3, 1e-4f);
    // One step of fall costs about 0.004, so the ball must still be close to 5. The downward speed
    // checked next shows that it is simulated from there.
    EXPECT_GT(ball->transform()->position().y, 4.9f);
    EXPECT_LT(rb->velocity().y, 0);

    // A kinematic body moved by MovePosition sweeps there and reports the speed.
    GameObject* platform = Box("Platform", {0, 2, 5}, {2, 0.2f, 2}, true);
    auto* prb = platform->GetComponent<Rigidbody>();
    prb->isKinematic = true;
    Steps(1);
    prb->MovePosition({0.2f, 2, 5});
    EXPECT_EQ(platform->transform()->position(), Vector3(0, 2, 5)) << "the move waits for the step";
    Steps(1);
    EXPECT_NEAR(platform->transform()->position().x, 0.2f, 1e-5f);
    // The move of 0.2 is spread over one step: 0.2 / 0.02 = 10.
    EXPECT_NEAR(prb->velocity().x, 10, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodyCarriesAndPushesDynamicOnes) {
    GameObject* pusher = Box("Pusher", {0, 0.5f, 0}, {1, 1, 1}, true);
    pusher->GetComponent<Rigidbody>()->isKinematic = true;
    GameObject* box = Box("Box", {1.2f, 0.5f, 0}, {1, 1, 1}, true);
    box->GetComponent<Rigidbody>()->useGravity = false;
    for (int i = 0; i < 30; ++i) {
        // Moves the kinematic body through its transform, 0.05 a step or 2.5 a second. The gap of
        // 0.2 to the box closes after about 4 steps, and from then on it pushes.
        pusher->transform()->Translate({0.05f, 0, 0}, Transform::Space::World);
        Steps(1);
    }
    // Two touching unit boxes have centres 1 apart; 0.9 allows for a slight overlap while pushing.
    EXPECT_GT(box->transform()->position().x, pusher->transform()->position().x + 0.9f);
    EXPECT_GT(box->GetComponent<Rigidbody>()->velocity().x, 0.5f);
}

}  // namespace physicstest
