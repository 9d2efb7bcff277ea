/*
 * Drives D_MonoSingleton through two small subclasses, one that counts its set-ups and disposals
 * and one that asks for its own instance while being set up. The tests read Instance, then look at
 * the kept scene, the counters or the log. The counters are static, so they outlive the components
 * they count, and SetUp puts them back to zero before each test.
 */
#include <gtest/gtest.h>

#include "game/state/D_MonoSingleton.h"
#include "game/state/SingletonTestScenes.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Scene.h"

namespace singletontest {

class Loader : public game::D_MonoSingleton<Loader> {
public:
    static inline int initialized = 0;
    static inline int disposed = 0;

protected:
    void Initialize() override { ++initialized; }
    void Dispose() override { ++disposed; }
};

/// Breaks the rule: reads its own Instance while being set up.
class Eager : public game::D_MonoSingleton<Eager> {
public:
    static inline bool ran = false;
    static inline Eager* seen = nullptr;

protected:
    void Initialize() override {
        ran = true;
        seen = Instance();
    }
};

class D_MonoSingletonTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Lets a scene description name this component as "Loader", which the scene-load test uses
        // to place one by hand.
        platform::ComponentRegistry::Get().Register<Loader>("Loader");
        Loader::initialized = Loader::disposed = 0;
    }
    // Counts the objects in the kept scene, so a second host would show as 2.
    static std::size_t Kept() { return platform::World::Get().dontDestroyScene()->objects().size(); }
};

TEST_F(D_MonoSingletonTest, FirstReadMakesOneKeptHostAtTheOriginAndLaterReadsReuseIt) {
    Loader* a = Loader::Instance();
    ASSERT_TRUE(a);
    EXPECT_EQ(Loader::initialized, 1);  // ran inside the add, before Instance returned
    platform::GameObject* host = a->gameObject();
    EXPECT_EQ(host->name(), std::string(Loader::kHostPrefix) + "singletontest::Loader");
    EXPECT_EQ(host->scene(), platform::World::Get().dontDestroyScene());
    EXPECT_EQ(Kept(), 1u);
    auto* tf = host->transform();
    EXPECT_EQ(tf->localPosition(), platform::Vector3(0, 0, 0));
    EXPECT_EQ(tf->localScale(), platform::Vector3(1, 1, 1));
    EXPECT_NEAR(platform::Quaternion::Angle(tf->localRotation(), platform::Quaternion::identity()), 0.0f, 1e-4f);

    Frames(2);
    EXPECT_EQ(Loader::Instance(), a);
    EXPECT_EQ(Kept(), 1u);
    EXPECT_EQ(Loader::initialized, 1);
}

TEST_F(D_MonoSingletonTest, SurvivesSceneLoadsAndNeverTakesASceneObject) {
    TestScenes scenes({{"A", {{"Placed", "Loader"}}}, {"B", {}}});
    TestScenes::Load("A");
    EXPECT_EQ(Loader::initialized, 1);  // the scene's object set itself up
    Loader* own = Loader::Instance();
    EXPECT_NE(own->gameObject()->name(), "Placed");
    // One for the placed object and one for the host that Instance made: the read did not adopt
    // the placed component.
    EXPECT_EQ(Loader::initialized, 2);

    TestScenes::Load("B");
    Frames(1);
    EXPECT_EQ(Loader::Instance(), own);
    EXPECT_EQ(Loader::disposed, 1);  // the scene's object went with its scene
    EXPECT_EQ(Loader::initialized, 2);
}

TEST_F(D_MonoSingletonTest, DestroyingTheHostDisposesItAndTheNextReadMakesANewOne) {
    Loader* first = Loader::Instance();
    // A handle can be tested after the object is gone, while first would be a dangling pointer by
    // then.
    platform::Handle<Loader> watch(first);
    platform::Destroy(first->gameObject());
    Frames(1);
    EXPECT_FALSE(watch);
    EXPECT_EQ(Loader::disposed, 1);
    Loader* second = Loader::Instance();
    ASSERT_TRUE(second);
    EXPECT_EQ(Loader::initialized, 2);
    EXPECT_EQ(Kept(), 1u);
}

TEST_F(D_MonoSingletonTest, ReadingInstanceFromInitializeGivesNoneInsteadOfEndlessHosts) {
    platform::LogCapture log;
    Eager* e = Eager::Instance();
    ASSERT_TRUE(e);
    EXPECT_TRUE(Eager::ran);
    // seen also starts out null, so this says something only together with ran being true above.
    EXPECT_EQ(Eager::seen, nullptr);
    EXPECT_TRUE(log.Contains("read its own Instance"));
    EXPECT_EQ(Kept(), 1u);
    EXPECT_EQ(Eager::Instance(), e);
}

}  // namespace singletontest
