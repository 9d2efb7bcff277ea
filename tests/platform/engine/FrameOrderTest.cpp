// The frame as World::Step's table writes it: a recording system in every
// slot and a recording component, one frame of exactly one fixed step.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SystemList.h"

using namespace platform;
using enginetest::EngineTest;

namespace {

// One list for systems, components, routines and lambdas, because order between them can be
// checked only if they write to the same place.
std::vector<std::string> log;

class SlotRecorder : public EngineSystem {
public:
    explicit SlotRecorder(SystemSlot slot) : name_(SystemSlotName(slot)) {}
    void OnFrameBegin() override { log.push_back(name_ + ":begin"); }
    void OnUpdate() override { log.push_back(name_ + ":update"); }
    void OnFixedStep(float) override { log.push_back(name_ + ":fixed"); }
    void OnLateUpdate() override { log.push_back(name_ + ":late"); }
    void OnFrameEnd() override { log.push_back(name_ + ":end"); }

private:
    std::string name_;
};

class Recorded : public Component {
public:
    void Start() override { log.push_back("Start"); }
    // One-shot: Update swaps it back to false as it queues the action, so later frames do not
    // queue it again.
    bool queueAtEndOfFrame = false;
    void Update() override {
        log.push_back("Update");
        // Queued during the frame: an end-of-frame action, as a scene switch is.
        if (std::exchange(queueAtEndOfFrame, false)) World::Get().AtEndOfFrame([] { log.push_back("end-of-frame action"); });
    }
    void FixedUpdate() override { log.push_back("FixedUpdate"); }
    void LateUpdate() override { log.push_back("LateUpdate"); }
    // Adds the object's name, since two objects carry this component and the test must see which
    // one went.
    void OnDestroy() override { log.push_back("OnDestroy " + gameObject()->name()); }
    void Invoked() { log.push_back("invoke"); }
    // wait and note are taken by value, so they live in the coroutine frame; references to the
    // caller's temporaries would dangle after the first suspension.
    Routine After(RoutineWaitAwaiter wait, std::string note) {
        co_await wait;
        log.push_back(note);
    }
};

/// Every slot's name with `hook`, in slot order: one line of the table.
std::vector<std::string> Slots(const std::string& hook) {
    std::vector<std::string> out;
    // The cast relies on slot values running from 0 to kSystemSlotCount - 1 without gaps.
    for (std::size_t i = 0; i < kSystemSlotCount; ++i) out.push_back(std::string(SystemSlotName(SystemSlot(i))) + ":" + hook);
    return out;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class FrameOrderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Invoke looks a method up by name, so Invoked has to be registered before the test asks
        // for it.
        ComponentRegistry::Get().Register<Recorded>("FrameOrderRecorded").Method("Invoked", &Recorded::Invoked);
        SystemList list;
        for (std::size_t i = 0; i < kSystemSlotCount; ++i)
            list.Set(SystemSlot(i), std::make_unique<SlotRecorder>(SystemSlot(i)));
        World::Get().Install(std::move(list));
        log.clear();
    }
};

TEST_F(FrameOrderTest, OneFrameRunsThePhasesAndSlotsInTheTablesOrder) {
    GameObject* go = GameObject::Create("host");
    auto* c = go->AddComponent<Recorded>();
    GameObject* doomed = GameObject::Create("doomed");
    doomed->AddComponent<Recorded>();
    c->StartCoroutine(c->After(NextFrame(), "routine (next frame)"));
    c->StartCoroutine(c->After(WaitForFixedUpdate(), "routine (fixed step)"));
    c->StartCoroutine(c->After(WaitForEndOfFrame(), "routine (end of frame)"));
    // A delay of 0 does not mean at once: the call is expected later in the frame, after the
    // update slots.
    c->Invoke("Invoked", 0);
    // The delay runs out within this one frame, yet doomed still gets its Start, Update,
    // FixedUpdate and LateUpdate before it goes at the end.
    World::Get().Destroy(doomed, 0.001f);
    c->queueAtEndOfFrame = true;
    log.clear();

    World::Get().Step(Time::fixedDeltaTime());

    // Names come in pairs because host and doomed both carry Recorded: both Starts precede both
    // Updates. In the update, fixed and late phases the components run before the slots, and the
    // routines after them.
    const std::vector<std::string> frame = Join({
        Slots("begin"),
        {"Start", "Start", "Update", "Update"},
        Slots("update"),
        {"routine (next frame)", "invoke"},
        {"FixedUpdate", "FixedUpdate"},
        Slots("fixed"),
        {"routine (fixed step)"},
        {"LateUpdate", "LateUpdate"},
        Slots("late"),
        {"routine (end of frame)", "OnDestroy doomed", "end-of-frame action"},
        Slots("end"),
    });
    EXPECT_EQ(log, frame);
}

TEST_F(FrameOrderTest, SlotNamesFollowTheirOrder) {
    // The hook text does not matter here; a slot added, renamed or moved must be changed in this
    // list too.
    const std::vector<std::string> names = Slots("x");
    EXPECT_EQ(names, (std::vector<std::string>{"pointer:x", "assets:x", "services:x", "main-thread dispatch:x", "animation:x",
                                               "tweens:x", "physics:x", "scenes:x", "save:x", "draw:x"}));
}

TEST_F(FrameOrderTest, TheDispatchSlotRunsOncePerFrameBeforeAnyUpdate) {
    // Replaces the fixture's recorders, so the slots left unset log nothing.
    SystemList list;
    list.Set(SystemSlot::Dispatch, std::make_unique<FrameCallback>([] { log.push_back("dispatch"); }));
    World::Get().Install(std::move(list));
    GameObject::Create("host")->AddComponent<Recorded>();
    log.clear();
    World::Get().Step(Time::fixedDeltaTime());
    World::Get().Step(Time::fixedDeltaTime());
    EXPECT_EQ(log, (std::vector<std::string>{"dispatch", "Start", "Update", "FixedUpdate", "LateUpdate",  //
                                             "dispatch", "Update", "FixedUpdate", "LateUpdate"}));
}

}  // namespace
