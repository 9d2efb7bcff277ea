/*
 * Checks how physics components are read from JSON templates. A valid document gives a template
 * that stays out of the simulation until it is instantiated, and a bad one gives no template but
 * an error text that names the cause. Both tests go through GameObjectTemplate::FromJson; the
 * first also steps the instances, to show that the parsed values drive working bodies.
 */
#include "PhysicsFixture.h"
#include "platform/engine/GameObjectTemplate.h"
#include "platform/engine/SceneData.h"

namespace physicstest {

TEST_F(PhysicsTest, TemplateObjectsGetNoBodyUntilInstantiated) {
    nlohmann::json doc = {{"objects",
                           {{{"name", "Crate"},
                             {"position", {0, 3, 0}},
                             {"components",
                              {{{"type", "Rigidbody"}, {"mass", 2}, {"constraints", {"FreezeRotation", "FreezePositionZ"}}},
                               {{"type", "BoxCollider"},
                                {"size", {1, 1, 1}},
                                {"material", {{"dynamicFriction", 0}, {"bounceCombine", "Maximum"}}}}}},
                             {"children",
                              {{{"name", "Sensor"},
                                {"position", {0, 1, 0}},
                                {"components", {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.25}}}}}}}}}}};
    std::string error;
    auto tpl = GameObjectTemplate::FromJson(doc, "crate.json", &error);
    ASSERT_TRUE(tpl) << error;
    auto& sys = PhysicsSystem::Get();
    EXPECT_EQ(sys.bodyCount(), 0u);
    EXPECT_EQ(sys.colliderCount(), 0u);

    Floor();
    GameObject* a = Instantiate(tpl.get());
    GameObject* b = Instantiate(tpl.get());
    // Moves the second crate aside, since both instances start at the template's own position and
    // would overlap.
    b->transform()->set_position({4, 3, 0});
    EXPECT_EQ(sys.bodyCount(), 2u);
    // One floor collider plus a box and a sphere for each crate: 1 + 2 * 2 = 5. The floor has no
    // Rigidbody, so the body count stays at 2.
    EXPECT_EQ(sys.colliderCount(), 5u);
    auto* rb = b->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb->mass, 2);
    EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionZ);
    auto* box = b->GetComponent<BoxCollider>();
    ASSERT_TRUE(box->material);
    EXPECT_FLOAT_EQ(box->material->dynamicFriction, 0);
    EXPECT_EQ(box->material->bounceCombine, PhysicMaterialCombine::Maximum);
    Collider* sensor = b->transform()->Find("Sensor")->gameObject()->GetComponent<Collider>();
    EXPECT_TRUE(sensor->isTrigger);
    // The sensor has no Rigidbody of its own, so its collider belongs to the one on the parent.
    EXPECT_EQ(sensor->attachedRigidbody(), rb);

    Steps(100);
    for (GameObject* go : {a, b}) {
        // The floor's top is at 0, so a unit box rests with its centre at 0.5, and the sensor, 1
        // above it, at 1.5.
        EXPECT_NEAR(go->transform()->position().y, 0.5f, 0.03f);
        EXPECT_NEAR(go->transform()->Find("Sensor")->position().y, 1.5f, 0.03f) << "the child moves with the body";
    }
    EXPECT_NEAR(b->transform()->position().x, 4, 1e-3f);
}

TEST_F(PhysicsTest, BadPhysicsDataIsRefusedWithTheReason) {
    struct Case {
        nlohmann::json component;
        // A fragment the error must contain, so the wording around it is free to change.
        const char* reason;
    } cases[] = {
        {{{"type", "Rigidbody"}, {"constraints", {"FreezeSideways"}}}, "FreezeSideways"},
        {{{"type", "Rigidbody"}, {"constraints", 1}}, "freeze flags"},
        {{{"type", "BoxCollider"}, {"material", {{"grip", 1}}}}, "grip"},
        {{{"type", "BoxCollider"}, {"material", {{"bounciness", 2}}}}, "bounciness"},
        {{{"type", "BoxCollider"}, {"material", {{"frictionCombine", "Sum"}}}}, "frictionCombine"},
        {{{"type", "SphereCollider"}, {"radius", "big"}}, "number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component.dump());
        nlohmann::json doc = {{"objects", {{{"name", "Thing"}, {"components", {c.component}}}}}};
        std::string error;
        EXPECT_FALSE(GameObjectTemplate::FromJson(doc, "thing.json", &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace physicstest
