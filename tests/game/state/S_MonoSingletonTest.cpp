/*
 * Checks two singleton bases whose instance is set when a component is added to an object, not on
 * first access. A typed suite runs the shared rules for both: null at first, a later duplicate
 * destroyed with its whole object, and a new object accepted once the old one has gone. Two scene
 * tests then show the difference: one service ends with its scene, the other survives the load.
 * Static counters of the Initialize calls tell a takeover from a rejected copy.
 */
#include <gtest/gtest.h>

#include "game/state/O_MonoSingleton.h"
#include "game/state/S_MonoSingleton.h"
#include "game/state/SingletonTestScenes.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Scene.h"

// The cases S_MonoSingleton and O_MonoSingleton share run for both.
namespace singletontest {

struct Counts {
    int initialized = 0;
};

class SceneService : public game::S_MonoSingleton<SceneService> {
public:
    // Static, because the count has to outlive the instances it counts.
    static inline Counts counts;

protected:
    void Initialize() override { ++counts.initialized; }
};

class KeptService : public game::O_MonoSingleton<KeptService> {
public:
    static inline Counts counts;

protected:
    void Initialize() override { ++counts.initialized; }
};

/// Something else on the same object, to see it go with a discarded duplicate.
class Sidecar : public platform::Component {};

template <typename T>
class SelfRegisteringSingletonTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Scene files name their components by text, so both types are registered under the names
        // that the scene tests write.
        platform::ComponentRegistry::Get().Register<SceneService>("SceneService");
        platform::ComponentRegistry::Get().Register<KeptService>("KeptService");
        // The count would otherwise carry over from the test before, since it lives in the class
        // and not in the world.
        T::counts = {};
    }
    static T* Make(const char* name) { return platform::GameObject::Create(name)->AddComponent<T>(); }
};

using Types = ::testing::Types<SceneService, KeptService>;
TYPED_TEST_SUITE(SelfRegisteringSingletonTest, Types);

TYPED_TEST(SelfRegisteringSingletonTest, NothingBeforeAnObjectIsMade) {
    EXPECT_EQ(TypeParam::Instance(), nullptr);
    // Asking for the instance must not create an object, neither in a loaded scene nor in the one
    // kept across loads.
    EXPECT_TRUE(platform::World::Get().loadedScenes().empty());
    EXPECT_TRUE(platform::World::Get().dontDestroyScene()->objects().empty());
}

TYPED_TEST(SelfRegisteringSingletonTest, ALaterDuplicateRemovesItsWholeObject) {
    TypeParam* first = this->Make("First");
    EXPECT_EQ(TypeParam::Instance(), first);
    EXPECT_EQ(TypeParam::counts.initialized, 1);

    platform::GameObject* dupObject = platform::GameObject::Create("Dup");
    // Handles instead of raw pointers: a handle tests false once its object is destroyed, where a
    // pointer would dangle.
    platform::Handle<Sidecar> sidecar(dupObject->AddComponent<Sidecar>());
    platform::Handle<platform::GameObject> dup(dupObject);
    dupObject->AddComponent<TypeParam>();
    // The duplicate is turned away without being initialised. That holds at once, while the
    // removal of its object is checked after a frame has run.
    EXPECT_EQ(TypeParam::counts.initialized, 1);
    this->Frames(1);
    EXPECT_FALSE(dup);
    EXPECT_FALSE(sidecar);
    EXPECT_EQ(TypeParam::Instance(), first);
}

TYPED_TEST(SelfRegisteringSingletonTest, AnObjectMadeAfterTheInstanceWentTakesOver) {
    TypeParam* first = this->Make("First");
    platform::Destroy(first->gameObject());
    // The first object has to be gone before the second is made, or the second would count as a
    // duplicate.
    this->Frames(1);
    EXPECT_EQ(TypeParam::Instance(), nullptr);
    TypeParam* second = this->Make("Second");
    EXPECT_EQ(TypeParam::Instance(), second);
    EXPECT_EQ(TypeParam::counts.initialized, 2);
}

using S_MonoSingletonTest = SelfRegisteringSingletonTest<SceneService>;
using O_MonoSingletonTest = SelfRegisteringSingletonTest<KeptService>;

TEST_F(S_MonoSingletonTest, TheInstanceEndsWithItsSceneAndTheNextScenesObjectTakesOver) {
    TestScenes scenes({{"A", {{"Service A", "SceneService"}}}, {"B", {{"Service B", "SceneService"}}}});
    TestScenes::Load("A");
    ASSERT_TRUE(SceneService::Instance());
    EXPECT_EQ(SceneService::Instance()->gameObject()->name(), "Service A");
    // Service A goes with its scene, so the copy in B finds the place free and registers.
    // Initialize has then run twice, once for each scene.
    TestScenes::Load("B");
    Frames(1);
    ASSERT_TRUE(SceneService::Instance());
    EXPECT_EQ(SceneService::Instance()->gameObject()->name(), "Service B");
    EXPECT_EQ(SceneService::counts.initialized, 2);
}

TEST_F(O_MonoSingletonTest, TheInstanceStaysThroughASceneLoadAndTheNewScenesCopyRemovesItself) {
    TestScenes scenes({{"A", {{"Service A", "KeptService"}}}, {"B", {{"Service B", "KeptService"}}}});
    TestScenes::Load("A");
    KeptService* kept = KeptService::Instance();
    ASSERT_TRUE(kept);
    // The object has left scene A for the scene that is kept across loads, which is why loading B
    // does not destroy it.
    EXPECT_EQ(kept->gameObject()->scene(), platform::World::Get().dontDestroyScene());
    TestScenes::Load("B");
    Frames(1);
    // The survivor is the very same object. The copy from B was rejected before Initialize, so the
    // count stays at 1.
    EXPECT_EQ(KeptService::Instance(), kept);
    EXPECT_EQ(platform::GameObject::Find("Service B"), nullptr);
    EXPECT_EQ(KeptService::counts.initialized, 1);
}

}  // namespace singletontest
