/*
 * Steps small scenes and checks the contact calls, the body and collider counts, the material
 * rules and the repeatability of the simulation. ContactLog components write their calls into one
 * vector owned by the fixture, and the tests read it back as a count of one line or as the order
 * of calls for one label. Tests that run several scenes reset the World between them, so that
 * objects of one scene cannot touch those of the next.
 */
#include <algorithm>

#include "PhysicsFixture.h"

namespace physicstest {

// Points the static ContactLog::log at this fixture's vector for the length of one test. Listen
// attaches a listener, Count and Squeezed read what the listeners wrote.
class PhysicsContacts : public PhysicsTest {
protected:
    std::vector<std::string> log;
    void SetUp() override {
        PhysicsTest::SetUp();
        ContactLog::log = &log;
    }
    void TearDown() override {
        PhysicsTest::TearDown();
        // The static pointer outlives the fixture, so it must not keep pointing at the vector.
        // Clearing it after the base TearDown leaves the vector reachable for calls made during
        // that teardown.
        ContactLog::log = nullptr;
    }
    ContactLog* Listen(GameObject* go) {
        auto* c = go->AddComponent<ContactLog>();
        // Lines start with this label, so listeners in one scene need different object names to be
        // told apart.
        c->label = go->name();
        return c;
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
    // The log without repeated stays, for order checks.
    std::vector<std::string> Squeezed(const std::string& label) const {
        // Drops a line equal to the last one kept for this label: Enter, Stay, Stay, Exit becomes
        // Enter, Stay, Exit. A second Enter after the Exit would still show up.
        std::vector<std::string> out;
        // Finding the label at position 0 makes this a prefix test; the colon keeps "Ball" from
        // matching a label such as "Ball2".
        for (auto& l : log)
            if (l.rfind(label + ":", 0) == 0 && (out.empty() || out.back() != l)) out.push_back(l);
        return out;
    }
};

TEST_F(PhysicsContacts, CollisionEnterStayExitWithNormalsPointingAtTheReceiver) {
    GameObject* floor = Floor();
    GameObject* ball = Ball("Ball", {0, 2, 0});
    ContactLog* floorLog = Listen(floor);
    ContactLog* ballLog = Listen(ball);
    Steps(100);
    EXPECT_EQ(Count("Ball:CollisionEnter:Floor"), 1);
    EXPECT_EQ(Count("Floor:CollisionEnter:Ball"), 1);
    EXPECT_GT(Count("Ball:CollisionStay:Floor"), 10);
    EXPECT_EQ(Count("Ball:CollisionExit:Floor"), 0);

    // Copies are stored in call order, so the front one is from the Enter call. Its pointers may
    // be compared here because both objects are still alive.
    const Collision& hit = ballLog->collisions.front();
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1, 1e-3f) << "the floor pushes the ball up";
    EXPECT_NEAR(hit.GetContact(0).point.y, 0, 0.05f);
    // The ball falls 1.5 before it touches, which gives about sqrt(2 * 9.81 * 1.5) = 5.4. The sign
    // is positive because the velocity is that of the other object as seen from the receiver.
    EXPECT_GT(hit.relativeVelocity.y, 4) << "the floor rushes up at the falling ball";
    EXPECT_EQ(hit.gameObject, floor);
    EXPECT_EQ(hit.rigidbody, nullptr);
    const Collision& seen = floorLog->collisions.front();
    // The same contact told to the other side: the normal is turned round, and thisCollider is the
    // floor's own.
    EXPECT_NEAR(seen.GetContact(0).normal.y, -1, 1e-3f);
    EXPECT_EQ(seen.rigidbody, ball->GetComponent<Rigidbody>());
    EXPECT_EQ(seen.GetContact(0).thisCollider, floor->GetComponent<Collider>());

    // A jump far out of reach ends the contact, and the next step must report the exit to both
    // sides.
    ball->transform()->set_position({0, 5, 0});
    Steps(1);
    EXPECT_EQ(Count("Ball:CollisionExit:Floor"), 1);
    EXPECT_EQ(Count("Floor:CollisionExit:Ball"), 1);
    EXPECT_EQ(Squeezed("Ball"), (std::vector<std::string>{"Ball:CollisionEnter:Floor", "Ball:CollisionStay:Floor",
                                                           "Ball:CollisionExit:Floor"}));
}

TEST_F(PhysicsContacts, TriggerEnterStayExitInOrderAndStopsNothing) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {1, 4, 4});
    zone->GetComponent<Collider>()->isTrigger = true;
    GameObject* ball = Ball("Ball", {-3, 0, 0}, 0.25f);
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->set_velocity({5, 0, 0});
    Listen(zone);
    Listen(ball);
    Steps(60);
    // An unchanged speed shows that the zone did not push back. In 60 steps of 0.02 s the ball
    // covers 5 * 1.2 = 6, from -3 to about 3, well past the zone's far side at 0.5.
    EXPECT_NEAR(rb->velocity().x, 5, 1e-4f);
    EXPECT_GT(ball->transform()->position().x, 2.5f);
    EXPECT_EQ(Squeezed("Zone"), (std::vector<std::string>{"Zone:TriggerEnter:Ball", "Zone:TriggerStay:Ball",
                                                           "Zone:TriggerExit:Ball"}));
    EXPECT_EQ(Squeezed("Ball"), (std::vector<std::string>{"Ball:TriggerEnter:Zone", "Ball:TriggerStay:Zone",
                                                           "Ball:TriggerExit:Zone"}));
    EXPECT_EQ(Count("Zone:TriggerEnter:Ball"), 1);
}

TEST_F(PhysicsContacts, StaticAndKinematicMeetTriggersButNotEachOther) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<Collider>()->isTrigger = true;
    Box("Wall", {0, 0, 0}, {1, 1, 1});  // static inside a static trigger: no calls
    // Overlaps both the zone and the wall, so one scene shows the trigger pair that reports and
    // the solid pair that does not.
    GameObject* mover = Box("Mover", {0, 0, 0}, {1, 1, 1}, true);
    mover->GetComponent<Rigidbody>()->isKinematic = true;
    Listen(zone);
    ContactLog* moverLog = Listen(mover);
    Steps(3);
    EXPECT_EQ(Count("Zone:TriggerEnter:Wall"), 0);
    EXPECT_EQ(Count("Zone:TriggerEnter:Mover"), 1);
    // Trigger calls do not add to collisions, so an empty list speaks for solid contacts alone.
    EXPECT_TRUE(moverLog->collisions.empty()) << "a kinematic body has no solid contact with a static one";
}

// Deactivates (or destroys) its object on the first trigger it enters, like a
// character reaching a goal or a trap.
class EndsOnTrigger : public Component {
public:
    // Must point at a live vector before a trigger can fire, as OnTriggerEnter writes straight
    // through it.
    static inline std::vector<std::string>* entered = nullptr;
    bool destroy = false;
    void OnTriggerEnter(Collider& other) override {
        entered->push_back(other.gameObject()->name());
        if (destroy) platform::Destroy(gameObject());
        else gameObject()->SetActive(false);
    }
};

TEST_F(PhysicsContacts, ReceiverDeactivatedOrDestroyedMidDeliveryGetsNoMoreCalls) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        World::Get().Reset();
        log.clear();
        // Two volumes the character overlaps in the same step.
        for (const char* name : {"Goal", "Trap"}) {
            GameObject* v = Box(name, {0, 0, 0}, {2, 2, 2});
            v->GetComponent<Collider>()->isTrigger = true;
            Listen(v);
        }
        GameObject* hero = Ball("Hero", {0, 5, 0});
        hero->GetComponent<Rigidbody>()->useGravity = false;
        std::vector<std::string> entered;
        EndsOnTrigger::entered = &entered;
        // This component must be added before the listener. In the other order the listener would
        // hear the trigger first, and the check for an empty hero log would fail.
        hero->AddComponent<EndsOnTrigger>()->destroy = destroy;
        Listen(hero);  // after EndsOnTrigger on the same object
        // The first step runs with the hero clear of both volumes. The move to the origin then
        // makes it enter the two within a single step, which leaves a second call that has to be
        // held back.
        Steps(1);
        hero->transform()->set_position({0, 0, 0});
        Steps(2);
        EXPECT_EQ(entered.size(), 1u) << "one outcome only";
        EXPECT_EQ(Squeezed("Hero"), std::vector<std::string>{}) << "later components of the object hear nothing";
        // Holds in both modes: the volumes have no Rigidbody, and the hero's body is gone whether
        // it was deactivated or destroyed.
        EXPECT_EQ(PhysicsSystem::Get().bodyCount(), 0u);
        // The volumes still heard the hero once each (the first one in the same step at most).
        EXPECT_LE(Count("Goal:TriggerEnter:Hero") + Count("Trap:TriggerEnter:Hero"), 2);
    }
}

TEST_F(PhysicsContacts, BodiesLeaveTheSimulationWithTheirObject) {
    GameObject* floor = Floor();
    Listen(floor);
    GameObject* ball = Ball("Ball", {0, 0.5f, 0});
    Steps(5);
    auto& sys = PhysicsSystem::Get();
    EXPECT_EQ(sys.bodyCount(), 1u);
    EXPECT_EQ(sys.colliderCount(), 2u);

    ball->SetActive(false);
    // The counts follow SetActive at once, with no step in between.
    EXPECT_EQ(sys.bodyCount(), 0u);
    EXPECT_EQ(sys.colliderCount(), 1u);
    ball->SetActive(true);
    EXPECT_EQ(sys.bodyCount(), 1u);
    ball->GetComponent<Rigidbody>()->set_enabled(false);  // its collider turns static
    Steps(1);
    EXPECT_EQ(sys.bodyCount(), 0u);
    // The body is gone but the collider remains, so the floor and the ball still count as 2.
    EXPECT_EQ(sys.colliderCount(), 2u);
    ball->GetComponent<Rigidbody>()->set_enabled(true);

    platform::Destroy(ball);
    Steps(1);  // destroyed at the end of this frame
    EXPECT_EQ(sys.bodyCount(), 0u);
    EXPECT_EQ(sys.colliderCount(), 1u);
    // Discards the calls from while the ball was still there, so that the check below sees later
    // ones only.
    log.clear();
    Steps(5);
    EXPECT_TRUE(log.empty()) << "no exit and no stay for a collider that is gone";
    // The ray ends at 3 - 2.5 = 0.5, above the floor's top at 0. It would have met a ball still
    // resting there, whose top was at 1.
    EXPECT_FALSE(Physics::Raycast({0, 3, 0}, Vector3::down(), 2.5f)) << "nothing left above the floor";
}

TEST_F(PhysicsContacts, MaterialsCombineFrictionAndBounce) {
    // Friction 0 with 1 gives 0 under Minimum, so the box slides, and 1 under Maximum, so it
    // stops. The box keeps its default combine mode, which shows that the floor's differing choice
    // decides the pair.
    struct Case {
        float floorFriction, boxFriction;
        PhysicMaterialCombine combine;
        bool slides;
    } cases[] = {
        {0, 0, PhysicMaterialCombine::Average, true},
        {1, 1, PhysicMaterialCombine::Average, false},
        {0, 1, PhysicMaterialCombine::Minimum, true},
        {0, 1, PhysicMaterialCombine::Maximum, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.combine));
        World::Get().Reset();
        auto floorMat = std::make_shared<PhysicMaterial>();
        floorMat->dynamicFriction = c.floorFriction;
        floorMat->frictionCombine = c.combine;
        Floor()->GetComponent<Collider>()->material = floorMat;
        GameObject* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, true);
        auto boxMat = std::make_shared<PhysicMaterial>();
        boxMat->dynamicFriction = c.boxFriction;
        box->GetComponent<Collider>()->material = boxMat;
        auto* rb = box->GetComponent<Rigidbody>();
        // Lets the box settle on the floor before it is pushed.
        Steps(5);
        rb->set_velocity({3, 0, 0});
        // With friction 1 a speed of 3 is used up in about 3 / 9.81 = 0.3 s, well within this one
        // second. A sliding box travels about 3, so it stays on the floor, which reaches 10 from
        // its centre.
        Steps(50);
        if (c.slides) EXPECT_GT(rb->velocity().x, 2.9f);
        else EXPECT_LT(std::fabs(rb->velocity().x), 0.05f);
    }

    World::Get().Reset();
    auto bouncy = std::make_shared<PhysicMaterial>();
    bouncy->bounciness = 1;
    bouncy->bounceCombine = PhysicMaterialCombine::Maximum;
    Floor();
    GameObject* ball = Ball("Ball", {0, 2, 0});
    ball->GetComponent<Collider>()->material = bouncy;
    float top = 0;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        // The fall of 1.5 takes about 0.55 s, or 28 steps. Skipping the early steps keeps the
        // starting height of 2 from passing as a bounce.
        if (i > 30) top = std::max(top, ball->transform()->position().y);
    }
    EXPECT_GT(top, 1.5f) << "a full bounce comes back near its height";
}

// Positions after a small pile-up, for the determinism check.
std::vector<Vector3> PileUp(PhysicsTest& t) {
    PhysicsTest::Floor();
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 6; ++i) {
        // The shifts in x and z make the boxes land off centre and topple, which exercises many
        // contacts. The spacing of 1.1 leaves a gap of 0.1 between unit boxes, so none overlap at
        // the start.
        GameObject* go = PhysicsTest::Box("Box", {0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.2f * static_cast<float>(i)},
                                          {1, 1, 1}, true);
        go->GetComponent<Rigidbody>()->AddTorque({0.1f * static_cast<float>(i), 0, 0.2f}, ForceMode::VelocityChange);
        boxes.push_back(go);
    }
    boxes.push_back(PhysicsTest::Ball("Ball", {0.1f, 10, 0}));
    t.Steps(200);
    std::vector<Vector3> out;
    for (GameObject* go : boxes) out.push_back(go->transform()->position());
    return out;
}

TEST_F(PhysicsContacts, SameRunTwiceGivesTheSamePositions) {
    std::vector<Vector3> first = PileUp(*this);
    // The second run uses the same process, so state that survived the reset and affects the
    // solver would show up as different positions.
    World::Get().Reset();
    std::vector<Vector3> second = PileUp(*this);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "object " << i;
}

}  // namespace physicstest
