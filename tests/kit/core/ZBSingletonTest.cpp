#include <gtest/gtest.h>

#include <string>

#include "kit/core/ZBSingleton.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Scene.h"

using namespace platform;

namespace kit {

// Outside an anonymous namespace: the host object's name comes from the type's name.
/// Counts its creations and reads Instance() from inside its own creation.
class Probe : public ZBSingleton<Probe> {
public:
    static inline int created = 0;
    static inline Probe* seenFromCreate = nullptr;
    void OnInstanceCreate() override {
        ++created;
        seenFromCreate = Instance();
    }
};

class Placed : public ZBSingleton<Placed> {};

namespace inner {
class Nested : public ZBSingleton<Nested> {};
}  // namespace inner

namespace {

class ZBSingletonTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Probe::created = 0;
        Probe::seenFromCreate = nullptr;
    }
};

TEST_F(ZBSingletonTest, FirstAccessMakesOneHiddenSurvivorNamedAfterTheType) {
    Probe* p = Probe::Instance();
    ASSERT_NE(p, nullptr);
    GameObject* host = p->gameObject();
    EXPECT_EQ(host->name(), "Probe");
    EXPECT_EQ(host->hideFlags(), GameObject::kHideInHierarchy);
    EXPECT_EQ(host->scene(), World::Get().dontDestroyScene());
    EXPECT_EQ(Probe::created, 1);
    // From inside its own creation the scene search found the one being made.
    EXPECT_EQ(Probe::seenFromCreate, p);
    EXPECT_EQ(GameObject::FindObjectsOfType<Probe>().size(), 1u);

    // A new scene replaces the old one; the instance stays.
    World::Get().CreateScene("Next", "", 1, false);
    Frames(1);
    EXPECT_EQ(Probe::Instance(), p);
    EXPECT_EQ(Probe::created, 1);
    EXPECT_EQ(inner::Nested::TypeName(), "inner.Nested");
}

TEST_F(ZBSingletonTest, ComponentAlreadyInTheSceneIsTakenAndNothingIsMade) {
    GameObject* go = GameObject::Create("Kit");
    Placed* placed = go->AddComponent<Placed>();
    const auto before = World::Get().activeScene()->objects().size();
    EXPECT_EQ(Placed::Instance(), placed);
    EXPECT_EQ(World::Get().activeScene()->objects().size(), before);
    EXPECT_EQ(go->hideFlags(), 0);
    EXPECT_EQ(go->scene(), World::Get().activeScene());  // keeps its scene's lifetime

    // Its scene goes: the next access makes a kept one instead of handing out a dead pointer.
    World::Get().CreateScene("Next", "", 1, false);
    Frames(1);
    Placed* again = Placed::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->gameObject()->name(), "Kit");
    EXPECT_EQ(again->gameObject()->scene(), World::Get().dontDestroyScene());
}

TEST_F(ZBSingletonTest, CreationHookRunsOnceForAComponentPlacedByAScene) {
    GameObject* go = GameObject::Create("Kit");
    go->AddComponent<Probe>();
    EXPECT_EQ(Probe::created, 1);
    Frames(2);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Probe::created, 1);
}

}  // namespace
}  // namespace kit
