/*
 * Checks that a Handle follows the life of its object: it reaches it until the object is gone,
 * then reads null and compares equal to an empty handle. The main test runs a table of ways to
 * destroy an object or component, in a frame or between frames, against handles to a parent, its
 * child and the child's probe.
 */
#include "EngineFixture.h"
#include "Probe.h"

using namespace platform;
using enginetest::EngineTest;
using enginetest::Probe;

namespace {

class HandleTest : public EngineTest {};

TEST_F(HandleTest, EmptyHandlesReadNull) {
    Handle<GameObject> none;
    Handle<Probe> null(nullptr);
    EXPECT_FALSE(none);
    EXPECT_EQ(null.get(), nullptr);
    EXPECT_TRUE(none == nullptr);
    Handle<GameObject> h(GameObject::Create("a"));
    h.Reset();
    EXPECT_FALSE(h);
}

// Each way an object or component goes; its handles (and handles to what it
// carries) read null from then on, and until then still reach it.
TEST_F(HandleTest, HandlesReadNullOnceTheirObjectIsGone) {
    struct Way {
        const char* name;
        bool deferred;  // Destroy during a frame waits for its end
        std::function<void(GameObject& parent, Probe& probe)> end;
        bool objectGone, probeGone;
    };
    // Destroying the parent takes the child and its probe along, while destroying the probe leaves
    // both objects, hence objectGone false in that row.
    const std::vector<Way> ways = {
        {"Destroy object in a frame", true, [](GameObject& p, Probe&) { Destroy(&p); }, true, true},
        {"Destroy component in a frame", true, [](GameObject&, Probe& c) { Destroy(&c); }, false, true},
        {"DestroyImmediate object", false, [](GameObject& p, Probe&) { DestroyImmediate(&p); }, true, true},
        {"Destroy between frames", false, [](GameObject& p, Probe&) { Destroy(&p); }, true, true},
        {"delayed Destroy", false, [](GameObject& p, Probe&) { Destroy(&p, 0.1f); }, true, true},
    };
    struct Actor : Component {
        std::function<void()> act;
        void Update() override {
            // exchange empties act before the call, so it runs once, and the function being called
            // lives on as a temporary.
            if (act) std::exchange(act, nullptr)();
        }
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        World::Get().Reset();
        GameObject* parent = GameObject::Create("parent");
        GameObject* child = GameObject::Create("child");
        child->transform()->SetParent(parent->transform());
        Probe* probe = child->AddComponent<Probe>();
        Handle<GameObject> parentH(parent), childH(child);
        Handle<Probe> probeH(probe);
        Handle<Component> asComponent(probeH);

        if (w.deferred) {
            bool stillThere = false;
            parent->AddComponent<Actor>()->act = [&] {
                w.end(*parent, *probe);
                // Read in the same Update right after the destroy call, before the frame's end can
                // clear the handles.
                stillThere = parentH && probeH;
            };
            Frames(1);
            EXPECT_TRUE(stillThere) << "a destroyed object lives to the end of the frame";
        } else {
            w.end(*parent, *probe);
            // 30 frames of 1/60 s make half a second, well past the 0.1 s delay.
            Frames(30);
        }
        EXPECT_EQ(!parentH, w.objectGone);
        EXPECT_EQ(!childH, w.objectGone);
        EXPECT_EQ(!probeH, w.probeGone);
        EXPECT_EQ(!asComponent, w.probeGone);
        // Called by name because writing probeH-> alone would go on to use a member.
        EXPECT_EQ(probeH.operator->() == nullptr, w.probeGone);
    }
}

TEST_F(HandleTest, HandlesCompareByTheObjectTheyReach) {
    GameObject* a = GameObject::Create("a");
    Handle<GameObject> h1(a), h2(a), other(GameObject::Create("b"));
    EXPECT_TRUE(h1 == h2);
    EXPECT_FALSE(h1 == other);
    EXPECT_TRUE(h1 == a);
    DestroyImmediate(a);
    EXPECT_TRUE(h1 == nullptr);
    EXPECT_TRUE(h1 == Handle<GameObject>());
}

}  // namespace
