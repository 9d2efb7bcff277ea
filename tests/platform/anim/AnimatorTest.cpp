/*
 * Runs real Animator components on a small object tree, frame by frame, and checks states,
 * transforms, events and log output. A test builds a controller from JSON through Make, lets time
 * pass with Frames or Wait, and then reads the result from the Animator or from the objects its
 * clips move. Parameters set between frames take effect when a later frame evaluates the
 * transitions, so the tests advance at least one frame before expecting a new state.
 */
#include <functional>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneData.h"

using namespace platform;
using nlohmann::json;

namespace {

/// Receives clip events by registered method name.
class EventSink : public Component {
public:
    int steps = 0;
    // Optional hook that lets a test act from inside the event call, for example to destroy the
    // object while the event is being delivered.
    std::function<void(EventSink&)> onStep;
    void Step() {
        ++steps;
        if (onStep) onStep(*this);
    }
};

// Gives each test a "Hero" with a child "Body". The Animator goes on Hero, so a curve path such as
// "Body" names the child as seen from there. EventSink must be registered with its method name,
// because clip events find Step by the string "Step".
class AnimatorTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterAnimComponents();
        ComponentRegistry::Get().Register<EventSink>("EventSink").Method("Step", &EventSink::Step);
        hero = GameObject::Create("Hero");
        body = GameObject::Create("Body");
        body->transform()->SetParent(hero->transform(), false);
    }

    // Puts a new Animator on Hero with the parsed controller. A parse error is recorded but does
    // not stop the test, as EXPECT_TRUE carries on. Calling it twice in a test would leave two
    // animators on Hero unless the first is destroyed.
    Animator* Make(const char* controllerJson) {
        std::string error;
        auto c = AnimatorController::FromJson(json::parse(controllerJson), &error);
        EXPECT_TRUE(c) << error;
        Animator* a = hero->AddComponent<Animator>();
        a->SetController(c);
        return a;
    }
    // Turns seconds into frames at 60 per second, adding a half so that the cast rounds instead of
    // cutting: 0.25 s gives 15.5 and so 15 frames, 0.3 s gives 18.
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    GameObject* hero = nullptr;
    GameObject* body = nullptr;
};

TEST_F(AnimatorTest, TransitionsFollowEachKindOfParameter) {
    struct Case {
        const char* param;  // declaration
        const char* condition;
        // Changes that must leave the condition unmet and then meet it, applied in this order to
        // the same animator.
        std::function<void(Animator&)> miss, hit;
    };
    // The misses sit on the threshold where they can: Greater 2 must refuse 2 and accept 3, and
    // Less -0.5 must refuse -0.5 and accept -0.6, so both comparisons are strict.
    const Case cases[] = {
        {R"({"name": "P", "type": "bool"})", R"({"parameter": "P", "mode": "If"})",
         [](Animator&) {}, [](Animator& a) { a.SetBool("P", true); }},
        {R"({"name": "P", "type": "bool", "default": true})", R"({"parameter": "P", "mode": "IfNot"})",
         [](Animator& a) { a.SetBool("P", true); }, [](Animator& a) { a.SetBool("P", false); }},
        {R"({"name": "P", "type": "int"})", R"({"parameter": "P", "mode": "Greater", "threshold": 2})",
         [](Animator& a) { a.SetInteger("P", 2); }, [](Animator& a) { a.SetInteger("P", 3); }},
        {R"({"name": "P", "type": "int", "default": 5})", R"({"parameter": "P", "mode": "Less", "threshold": 2})",
         [](Animator& a) { a.SetInteger("P", 2); }, [](Animator& a) { a.SetInteger("P", 1); }},
        {R"({"name": "P", "type": "int"})", R"({"parameter": "P", "mode": "Equals", "threshold": 4})",
         [](Animator& a) { a.SetInteger("P", 3); }, [](Animator& a) { a.SetInteger("P", 4); }},
        {R"({"name": "P", "type": "int"})", R"({"parameter": "P", "mode": "NotEqual", "threshold": 0})",
         [](Animator& a) { a.SetInteger("P", 0); }, [](Animator& a) { a.SetInteger("P", -1); }},
        {R"({"name": "P", "type": "float"})", R"({"parameter": "P", "mode": "Greater", "threshold": 0.5})",
         [](Animator& a) { a.SetFloat("P", 0.5f); }, [](Animator& a) { a.SetFloat("P", 0.51f); }},
        {R"({"name": "P", "type": "float"})", R"({"parameter": "P", "mode": "Less", "threshold": -0.5})",
         [](Animator& a) { a.SetFloat("P", -0.5f); }, [](Animator& a) { a.SetFloat("P", -0.6f); }},
        {R"({"name": "P", "type": "trigger"})", R"({"parameter": "P", "mode": "If"})",
         [](Animator&) {}, [](Animator& a) { a.SetTrigger("P"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        // Splices the row's parameter and condition into a two-state document. A comes first and
        // no default is named, so the animator starts in A and the condition is the sole way to B.
        std::string doc = std::string(R"({"parameters": [)") + c.param + R"(], "states": [
            {"name": "A", "transitions": [ {"to": "B", "conditions": [)" + c.condition + R"(]} ]}, {"name": "B"} ]})";
        Animator* a = Make(doc.c_str());
        c.miss(*a);
        // Two frames give a wrongly met condition the chance to fire before the state is checked.
        Frames(2);
        EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("A"));
        c.hit(*a);
        Frames(1);
        EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("B"));
        // Removed at once, since the next row adds its own Animator to the same Hero.
        World::Get().DestroyImmediate(a);
    }
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatUsesIt) {
    Animator* a = Make(R"({"parameters": [ {"name": "Jump", "type": "trigger"}, {"name": "Air", "type": "bool"} ],
        "states": [ {"name": "Ground", "transitions": [ {"to": "Jump", "conditions": [ {"parameter": "Jump"} ]} ]},
                    {"name": "Jump", "transitions": [ {"to": "Ground", "conditions": [ {"parameter": "Air", "mode": "IfNot"} ], "hasExitTime": true, "exitTime": 0.5} ]} ]})");
    a->SetTrigger("Jump");
    // A trigger can be read with GetBool, which shows whether it is still pending.
    EXPECT_TRUE(a->GetBool("Jump"));
    Frames(1);
    EXPECT_EQ(a->currentStateName(), "Jump");
    EXPECT_FALSE(a->GetBool("Jump"));
    // Jump has no clip and lasts 1 s, so its exit time of 0.5 is reached after half a second,
    // within the 36 frames waited here.
    Wait(0.6f);  // back on the ground by exit time; the used trigger does not send it up again
    EXPECT_EQ(a->currentStateName(), "Ground");
    Frames(3);
    EXPECT_EQ(a->currentStateName(), "Ground");

    // A trigger that no transition of the current state tests waits, until reset.
    a->Play("Jump");
    // Air blocks the only way out of Jump, whatever the exit time says, so the animator stays
    // where nothing tests the trigger.
    a->SetBool("Air", true);
    a->SetTrigger("Jump");
    Frames(3);
    EXPECT_TRUE(a->GetBool("Jump"));
    a->ResetTrigger("Jump");
    a->SetBool("Air", false);
    // Long enough to pass the exit time and then spend many frames on the ground, where a trigger
    // that had survived the reset would send it up again.
    Wait(1.1f);
    EXPECT_EQ(a->currentStateName(), "Ground");
}

TEST_F(AnimatorTest, ExitTimesAndAnyStateTransitions) {
    Animator* a = Make(R"({"parameters": [ {"name": "Hit", "type": "trigger"} ],
        "states": [ {"name": "Intro", "clip": {"length": 1}, "transitions": [ {"to": "Loop", "hasExitTime": true, "exitTime": 0.75} ]},
                    {"name": "Loop", "loop": true, "speed": 2},
                    {"name": "Hurt", "transitions": [ {"to": "Loop", "hasExitTime": true, "exitTime": 1} ]} ],
        "anyState": [ {"to": "Hurt", "conditions": [ {"parameter": "Hit"} ]} ]})");
    // Half of the 1 s Intro clip, still short of its exit time at 0.75. The next wait brings the
    // total to 0.8 s and so crosses it.
    Wait(0.5f);
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("Intro"));
    EXPECT_NEAR(info.normalizedTime, 0.5f, 0.02f);
    Wait(0.3f);
    EXPECT_EQ(a->currentStateName(), "Loop");
    // Loop was entered partway through the previous wait, so progress is measured from here
    // instead of from zero. The difference can reach 1.0 only because normalizedTime keeps
    // counting past the end of a loop and does not wrap.
    float n0 = a->GetCurrentAnimatorStateInfo().normalizedTime;
    Wait(0.5f);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime - n0, 1.0f, 0.02f);  // speed 2 over a 1 s state
    a->SetTrigger("Hit");
    Frames(1);
    EXPECT_EQ(a->currentStateName(), "Hurt");
    a->SetTrigger("Hit");  // no transition from Hurt to itself unless asked
    Frames(1);
    EXPECT_EQ(a->currentStateName(), "Hurt");
    EXPECT_LT(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f);
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(1).IsName("Hurt"));  // only layer 0
}

TEST_F(AnimatorTest, ClipKeysMoveTurnScaleAndShowChildren) {
    GameObject* spark = GameObject::Create("Spark");
    spark->transform()->SetParent(body->transform(), false);
    // A scale of 3 lies outside the 1 to 2 range that the clip keys, so an x axis overwritten by
    // the clip would show.
    body->transform()->set_localScale({3, 3, 3});
    Animator* a = Make(R"({"states": [ {"name": "Bob", "loop": true, "clip": {"length": 1, "curves": [
        {"path": "Body", "property": "localPosition", "keys": [ {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]} ]},
        {"path": "Body", "property": "localEulerAngles.z", "keys": [ {"time": 0, "value": 0}, {"time": 1, "value": 90} ]},
        {"path": "Body", "property": "localScale.y", "keys": [ {"time": 0, "value": 1}, {"time": 1, "value": 2} ]},
        {"path": "Body/Spark", "property": "active", "keys": [ {"time": 0, "value": false}, {"time": 0.5, "value": true} ]} ]}} ]})");
    (void)a;
    // A quarter of the 1 s clip: y is 0.25 of 2 = 0.5, the angle 0.25 of 90 = 22.5, and the scale
    // 1 + 0.25 = 1.25. Spark's key at 0.5 has not come yet. The tolerances leave room for about a
    // frame of drift.
    Wait(0.25f);
    Transform* t = body->transform();
    EXPECT_NEAR(t->localPosition().y, 0.5f, 0.03f);
    EXPECT_NEAR(t->localEulerAngles().z, 22.5f, 1.0f);
    EXPECT_NEAR(t->localScale().y, 1.25f, 0.02f);
    EXPECT_EQ(t->localScale().x, 3);  // an axis key leaves the other axes alone
    EXPECT_FALSE(spark->activeSelf());
    Wait(0.5f);
    EXPECT_TRUE(spark->activeSelf());
    Wait(0.5f);  // 1.25 s: the loop starts over
    EXPECT_NEAR(t->localPosition().y, 0.5f, 0.03f);
    EXPECT_FALSE(spark->activeSelf());
}

TEST_F(AnimatorTest, CrossFadeBlendsByFixedTime) {
    Animator* a = Make(R"({"states": [
        {"name": "Low", "clip": {"curves": [ {"path": "Body", "property": "localPosition.x", "keys": [ {"time": 0, "value": 0} ]} ]}},
        {"name": "High", "clip": {"curves": [ {"path": "Body", "property": "localPosition.x", "keys": [ {"time": 0, "value": 10} ]},
                                              {"path": "Body", "property": "localScale", "keys": [ {"time": 0, "value": [2, 2, 2]} ]} ]}} ]})");
    // Lets Low write its x of 0 first, so the fade has a known starting pose.
    Frames(1);
    // The duration is in seconds. The fade counts as a transition at once, before any frame has
    // run.
    a->CrossFade("High", 1.0f);
    EXPECT_TRUE(a->IsInTransition());
    Wait(0.5f);
    EXPECT_EQ(a->currentStateName(), "Low");  // the state being left, until the fade ends
    EXPECT_TRUE(a->GetNextAnimatorStateInfo().IsName("High"));
    // Halfway through the fade from 0 to 10. One frame moves x by about 0.17, which the tolerance
    // of 0.2 allows for.
    EXPECT_NEAR(body->transform()->localPosition().x, 5, 0.2f);
    EXPECT_NEAR(body->transform()->localScale().x, 1.5f, 0.02f);  // from where it was, as Low keys no scale
    Wait(0.6f);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_EQ(a->currentStateName(), "High");
    // Compared exactly: once the fade is over, High alone sets the value and nothing of Low may
    // remain mixed in.
    EXPECT_EQ(body->transform()->localPosition().x, 10);

    // A cut as short as 0.001 s lands within one frame.
    a->CrossFade("Low", 0.001f);
    Frames(1);
    EXPECT_EQ(a->currentStateName(), "Low");
    EXPECT_EQ(body->transform()->localPosition().x, 0);
}

TEST_F(AnimatorTest, EventsCallTheNamedMethodOnTheObject) {
    EventSink* sink = hero->AddComponent<EventSink>();
    // Step is registered and Nobody is not, so one clip covers both a delivered event and one that
    // finds no receiver.
    Animator* a = Make(R"({"states": [ {"name": "Walk", "loop": true, "clip": {"length": 1, "events": [
        {"time": 0, "function": "Step"}, {"time": 0.5, "function": "Step"}, {"time": 0.7, "function": "Nobody"} ]}} ]})");
    // Must be in place before time runs, as the message about Nobody is logged when playback
    // passes 0.7.
    LogCapture captured;
    Wait(0.25f);
    EXPECT_EQ(sink->steps, 1);  // the event at 0 fires on entry
    Wait(2.0f);                 // 2.25 s: 0.5, 1.0, 1.5, 2.0 more
    EXPECT_EQ(sink->steps, 5);
    EXPECT_TRUE(captured.Contains("Nobody"));

    // An event may destroy its own object: no call reaches it afterwards.
    sink->onStep = [](EventSink& s) { DestroyImmediate(s.gameObject()); };
    Wait(1.0f);
    EXPECT_EQ(GameObject::Find("Hero"), nullptr);
    (void)a;
}

TEST_F(AnimatorTest, ADisabledAnimatorDoesNotAdvance) {
    Animator* a = Make(R"({"parameters": [ {"name": "Go", "type": "trigger"} ],
        "states": [ {"name": "Rise", "clip": {"curves": [ {"path": "Body", "property": "localPosition.y",
                       "keys": [ {"time": 0, "value": 0}, {"time": 1, "value": 1} ]} ]},
                     "transitions": [ {"to": "Done", "conditions": [ {"parameter": "Go"} ]} ]},
                    {"name": "Done"} ]})");
    Wait(0.25f);
    // Position and time are saved before disabling and compared exactly afterwards, since even one
    // frame of progress would change them.
    float y = body->transform()->localPosition().y;
    float n = a->GetCurrentAnimatorStateInfo().normalizedTime;
    a->set_enabled(false);
    // Set while disabled: the trigger is kept but not acted on, and the first frame after enabling
    // uses it.
    a->SetTrigger("Go");
    Wait(0.5f);
    EXPECT_EQ(body->transform()->localPosition().y, y);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, n);
    EXPECT_EQ(a->currentStateName(), "Rise");
    a->set_enabled(true);
    Frames(1);
    EXPECT_EQ(a->currentStateName(), "Done");
}

TEST_F(AnimatorTest, WrongNamesWarnOnceAndChangeNothing) {
    Animator* a = Make(R"({"parameters": [ {"name": "Walk", "type": "bool"} ], "states": [ {"name": "Idle"} ]})");
    LogCapture captured;
    a->SetBool("Run", true);
    a->SetBool("Run", true);
    // Walk exists but is a bool, so the integer is refused and the value stays false.
    a->SetInteger("Walk", 1);
    a->Play("Fly");
    EXPECT_FALSE(a->GetBool("Walk"));
    EXPECT_EQ(a->currentStateName(), "Idle");
    std::string all = captured.All();
    // The first and last places where the name occurs are the same only if it was not logged a
    // second time, although SetBool was called twice with it.
    EXPECT_EQ(all.find("'Run'"), all.rfind("'Run'"));
    EXPECT_TRUE(captured.Contains("not the type"));
    EXPECT_TRUE(captured.Contains("'Fly'"));

    // With no controller at all it is a quiet no-op.
    Animator* bare = body->AddComponent<Animator>();
    bare->SetTrigger("Jump");
    Frames(2);
    EXPECT_EQ(bare->currentStateName(), "");
}

TEST_F(AnimatorTest, SceneDataMakesAnAnimatorFromInlineControllerData) {
    json doc = json::parse(R"({"objects": [ {"name": "Button", "components": [
        {"type": "Animator", "speed": 2, "controllerData": {
            "parameters": [ {"name": "Press", "type": "trigger"} ],
            "states": [ {"name": "Up"}, {"name": "Down", "clip": {"curves": [
                {"path": "", "property": "localScale", "keys": [ {"time": 0, "value": [1, 1, 1]}, {"time": 0.2, "value": [0.8, 0.8, 0.8]} ]} ]}} ],
            "anyState": [ {"to": "Down", "conditions": [ {"parameter": "Press"} ]} ] }} ]} ]})");
    // The objects are built in a separate scene and then moved to the active one, where they are
    // looked up by name and updated by frames.
    Scene staging("staging", "", -1, false);
    std::string error;
    ASSERT_TRUE(SceneData::Build(doc, "test.json", staging, nullptr, &error)) << error;
    SceneData::Transfer(staging, *World::Get().activeScene());
    GameObject* button = GameObject::Find("Button");
    ASSERT_TRUE(button);
    Animator* a = button->GetComponent<Animator>();
    ASSERT_TRUE(a);
    // Speed is a field of the component itself and is read beside the controller data, not from
    // it.
    EXPECT_EQ(a->speed, 2);
    a->SetTrigger("Press");
    Wait(0.2f);
    EXPECT_EQ(a->currentStateName(), "Down");
    EXPECT_NEAR(button->transform()->localScale().x, 0.8f, 1e-4);  // twice as fast: done in 0.1 s

    // Bad inline data is reported and leaves a quiet animator.
    LogCapture captured;
    GameObject* other = GameObject::Create("Other");
    // Built by hand so that the controller data is already set when the object takes ownership.
    // The error is expected right after AddComponent, without a frame in between.
    auto broken = std::make_unique<Animator>();
    broken->controllerData = json::parse(R"({"states": "none"})");
    other->AddComponent(std::move(broken));
    EXPECT_TRUE(captured.Contains("bad controller data"));
    // The component itself stays on the object, only without a controller.
    EXPECT_EQ(other->GetComponent<Animator>()->runtimeController(), nullptr);
}

}  // namespace
