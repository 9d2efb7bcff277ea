/*
 * Checks what ray queries see, how collider shapes follow their transform, and how layer names
 * turn into masks. Most tests shoot a ray straight down at objects whose top is known, so the hit
 * height tells which shape the physics world really holds. Many queries come right after a change
 * with no step between, because a moved, reshaped or disabled collider must show in the very next
 * ray. Layer names are shared by the whole process, so tests that set them also reset them.
 */
#include "PhysicsFixture.h"

namespace physicstest {

TEST_F(PhysicsTest, RaysSeeEveryMoveBetweenAndAfterSteps) {
    // Rays reuse the bounds of objects that did not move; each kind of move
    // must still be seen by the next ray, even within one frame.
    GameObject* wall = Box("Wall", {0, 1, 0}, {1, 0.2f, 1});
    GameObject* crate = Box("Crate", {3, 5, 0}, {1, 1, 1}, true);
    Steps(1);
    RaycastHit hit;
    // Returns the object hit or null. At a length of 1.5 a ray from y = 2 ends at 0.5, which is
    // enough to reach the wall's top at 1.1.
    auto hits = [&](Vector3 from) { return Physics::Raycast(from, Vector3::down(), hit, 1.5f) ? hit.collider->gameObject() : nullptr; };
    EXPECT_EQ(hits({0, 2, 0}), wall);
    wall->transform()->set_position({6, 1, 0});  // moved by code, no step between
    EXPECT_EQ(hits({0, 2, 0}), nullptr);
    EXPECT_EQ(hits({6, 2, 0}), wall);
    wall->GetComponent<BoxCollider>()->size = {1, 0.2f, 8};  // reshaped
    // With a depth of 8 the wall reaches 4 from its centre, so z = 3.5 is now covered; the old
    // depth of 1 reached 0.5.
    EXPECT_EQ(hits({6, 2, 3.5f}), wall);
    const float before = crate->transform()->position().y;
    Steps(20);  // the body falls
    const float after = crate->transform()->position().y;
    ASSERT_LT(after, before - 0.5f);
    EXPECT_EQ(hits({3, after + 1.2f, 0}), crate);
    // This ray ends 0.3 below the crate's old centre. After a fall of more than 0.8 the crate's
    // top is lower than that, so a hit could come from outdated bounds only.
    EXPECT_EQ(hits({3, before + 1.2f, 0}), nullptr);
    GameObject* added = Box("Added", {-6, 1, 0}, {1, 0.2f, 1});
    EXPECT_EQ(hits({-6, 2, 0}), added);
    platform::Destroy(added);
    // Destroy takes effect at the end of the frame, so one has to pass before the ray can miss.
    Steps(1);
    EXPECT_EQ(hits({-6, 2, 0}), nullptr);
}

TEST_F(PhysicsTest, RaycastHonoursLayerMaskTriggersAndSelfIgnore) {
    LayerMask::SetLayerName(8, "Ground");
    GameObject* floor = Floor();
    floor->set_layer(LayerMask::NameToLayer("Ground"));
    // A character standing on the floor; the ray starts inside its own capsule.
    GameObject* hero = GameObject::Create("Hero");
    hero->transform()->set_position({0, 1, 0});
    // The default capsule is 2 high, so with its centre at 1 it spans 0 to 2 and encloses the ray
    // start at 0.1.
    hero->AddComponent<CapsuleCollider>();
    auto* rb = hero->AddComponent<Rigidbody>();
    GameObject* hidden = Box("Hidden", {0, 3, 0}, {1, 0.2f, 1});
    hidden->set_layer(Physics::IgnoreRaycastLayer);
    GameObject* zone = Box("Zone", {0, 4, 0}, {1, 0.2f, 1});
    zone->GetComponent<Collider>()->isTrigger = true;

    RaycastHit hit;
    Vector3 feet{0, 0.1f, 0};
    // Distances follow from the tops: the zone's is at 4.1, so a ray from 5 hits after 0.9; the
    // hidden box's is at 3.1, 0.4 below a start at 3.5; the hero's is at 2, 0.5 below 2.5. The
    // later starts lie under the objects that would otherwise be hit first. A ray that starts
    // inside a shape does not report that shape, even with nothing to ignore.
    struct Case {
        const char* name;
        Vector3 origin;
        float distance;
        int mask;
        const Component* ignore;
        GameObject* expected;  // null: no hit
        float at;              // hit distance
    } cases[] = {
        {"own collider ignored by its body", feet, 0.4f, Physics::DefaultRaycastLayers, rb, floor, 0.1f},
        {"own collider ignored by itself", feet, 0.4f, Physics::DefaultRaycastLayers, hero->GetComponent<Collider>(), floor, 0.1f},
        {"start inside the own collider", feet, 0.4f, Physics::DefaultRaycastLayers, nullptr, floor, 0.1f},
        {"too short", feet, 0.05f, Physics::DefaultRaycastLayers, rb, nullptr, 0},
        {"floor layer masked out", feet, 0.4f, ~LayerMask::GetMask({"Ground"}), rb, nullptr, 0},
        {"only the floor layer", {0, 5, 0}, 10, LayerMask::GetMask({"Ground"}), nullptr, floor, 5},
        {"ignore-raycast layer and trigger", {0, 5, 0}, 10, Physics::DefaultRaycastLayers, nullptr, zone, 0.9f},
        {"every layer", {0, 3.5f, 0}, 10, Physics::AllLayers, nullptr, hidden, 0.4f},
        {"from above onto the character", {0, 2.5f, 0}, 10, Physics::DefaultRaycastLayers, nullptr, hero, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool got = Physics::Raycast(c.origin, Vector3::down(), hit, c.distance, c.mask, c.ignore);
        ASSERT_EQ(got, c.expected != nullptr);
        // After a miss there is no hit to compare, and the shared variable may still hold the last
        // case's result.
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject(), c.expected);
        EXPECT_NEAR(hit.distance, c.at, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
        EXPECT_NEAR(hit.point.y, c.origin.y - c.at, 1e-3f);
    }
    // With the trigger skipped and the hidden box on a masked-out layer, the hero is the first
    // object left.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit, 10, Physics::DefaultRaycastLayers, nullptr,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject(), hero) << "a query may skip triggers whatever the global setting";
    Physics::set_queriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject(), hero) << "triggers and the ignore-raycast layer are skipped";
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.transform, hero->transform());
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit, 10, Physics::DefaultRaycastLayers, nullptr,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->gameObject(), zone) << "or see them";
    // A ray with no direction or with a negative length gives no hit, even with objects right
    // below its start.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::zero(), hit));
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit, -1));
    LayerMask::ResetLayerNames();
}

TEST_F(PhysicsTest, ShapesTakeCentreScaleAndDirection) {
    // Each shape sits at the origin; a ray from y = 10 straight down finds its top.
    struct Case {
        const char* name;
        Vector3 scale;
        std::function<void(GameObject*)> add;
        // The centre offset is scaled too: an offset of 1 at scale 2 puts the middle at 2 and the
        // top at 3. The sphere's radius of 0.5 times the largest scale of 3 gives 1.5. A capsule
        // lower than its own diameter counts as a ball of its radius, so its top is at 0.5.
        float top;
    } cases[] = {
        {"box", {1, 1, 1}, [](GameObject* g) { g->AddComponent<BoxCollider>()->size = {1, 2, 1}; }, 1},
        {"scaled box", {2, 3, 2}, [](GameObject* g) { g->AddComponent<BoxCollider>(); }, 1.5f},
        {"box centre", {1, 2, 1}, [](GameObject* g) { g->AddComponent<BoxCollider>()->center = {0, 1, 0}; }, 3},
        {"sphere takes the largest axis", {1, 0.5f, 3}, [](GameObject* g) { g->AddComponent<SphereCollider>(); }, 1.5f},
        {"upright capsule", {1, 1, 1}, [](GameObject* g) { g->AddComponent<CapsuleCollider>()->height = 3; }, 1.5f},
        {"lying capsule", {1, 1, 1},
         [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             c->height = 3;
             // Lays the long axis along x, so the top depends on the radius and no longer on the
             // height.
             c->direction = 0;
         },
         0.5f},
        {"short capsule is a ball", {1, 1, 1}, [](GameObject* g) { g->AddComponent<CapsuleCollider>()->height = 0.2f; }, 0.5f},
        {"zero scale", {0, 0, 0}, [](GameObject* g) { g->AddComponent<BoxCollider>(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All shapes share the origin, so one left from the last case could be hit instead.
        World::Get().Reset();
        GameObject* go = GameObject::Create("Shape");
        go->transform()->set_localScale(c.scale);
        c.add(go);
        RaycastHit hit;
        // Even the box with zero scale must be found, with its top at about 0.
        ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
        EXPECT_NEAR(hit.point.y, c.top, 2e-3f);
    }
}

TEST_F(PhysicsTest, StaticCollidersFollowTheirTransform) {
    GameObject* wall = Box("Wall", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    wall->transform()->set_position({0, 2, 0});
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
    wall->transform()->set_localScale({1, 4, 1});
    // The box is 4 long in y, and the turn about z lays that length along x. Its height is 1
    // again, so the top stays at 2.5.
    wall->transform()->set_eulerAngles({0, 0, 90});  // the long side lies along x now
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
    // Hits because the turned box reaches 2 from its centre; unturned it would reach 0.5.
    EXPECT_TRUE(Physics::Raycast({1.5f, 10, 0}, Vector3::down(), hit));
    wall->GetComponent<Collider>()->set_enabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));

    // And a body resting on a static platform rides along when the platform is lowered.
    Steps(1);
    GameObject* floor = Box("Lift", {0, -0.5f, 0}, {4, 1, 4});
    GameObject* ball = Ball("Ball", {0, 0.5f, 0});
    Steps(20);
    floor->transform()->set_position({0, -1.5f, 0});
    Steps(40);
    // The lift's top drops from 0 to -1, so the ball of radius 0.5 has to come to rest at -0.5.
    EXPECT_NEAR(ball->transform()->position().y, -0.5f, 0.03f);
}

TEST(LayerMask, NamesAndMasks) {
    // This test runs without the fixture, so it clears the shared name table itself, before and
    // after.
    LayerMask::ResetLayerNames();
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Wall"), -1);
    EXPECT_TRUE(LayerMask::SetLayerName(9, "Wall"));
    EXPECT_FALSE(LayerMask::SetLayerName(10, "Wall")) << "a name belongs to one layer";
    EXPECT_FALSE(LayerMask::SetLayerName(2, "Mine")) << "built-in layers keep their names";
    // Layers are bits of a 32-bit mask, so 31 is the last valid number.
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Far"));
    // The unknown name adds no bit: 1 + 512 = 513.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Wall", "Nothing"}), (1 << 0) | (1 << 9));
    EXPECT_EQ(LayerMask::LayerToName(9), "Wall");
    // -5 is ~(1 << 2), every layer but "Ignore Raycast".
    EXPECT_EQ(Physics::DefaultRaycastLayers, -5);

    LoadContext ctx;
    LayerMask m;
    // A mask can be read from a list of names or from a plain number.
    EXPECT_TRUE(FieldTraits<LayerMask>::Read(m, nlohmann::json::array({"Wall"}), ctx));
    EXPECT_EQ(m.value, 1 << 9);
    EXPECT_TRUE(FieldTraits<LayerMask>::Read(m, -5, ctx));
    EXPECT_EQ(m.value, -5);
    // Unlike GetMask, reading data refuses an unknown name instead of passing over it.
    EXPECT_FALSE(FieldTraits<LayerMask>::Read(m, nlohmann::json::array({"Sky"}), ctx));
    LayerMask::ResetLayerNames();
}

}  // namespace physicstest
