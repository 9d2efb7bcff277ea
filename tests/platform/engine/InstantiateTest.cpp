/*
 * Checks that Instantiate makes an independent copy of an object tree, of the object behind a
 * component, or of a template built from JSON. SetUp builds root, arm and hand with Probe
 * components whose references lead both into and out of that tree. The tests copy the tree and
 * compare settings, references and what the copy's Awake saw with the original. Probe is
 * registered first, because the template's JSON names it as a string and its fields are reached
 * through the registry.
 */
#include "EngineFixture.h"
#include "Probe.h"
#include "platform/engine/GameObjectTemplate.h"
#include "platform/engine/SceneData.h"

using namespace platform;
using enginetest::EngineTest;
using enginetest::Probe;

namespace {

class InstantiateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Probe::Register();
        outside = GameObject::Create("outside");
        outsideProbe = outside->AddComponent<Probe>();

        // root (Probe) -> arm (Probe, inactive) -> hand
        root = GameObject::Create("root");
        root->set_tag("Player");
        root->set_layer(3);
        root->transform()->set_localPosition({1, 2, 3});
        arm = GameObject::Create("arm");
        // Parented with false, so the arm's local pose counts from root: local (0, 1, 0) under
        // root's (1, 2, 3) puts the arm at (1, 3, 3) in the world.
        arm->transform()->SetParent(root->transform(), false);
        arm->transform()->set_localPosition({0, 1, 0});
        hand = GameObject::Create("hand");
        hand->transform()->SetParent(arm->transform(), false);
        rootProbe = root->AddComponent<Probe>();
        armProbe = arm->AddComponent<Probe>();
        // Comes after AddComponent, so the arm's original probe has already had its Awake and its
        // counter stands at 1. A copy that took the counter over could not show 0.
        arm->SetActive(false);
        // Sets the component's own flag, which is separate from the object's inactive state; the
        // copy must keep both.
        armProbe->set_enabled(false);

        rootProbe->count = 7;
        rootProbe->label = "seven";
        rootProbe->steps = {1, 2};
        rootProbe->target = hand;                 // inside the tree
        rootProbe->anchor = arm->transform();     // inside, a Transform
        rootProbe->buddy = armProbe;              // inside, by handle
        armProbe->target = outside;               // outside the tree
        armProbe->buddy = outsideProbe;           // outside, by handle
        armProbe->anchor = root->transform();     // the copied root itself
    }
    GameObject *outside = nullptr, *root = nullptr, *arm = nullptr, *hand = nullptr;
    Probe *outsideProbe = nullptr, *rootProbe = nullptr, *armProbe = nullptr;
};

TEST_F(InstantiateTest, CopiesTheTreeWithSettingsAndFlags) {
    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "root(Clone)");
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->layer(), 3);
    EXPECT_TRUE(enginetest::Near(copy->transform()->position(), Vector3(1, 2, 3)));
    Transform* copyArm = copy->transform()->Find("arm");
    ASSERT_NE(copyArm, nullptr);
    ASSERT_NE(copyArm->Find("hand"), nullptr);
    // Find reaches the arm although it is inactive, and the copy has kept that state.
    EXPECT_FALSE(copyArm->gameObject()->activeSelf());
    EXPECT_TRUE(enginetest::Near(copyArm->localPosition(), Vector3(0, 1, 0)));

    auto* p = copy->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p, rootProbe);
    EXPECT_EQ(p->count, 7);
    EXPECT_EQ(p->label, "seven");
    EXPECT_EQ(p->steps, (std::vector<int>{1, 2}));
    // The counter is not a registered field, so the copy starts from 0 and its own Awake makes it
    // 1. Carried over from the original it would be 2.
    EXPECT_EQ(p->awakes, 1);
    auto* ap = copyArm->gameObject()->GetComponent<Probe>();
    ASSERT_NE(ap, nullptr);
    EXPECT_FALSE(ap->enabled());
    EXPECT_EQ(ap->awakes, 0) << "an inactive copy is not awoken";
}

TEST_F(InstantiateTest, ReferencesIntoTheCopiedTreePointAtTheCopies) {
    GameObject* copy = Instantiate(root);
    auto* p = copy->GetComponent<Probe>();
    GameObject* copyArm = copy->transform()->Find("arm")->gameObject();
    GameObject* copyHand = copy->transform()->Find("arm/hand")->gameObject();
    auto* ap = copyArm->GetComponent<Probe>();

    // The hand has no component of its own, so this checks that plain objects deep in the tree are
    // mapped to their copies too.
    EXPECT_EQ(p->target, copyHand);
    EXPECT_EQ(p->anchor, copyArm->transform());
    EXPECT_EQ(p->buddy.get(), ap);
    // The reference runs upwards, from a child's component to the root being copied, so mapping
    // cannot depend on the target lying below the component that refers to it.
    EXPECT_EQ(ap->anchor, copy->transform());
    // References out of the tree stay where they were.
    EXPECT_EQ(ap->target, outside);
    EXPECT_EQ(ap->buddy.get(), outsideProbe);
    // The original is untouched.
    EXPECT_EQ(rootProbe->target, hand);
    EXPECT_EQ(rootProbe->buddy.get(), armProbe);
}

TEST_F(InstantiateTest, AwakeSeesTheFinalParentAndPose) {
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->set_position({10, 0, 0});

    // The given position replaces root's own (1, 2, 3), and Awake must already see it; moving the
    // copy after Awake would leave the old position in positionAtAwake.
    auto* atPose = Instantiate(root, Vector3(5, 5, 5), Quaternion::identity())->GetComponent<Probe>();
    EXPECT_TRUE(enginetest::Near(atPose->positionAtAwake, Vector3(5, 5, 5)));

    // With false the copy keeps its local position, so under the holder at (10, 0, 0) it stands at
    // (10 + 1, 2, 3).
    auto* local = Instantiate(root, holder->transform(), false)->GetComponent<Probe>();
    EXPECT_EQ(local->parentAtAwake, "holder");
    EXPECT_TRUE(enginetest::Near(local->positionAtAwake, Vector3(11, 2, 3)));

    // With true the world position is kept, and the local one is worked out from it: 1 - 10 gives
    // -9 on x.
    auto* world = Instantiate(root, holder->transform(), true)->GetComponent<Probe>();
    EXPECT_EQ(world->parentAtAwake, "holder");
    EXPECT_TRUE(enginetest::Near(world->positionAtAwake, Vector3(1, 2, 3)));
    EXPECT_TRUE(enginetest::Near(world->transform()->localPosition(), Vector3(-9, 2, 3)));

    // A root copy of a child object stands where the child stood.
    arm->SetActive(true);
    auto* fromChild = Instantiate(arm)->GetComponent<Probe>();
    EXPECT_EQ(fromChild->transform()->parent(), nullptr);
    EXPECT_TRUE(enginetest::Near(fromChild->transform()->position(), Vector3(1, 3, 3)));
}

TEST_F(InstantiateTest, ComponentFormReturnsTheCopysMatchingComponent) {
    arm->SetActive(true);
    Probe* copy = Instantiate(armProbe);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, armProbe);
    EXPECT_EQ(copy->gameObject()->name(), "arm(Clone)");
    // The casts pick the overload, as a bare nullptr would not tell the two pointer types apart.
    // Null in gives null out for both.
    EXPECT_EQ(Instantiate(static_cast<const GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(Instantiate(static_cast<const GameObjectTemplate*>(nullptr)), nullptr);
}

TEST_F(InstantiateTest, TemplateObjectsGetNoCallsAndTheirCopiesLive) {
    std::string error;
    auto tpl = GameObjectTemplate::FromJson(nlohmann::json::parse(R"({"objects": [
        {"name": "Coin", "id": "coin", "components": [{"type": "Probe", "count": 3, "target": {"ref": "shine"}}],
         "children": [{"name": "Shine", "id": "shine"}]}]})"),
                                            "Coin.json", &error);
    ASSERT_TRUE(tpl) << error;
    auto* original = tpl->root()->GetComponent<Probe>();
    // Two copies of one template show that each gets its own Shine, and not one shared between
    // them or the template's.
    GameObject* a = Instantiate(tpl.get());
    GameObject* b = Instantiate(tpl.get());
    // Gives the engine frames in which it could call the template's probe by mistake; its awakes
    // must still be 0.
    Frames(2);
    EXPECT_EQ(original->awakes, 0);
    // A copy of a template takes the plain name, without the "(Clone)" that copies of live objects
    // get.
    EXPECT_EQ(a->name(), "Coin");
    auto* pa = a->GetComponent<Probe>();
    auto* pb = b->GetComponent<Probe>();
    EXPECT_EQ(pa->awakes, 1);
    EXPECT_EQ(pa->count, 3);
    EXPECT_EQ(pa->target, a->transform()->Find("Shine")->gameObject());
    EXPECT_EQ(pb->target, b->transform()->Find("Shine")->gameObject());
    tpl.reset();  // the copies outlive their template
    Frames(1);
    EXPECT_EQ(pa->target->name(), "Shine");
}

}  // namespace
