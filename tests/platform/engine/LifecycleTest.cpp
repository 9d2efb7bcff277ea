/*
 * Runs small scenes and compares the exact sequence of lifecycle calls with an expected list. Each
 * scenario acts on the engine and steps frames itself, while its Recorder components append
 * "label:Call" entries to the log that Recorder::log points to. Actor adds hooks, so that a
 * scenario can change the scene from inside a call. The test is run once per index into the table
 * returned by Scenarios().
 */
#include <functional>

#include "EngineFixture.h"

using namespace platform;
using enginetest::EngineTest;
using enginetest::Recorder;

namespace {

using Log = std::vector<std::string>;

// One row of the table. The entry "--" in a list is not an engine call: the scenario pushes it to
// part what came before an action from what came after.
struct Scenario {
    const char* name;
    std::function<void(EngineTest&)> run;  // acts, stepping frames as it likes
    Log expected;
};

class Lifecycle : public EngineTest, public ::testing::WithParamInterface<int> {};

/// Does something in its Awake / Start / Update, chosen by the scenario.
class Actor : public Recorder {
public:
    std::function<void(Actor&)> onAwake, onStart, onUpdate;
    void Awake() override {
        // Recorded before the hook runs, so calls set off by the hook come later in the log. In
        // the scenario that creates b, this puts "a:Update" ahead of b's Awake. Start and Update
        // keep the same order.
        Recorder::Awake();
        if (onAwake) onAwake(*this);
    }
    void Start() override {
        Recorder::Start();
        if (onStart) onStart(*this);
    }
    void Update() override {
        Recorder::Update();
        if (onUpdate) onUpdate(*this);
    }
};

// One frame at 60 fps has no fixed step at first (0.0167 < 0.02); two frames have one.
std::vector<Scenario> Scenarios() {
    return {
        {"create then two frames",
         [](EngineTest& t) {
             // The label is given after AddComponent has returned, and by then Awake and OnEnable
             // have run.
             GameObject::Create("a")->AddComponent<Recorder>()->label = "a";
             t.Frames(2);
         },
         // Awake/OnEnable at AddComponent (label set after), so those carry the default label.
         {"r:Awake", "r:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:Update", "a:FixedUpdate", "a:LateUpdate"}},
        {"disable in Awake skips OnEnable and Start until enabled",
         [](EngineTest& t) {
             GameObject* go = GameObject::Create("a");
             // The object starts inactive so that the hook can be set before Awake runs; on an
             // active object AddComponent would call Awake first.
             go->SetActive(false);
             auto* a = go->AddComponent<Actor>();
             a->onAwake = [](Actor& self) { self.set_enabled(false); };
             go->SetActive(true);
             t.Frames(1);
             Recorder::log->push_back("--");
             // Enabling calls OnEnable at once, and Start follows in the next frame. That is the
             // second frame, so it also holds the first fixed step.
             a->set_enabled(true);
             t.Frames(1);
         },
         {"r:Awake", "--", "r:OnEnable", "r:Start", "r:Update", "r:FixedUpdate", "r:LateUpdate"}},
        {"inactive object gets no calls until activated",
         [](EngineTest& t) {
             GameObject* go = GameObject::Create("a");
             go->SetActive(false);
             go->AddComponent<Recorder>();
             t.Frames(1);
             Recorder::log->push_back("--");
             go->SetActive(true);
             t.Frames(1);
         },
         {"--", "r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:FixedUpdate", "r:LateUpdate"}},
        {"destroy in Start: no Update, OnDisable and OnDestroy at frame end",
         [](EngineTest& t) {
             auto* a = GameObject::Create("a")->AddComponent<Actor>();
             // Destroy during a frame is put off to its end, so the expected list still holds this
             // frame's Update and LateUpdate before OnDisable and OnDestroy. The second frame adds
             // nothing.
             a->onStart = [](Actor& self) { Destroy(self.gameObject()); };
             t.Frames(2);
         },
         {"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}},
        // b gets no LateUpdate before its Start either.
        {"object created during Update starts next frame",
         [](EngineTest& t) {
             auto* a = GameObject::Create("a")->AddComponent<Actor>();
             a->label = "a";
             a->onUpdate = [](Actor& self) {
                 // Limits the creation to the first frame; otherwise the second Update would
                 // create another b.
                 if (Time::frameCount() == 1) {
                     auto* b = GameObject::Create("b")->AddComponent<Recorder>();
                     b->label = "b";
                 }
                 (void)self;
             };
             t.Frames(2);
         },
         {"r:Awake", "r:OnEnable", "a:Start", "a:Update", "r:Awake", "r:OnEnable", "a:LateUpdate", "b:Start", "a:Update", "b:Update", "a:FixedUpdate", "b:FixedUpdate", "a:LateUpdate", "b:LateUpdate"}},
        {"component disabled mid-frame gets no later calls that frame",
         [](EngineTest& t) {
             auto* a = GameObject::Create("a")->AddComponent<Actor>();
             a->label = "a";
             auto* b = GameObject::Create("b")->AddComponent<Recorder>();
             b->label = "b";
             // a was created first and updates first, so b is disabled before its own Update and
             // gets neither that nor LateUpdate.
             a->onUpdate = [b](Actor&) { b->set_enabled(false); };
             t.Frames(1);
         },
         {"r:Awake", "r:OnEnable", "r:Awake", "r:OnEnable", "a:Start", "b:Start", "a:Update", "b:OnDisable", "a:LateUpdate"}},
        {"deactivating a parent disables the subtree",
         [](EngineTest& t) {
             GameObject* p = GameObject::Create("p");
             GameObject* c = GameObject::Create("c");
             c->transform()->SetParent(p->transform());
             c->AddComponent<Recorder>()->label = "c";
             t.Frames(1);
             p->SetActive(false);
             // Only the parent's own flag was changed: the child keeps activeSelf but is no longer
             // active in the hierarchy.
             EXPECT_FALSE(c->activeInHierarchy());
             EXPECT_TRUE(c->activeSelf());
             t.Frames(1);
             // Reactivation brings OnEnable alone, as Awake and Start run once in a component's
             // life.
             p->SetActive(true);
         },
         {"r:Awake", "r:OnEnable", "c:Start", "c:Update", "c:LateUpdate", "c:OnDisable", "c:OnEnable"}},
    };
}

TEST_P(Lifecycle, CallsComeInTheDocumentedOrder) {
    Scenario s = Scenarios()[GetParam()];
    SCOPED_TRACE(s.name);
    Log log;
    // Has to be set before the scenario runs, because scenarios also push to the log directly.
    Recorder::log = &log;
    s.run(*this);
    // The log is a local of this test, so the static pointer is cleared before it can outlive the
    // vector.
    Recorder::log = nullptr;
    EXPECT_EQ(log, s.expected);
}

// Parameters are indices taken from the table's size, so a new scenario is picked up without a
// change here.
INSTANTIATE_TEST_SUITE_P(Scenarios, Lifecycle, ::testing::Range(0, static_cast<int>(Scenarios().size())));

}  // namespace
