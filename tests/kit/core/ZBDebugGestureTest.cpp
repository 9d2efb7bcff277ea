// The debug panel's opening gesture: five presses in a row in the bottom-left
// square of 200 x 200 pixels, with the debug-log switch on.
#include <gtest/gtest.h>

#include "kit/KitFixture.h"
#include "kit/core/ZBDebugMenu.h"
#include "kit/core/ZBDebugView.h"
#include "platform/engine/Input.h"
#include "platform/render/DebugGui.h"
#include "platform/services/Services.h"

namespace kit {
namespace {

// A press position in whole pixels, as CountTap takes it.
struct Press {
    int x, y;
};

// Runs presses through CountTap; the indices (from 0) of the presses that open.
std::vector<int> Opens(const std::vector<Press>& presses, bool switchOn = true) {
    // The running count belongs to the caller and CountTap changes it through the reference, so
    // one variable has to last through the whole sequence.
    int count = 0;
    std::vector<int> opened;
    for (std::size_t i = 0; i < presses.size(); ++i) {
        if (ZBDebugMenu::CountTap(count, presses[i].x, presses[i].y, switchOn)) opened.push_back(static_cast<int>(i));
    }
    return opened;
}

// Each row lists the presses and the indices at which the panel opens. A press outside the square
// sets the count back: in "... then a fifth" presses 0 to 3 count, press 4 is outside, and presses
// 5 to 9 make the five, so index 9 opens. Ten in a row open at 4 and 9 because the count restarts
// after each fifth. The square covers 0 to 199 on both axes, so 200 is already outside.
TEST(ZBDebugGesture, FiveTapsInARowInTheSquare) {
    const Press in{10, 10}, out{500, 500};
    struct Case {
        const char* what;
        std::vector<Press> presses;
        bool switchOn;
        std::vector<int> opens;
    } cases[] = {
        {"five in the corner", {in, in, in, in, in}, true, {4}},
        {"four is not enough", {in, in, in, in}, true, {}},
        {"four, one elsewhere, four", {in, in, in, in, out, in, in, in, in}, true, {}},
        {"... then a fifth", {in, in, in, in, out, in, in, in, in, in}, true, {9}},
        {"ten open twice", {in, in, in, in, in, in, in, in, in, in}, true, {4, 9}},
        {"edges: (0,0) and (199,199) inside", {{0, 0}, {199, 199}, {0, 199}, {199, 0}, {100, 100}}, true, {4}},
        {"(200,10) is outside", {in, in, in, in, {200, 10}}, true, {}},
        {"(10,200) is outside", {in, in, in, in, {10, 200}}, true, {}},
        {"switch off: nothing, and the count starts again", {in, in, in, in, in, in, in, in, in}, false, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Opens(c.presses, c.switchOn), c.opens) << c.what;

    int count = 0;
    for (int i = 0; i < 5; ++i) ZBDebugMenu::CountTap(count, 1, 1, false);
    EXPECT_EQ(count, 0);  // reset after the fifth even with the switch off
}

// Sends the gesture through real input and frames, where the cases above call the counter
// directly.
class ZBDebugGestureRun : public kittest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // Recorded service calls and input are shared state, so both are cleared to keep a
        // previous test's pointer events out of this one.
        platform::Services::Reset();
        platform::Input::Reset();
    }
    void TearDown() override {
        platform::Services::Reset();
        KitTest::TearDown();
    }
    // Down and up get a frame each, so every tap arrives as a separate new press.
    void Tap(float x, float y) {
        platform::Input::PushPointer({platform::PointerEvent::Kind::Down, 0, {x, y}});
        Frames(1);
        platform::Input::PushPointer({platform::PointerEvent::Kind::Up, 0, {x, y}});
        Frames(1);
    }
};

TEST_F(ZBDebugGestureRun, TheGestureOpensThePanelWithTheMenusSections) {
    ZBDebugMenu* menu = ZBDebugMenu::Instance();
    menu->SdkDic["jva_url_privacy"] = "https://example.com/privacy";
    // The position is fractional on purpose to the input path, and lies within the 200 pixel
    // square. These five taps complete a round with the switch off, so the count is back at 0 and
    // the next five open the panel on their own.
    for (int i = 0; i < 5; ++i) Tap(20.7f, 150.2f);
    EXPECT_FALSE(platform::DebugGui::HasDrawers());  // the switch is off

    DebugLogOn();
    for (int i = 0; i < 5; ++i) Tap(20.7f, 150.2f);
    ASSERT_TRUE(platform::DebugGui::HasDrawers());
    ZBDebugView* view = ZBDebugView::Instance();
    EXPECT_TRUE(view->visible);
    std::vector<std::string> names;
    // The sections come in the order they were added, so the comparison below also fixes the order
    // shown in the panel.
    for (const auto& [name, _] : view->sections.items()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{ZBDebugMenu::BasicInfoSection, ZBDebugMenu::OnlineSection,
                                               ZBDebugMenu::SdkSection, ZBDebugMenu::SdkConfigSection}));
    EXPECT_EQ(view->sections[ZBDebugMenu::SdkSection]["jva_url_privacy"], "https://example.com/privacy");

    // Draws the panel once to show that the value set in the menu reaches a visible label, not
    // just the view's data.
    platform::RecordingDebugGui gui;
    platform::DebugGui::DrawAll(gui);
    EXPECT_NE(gui.Find(platform::RecordingDebugGui::Widget::Kind::Label, "https://example.com/privacy"), nullptr);
}

}  // namespace
}  // namespace kit
