#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIFixture.h"

using namespace platform;
using uitest::PointerProbe;

namespace {

class EventSystemTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        PointerProbe::log = &log;
    }
    void TearDown() override {
        PointerProbe::log = nullptr;
        UITest::TearDown();
    }
    /// A 200x200 element at `pos` from the screen centre, with a probe.
    GameObject* Button(GameObject* parent, const std::string& name, Vector2 pos) {
        GameObject* go = Element(parent, name, pos, {200, 200});
        go->AddComponent<PointerProbe>();
        return go;
    }
    std::vector<std::string> log;
    const Vector2 centre{540, 960};
};

TEST_F(EventSystemTest, SlideOffReleasesThePressedElementWithoutAClick) {
    Button(canvasObject, "left", {-300, 0});
    Button(canvasObject, "right", {300, 0});
    Down(centre + Vector2{-300, 0});
    Up(centre + Vector2{-300, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"left:Down", "left:Up", "left:Click"}));

    log.clear();
    Down(centre + Vector2{-300, 0});
    Up(centre + Vector2{300, 0});  // slid onto the other button before lifting
    EXPECT_EQ(log, (std::vector<std::string>{"left:Down", "left:Up"}));

    log.clear();
    Down(centre);  // between the buttons: nobody gets the press...
    Up(centre + Vector2{300, 0});  // ...nor the release over a button
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, EachPointerPairsItsOwnPressAndRelease) {
    Button(canvasObject, "jump", {0, 0});
    Down(centre, 1);
    Down(centre + Vector2{10, 10}, 2);
    Up(centre, 1);  // the first finger up is an up, although the second still holds
    Up(centre, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"jump:Down", "jump:Down", "jump:Up", "jump:Click", "jump:Up", "jump:Click"}));

    log.clear();
    Up(centre, 3);  // an up with no press
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, TopmostTargetInDrawOrderTakesThePress) {
    GameObject* parent = Button(canvasObject, "parent", {0, 0});
    Button(parent, "child", {0, 0});           // drawn after its parent
    GameObject* sibling = Button(canvasObject, "later sibling", {0, 0});  // drawn after the parent's subtree
    Down(centre);
    Up(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"later sibling:Down", "later sibling:Up", "later sibling:Click"}));

    log.clear();
    sibling->SetActive(false);
    Down(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"child:Down"}));

    // A canvas with a higher sorting order is on top whatever its place in the scene.
    log.clear();
    GameObject* overlayObject = GameObject::Create("overlay");
    auto* overlay = overlayObject->AddComponent<Canvas>();
    Button(overlayObject, "overlay button", {0, 0});
    canvas->sortingOrder = 5;
    Down(centre, 1);
    overlay->sortingOrder = 6;
    Down(centre, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"child:Down", "overlay button:Down"}));
}

TEST_F(EventSystemTest, HitWithoutHandlerGoesToTheNearestHandlerAboveOrIsSwallowed) {
    GameObject* button = Button(canvasObject, "button", {0, 0});
    Element(button, "label", {0, 0}, {100, 40});                // a picture on the button, no handler
    Element(canvasObject, "cover", {300, 0}, {200, 200});  // a picture with no handler anywhere above
    Down(centre);
    Up(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"button:Down", "button:Up", "button:Click"}));

    log.clear();
    Button(canvasObject, "under cover", {300, 0})->transform()->SetSiblingIndex(0);  // drawn first, covered
    Down(centre + Vector2{300, 0});
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, RaycastTargetAndCanvasGroupDecideWhatBlocks) {
    Button(canvasObject, "back", {0, 0});
    GameObject* front = Button(canvasObject, "front", {0, 0});
    struct Case {
        const char* what;
        bool raycastTarget, groupBlocks, groupEnabled;
        const char* expected;
    } cases[] = {
        {"plain", true, true, true, "front:Down"},
        {"not a raycast target", false, true, true, "back:Down"},
        {"group stops blocking", true, false, true, "back:Down"},
        {"disabled group has no say", true, false, false, "front:Down"},
    };
    auto* group = front->AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        front->GetComponent<Image>()->raycastTarget = c.raycastTarget;
        group->blocksRaycasts = c.groupBlocks;
        group->set_enabled(c.groupEnabled);
        Down(centre);
        Up(centre);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), c.expected);
    }
}

TEST_F(EventSystemTest, PressOnDestroyedOrHiddenElementGetsNoRelease) {
    GameObject* a = Button(canvasObject, "a", {0, 0});
    Down(centre);
    Destroy(a);  // a scene reload takes the button with it
    Frames(1);
    Up(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Down"}));
    EXPECT_EQ(EventSystem::Get().PressedObject(0), nullptr);

    log.clear();
    GameObject* b = Button(canvasObject, "b", {0, 0});
    Down(centre);
    b->SetActive(false);
    Up(centre);
    b->SetActive(true);
    Down(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"b:Down", "b:Down"}));
}

TEST_F(EventSystemTest, SecondDownOfOnePointerClosesTheFirstPressWithoutAClick) {
    Button(canvasObject, "a", {0, 0});
    Down(centre);
    Down(centre);  // the back end lost an up
    Up(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Down", "a:Up", "a:Down", "a:Up", "a:Click"}));
}

}  // namespace
