/*
 * Drives button clicks and the UIEvent behind `onClick`, from JSON data and from code. Calls in
 * data name a target object and a method, and bad ones are refused with an error while the
 * template loads; calls added from code are checked at Invoke, which warns and skips. What ran is
 * recorded in a log that the fixture owns and Counter reaches through a static pointer. The last
 * cases check how CanvasGroup gates clicks and multiplies alpha down through the parents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObjectTemplate.h"
#include "platform/engine/SceneData.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIFixture.h"

using namespace platform;

namespace {

/// A screen-like component with methods reachable by name.
class Counter : public Component {
public:
    // Components built from data cannot be handed a log one by one, so they share this pointer.
    // While it is null, Note drops the call.
    static inline std::vector<std::string>* calls = nullptr;
    void Open() { Note("Open"); }
    void Close() { Note("Close"); }
    void Note(const char* what) {
        if (calls) calls->push_back(gameObject()->name() + "." + what);
    }
};

class ButtonTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Calls in data find their methods by these strings, so a method left out here could not
        // be reached from JSON.
        ComponentRegistry::Get().Register<Counter>("Counter").Method("Open", &Counter::Open).Method("Close", &Counter::Close);
        Counter::calls = &calls;
    }
    void TearDown() override {
        // The pointer must not outlive `calls`, which is destroyed with the fixture.
        Counter::calls = nullptr;
        UITest::TearDown();
    }
    // Presses and releases at one spot, where elements placed at {0, 0} lie. A click needs both
    // halves on the same element.
    void Click() {
        Down({540, 960});
        Up({540, 960});
    }
    std::vector<std::string> calls;
};

TEST_F(ButtonTest, PersistentCallsFromDataRunInOrderThenListeners) {
    const auto doc = nlohmann::json::parse(R"({"objects": [{"name": "Screen", "children": [
      {"name": "Panel", "id": "panel", "components": [{"type": "Counter"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Close", "components": [
          {"type": "RectTransform", "sizeDelta": [200, 100]},
          {"type": "Image"},
          {"type": "Button", "onClick": [
            {"target": {"ref": "panel"}, "method": "Close"},
            {"target": {"ref": "panel"}, "method": "Open", "component": "Counter"}]}]}]}]}]})");
    std::string error;
    auto tpl = GameObjectTemplate::FromJson(doc, "screen.json", &error);
    ASSERT_TRUE(tpl) << error;
    GameObject* root = Instantiate(tpl.get());
    canvasObject->SetActive(false);  // only the copy's canvas takes pointers

    auto* button = root->GetComponentInChildren<Button>();
    ASSERT_NE(button, nullptr);
    button->onClick.AddListener([&] { calls.push_back("listener"); });
    Click();
    // The copy's calls reach the copy's panel, not the template's.
    EXPECT_EQ(calls, (std::vector<std::string>{"Panel.Close", "Panel.Open", "listener"}));
    // The log shows just the name "Panel", which template and copy share, so the handle itself is
    // compared with the copy's object.
    EXPECT_EQ(button->onClick.persistentCalls[0].target.get(), root->transform()->Find("Panel")->gameObject());
}

TEST_F(ButtonTest, BadCallListsAreDataErrors) {
    // In order: an object in place of the list, no method, no target, a ref that matches no id,
    // and a target given as a bare string.
    const char* bad[] = {
        R"({"type": "Button", "onClick": {"target": null, "method": "Open"}})",
        R"({"type": "Button", "onClick": [{"target": {"ref": "panel"}}]})",
        R"({"type": "Button", "onClick": [{"method": "Open"}]})",
        R"({"type": "Button", "onClick": [{"target": {"ref": "nobody"}, "method": "Open"}]})",
        R"({"type": "Button", "onClick": [{"target": "panel", "method": "Open"}]})",
    };
    for (const char* component : bad) {
        SCOPED_TRACE(component);
        // Panel is present with its id so that a malformed entry fails for its own fault and not
        // for an unresolved reference.
        nlohmann::json doc = {{"objects",
                               {{{"name", "Panel"}, {"id", "panel"}},
                                {{"name", "B"}, {"components", {nlohmann::json::parse(component)}}}}}};
        std::string error;
        EXPECT_FALSE(GameObjectTemplate::FromJson(doc, "bad.json", &error));
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    }
}

TEST_F(ButtonTest, AMethodItsTargetLacksIsADataErrorWhenTheDataLoads) {
    // First a misspelt name, then a real method looked for on the wrong component, since Open
    // belongs to Counter and not to Transform.
    const struct {
        const char* call;
        const char* named;
    } cases[] = {
        {R"({"target": {"ref": "panel"}, "method": "Opne"})", "no registered method 'Opne'"},
        {R"({"target": {"ref": "panel"}, "method": "Open", "component": "Transform"})", "'Open' on Transform"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // The list starts with a good call, so the loader has to check past the first entry to
        // find the bad one.
        nlohmann::json doc = {
            {"objects",
             {{{"name", "Panel"}, {"id", "panel"}, {"components", {{{"type", "Counter"}}}}},
              {{"name", "B"},
               {"components",
                {{{"type", "Button"},
                  {"onClick", {nlohmann::json::parse(R"({"target": {"ref": "panel"}, "method": "Close"})"),
                               nlohmann::json::parse(c.call)}}}}}}}}};
        std::string error;
        EXPECT_FALSE(GameObjectTemplate::FromJson(doc, "menu.json", &error));
        EXPECT_NE(error.find("menu.json: object 'B', field 'onClick'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

TEST_F(ButtonTest, CallsToGoneTargetsOrUnknownMethodsAreSkippedWithAWarning) {
    GameObject* panel = GameObject::Create("Panel");
    panel->AddComponent<Counter>();
    GameObject* gone = GameObject::Create("Gone");
    gone->AddComponent<Counter>();
    UIEvent e;
    e.AddPersistentCall({Handle<GameObject>(gone), "", "Open"});
    e.AddPersistentCall({Handle<GameObject>(panel), "", "Missing"});
    e.AddPersistentCall({Handle<GameObject>(panel), "Transform", "Open"});
    e.AddPersistentCall({Handle<GameObject>(panel), "", "Open"});
    Destroy(gone);
    // Destroy takes effect as the frame ends, so one frame is stepped to make the handle stale
    // before Invoke.
    Frames(1);
    LogCapture capture;
    e.Invoke();
    // Three calls are skipped: a dead target, an unknown name, and Open restricted to Transform. A
    // skipped call must not stop the ones after it.
    EXPECT_EQ(calls, (std::vector<std::string>{"Panel.Open"}));
    EXPECT_TRUE(capture.Contains("its target is gone"));
    EXPECT_TRUE(capture.Contains("no registered method 'Missing'"));
}

TEST_F(ButtonTest, ListenersAddedOrRemovedDuringInvokeWaitForTheNextOne) {
    UIEvent e;
    int first = 0, added = 0;
    int firstId = 0;
    // The listener needs its own id, which is known only once AddListener returns. Hence `firstId`
    // is declared beforehand and captured by reference.
    firstId = e.AddListener([&] {
        ++first;
        e.RemoveListener(firstId);
        e.AddListener([&] { ++added; });
    });
    // The listener runs, removes itself and adds another, which must not run yet. The second
    // Invoke shows the swap: `first` stays 1 and `added` becomes 1.
    e.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0);
    e.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 1);
    e.RemoveAllListeners();
    e.Invoke();
    EXPECT_EQ(added, 1);
}

TEST_F(ButtonTest, ClickRunsOnlyWhileInteractableHereAndInEveryGroupAbove) {
    GameObject* panel = Element(canvasObject, "panel", {0, 0}, {400, 400}, false);
    auto* outer = panel->AddComponent<CanvasGroup>();
    GameObject* go = Element(panel, "button", {0, 0}, {200, 200});
    auto* button = go->AddComponent<Button>();
    auto* inner = go->AddComponent<CanvasGroup>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    struct Case {
        bool buttonOn, innerOn, outerOn;
        // The three flags combine as AND: a single false one gives 0 clicks, even when it belongs
        // to the parent's group.
        int clicks;
    } cases[] = {{true, true, true, 1}, {false, true, true, 0}, {true, false, true, 0}, {true, true, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buttonOn << c.innerOn << c.outerOn);
        clicks = 0;
        button->interactable = c.buttonOn;
        inner->interactable = c.innerOn;
        outer->interactable = c.outerOn;
        Click();
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(ButtonTest, CanvasGroupAlphaMultipliesDownTheTree) {
    GameObject* panel = Element(canvasObject, "panel", {0, 0}, {400, 400}, false);
    GameObject* go = Element(panel, "image", {0, 0}, {200, 200});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    go->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* image = go->GetComponent<Image>();
    image->color = Color(1, 1, 1, 0.8f);
    // The image gets 0.5 * 0.5 = 0.25 from the two groups, and its colour alpha of 0.8 brings that
    // to 0.2. The panel keeps its own 0.5, as a group below it has no effect upwards.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(go), 0.25f);
    EXPECT_FLOAT_EQ(image->finalColor().a, 0.2f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(panel), 0.5f);
    // Alpha alone never stops pointers: a transparent button still takes clicks.
    panel->GetComponent<CanvasGroup>()->alpha = 0;
    int clicks = 0;
    go->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Click();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
