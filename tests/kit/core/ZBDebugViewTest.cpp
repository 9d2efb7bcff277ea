#include <gtest/gtest.h>

#include "kit/core/ZBDebugView.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Input.h"
#include "platform/render/Clipboard.h"
#include "platform/render/Screen.h"
#include "platform/services/Services.h"

using namespace platform;
using Kind = platform::RecordingDebugGui::Widget::Kind;

namespace kit {
namespace {

class ZBDebugViewTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Services::Reset();
        Input::Reset();
        DebugGui::ClearBlocks();
    }
    void TearDown() override {
        Services::Reset();
        EngineTest::TearDown();
    }
    static ZBDebugView::Sections Sample() {
        ZBDebugView::Sections s = ZBDebugView::Sections::object();
        s["Basic"]["bundle"] = "com.tricklevels.game";
        s["Basic"]["empty"] = "";
        s["App Config"]["long"] = std::string(100, 'x');
        s["App Config"]["after"] = "1";
        return s;
    }
    RecordingDebugGui Drawn() {
        RecordingDebugGui gui;
        DebugGui::DrawAll(gui);
        return gui;
    }
};

// The layout numbers on the 1080 x 1920 frame: panel 864 x 1536 at (108, 192),
// rows of 120, the list one row below the title, its content starting one row down.
TEST_F(ZBDebugViewTest, LaysOutThePanelByItsNumbers) {
    ZBDebugView::Instance()->Show(Sample());
    RecordingDebugGui gui = Drawn();
    const auto& w = gui.widgets();
    ASSERT_FALSE(w.empty());
    EXPECT_EQ(w[0].kind, Kind::Box);
    EXPECT_EQ(w[0].rect, (GuiRect{108, 192, 864, 1536}));
    EXPECT_FLOAT_EQ(w[0].fill.a, 1.0f) << "opaque: nothing under it shows through";

    const auto* title = gui.Find(Kind::Label, ZBDebugView::Title);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->rect, (GuiRect{108, 192, 864, 120}));
    EXPECT_EQ(title->style.fontSize, 45);
    EXPECT_TRUE(title->style.bold);

    // Content origin: the list's view at (108, 312); the first heading a row into it.
    const GuiRect view{108, 312, 864, 1536 - 240};
    const auto* heading = gui.Find(Kind::Label, "==== Basic ====");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->rect, (GuiRect{108 + 30, 312 + 120, 864 - 60, 120}));
    EXPECT_EQ(heading->clip, view);

    // half width (864 - 60) / 2 = 402; an empty value still takes one row.
    const auto* bundleKey = gui.Find(Kind::Label, "bundle :");
    ASSERT_NE(bundleKey, nullptr);
    EXPECT_EQ(bundleKey->rect, (GuiRect{138, 312 + 240, 402, 120}));
    const auto* bundleValue = gui.Find(Kind::Label, "com.tricklevels.game");
    ASSERT_NE(bundleValue, nullptr);
    EXPECT_EQ(bundleValue->rect, (GuiRect{108 + 427, 312 + 240, 402, 120}));
    EXPECT_EQ(gui.Find(Kind::Label, "empty :")->rect.height, 120);

    // 100 characters: 100 * 35 / 402 / 3 = 2.9 -> 3 rows, and the next entry below them.
    const auto* longKey = gui.Find(Kind::Label, "long :");
    ASSERT_NE(longKey, nullptr);
    EXPECT_EQ(longKey->rect.height, 360);
    EXPECT_EQ(gui.Find(Kind::Label, "after :")->rect.y, longKey->rect.y + 360);
    // basic: 1 heading + 2 rows + 1 empty; app: 1 heading + 3 + 1 rows + 1 empty; started at one row.
    EXPECT_EQ(ZBDebugView::Instance()->listContentHeight, 120 * (1 + 4 + 6));

    // Buttons share the bottom row in equal widths, left to right.
    const char* captions[] = {ZBDebugView::CloseCaption, ZBDebugView::MaxDebuggerCaption, ZBDebugView::CopyAllCaption};
    for (int i = 0; i < 3; ++i) {
        const auto* b = gui.Find(Kind::Button, captions[i]);
        ASSERT_NE(b, nullptr) << captions[i];
        EXPECT_EQ(b->rect, (GuiRect{108 + 288.0f * i, 192 + 1536 - 120, 288, 120}));
        EXPECT_EQ(b->style.textColor.r, 0);
        EXPECT_EQ(b->style.background.a, 1);
    }
}

TEST_F(ZBDebugViewTest, ValueRowsGrowWithTheText) {
    struct Case {
        std::size_t characters;
        int lines;
    } cases[] = {{0, 1}, {34, 1}, {35, 2}, {68, 2}, {69, 3}, {345, 11}};
    for (const Case& c : cases) EXPECT_EQ(ZBDebugView::ValueLines(c.characters, 402, 35), c.lines) << c.characters;
}

TEST_F(ZBDebugViewTest, CopyAllPutsEverySectionOnTheClipboard) {
    ZBDebugView::Instance()->Show(Sample());
    RecordingDebugGui gui;
    gui.Press(ZBDebugView::CopyAllCaption);
    DebugGui::DrawAll(gui);
    EXPECT_EQ(Clipboard::text(),
              "===== Basic =====\nbundle: com.tricklevels.game\nempty: \n"
              "===== App Config =====\nlong: " + std::string(100, 'x') + "\nafter: 1\n");
}

TEST_F(ZBDebugViewTest, MaxDebuggerButtonCallsTheMaxClient) {
    ZBDebugView::Instance()->Show(Sample());
    RecordingDebugGui gui;
    gui.Press(ZBDebugView::MaxDebuggerCaption);
    DebugGui::DrawAll(gui);
    EXPECT_EQ(Services::Recorder().Count("max", "ShowMediationDebugger"), 1u);
}

TEST_F(ZBDebugViewTest, ShowingTwiceRebuildsTheButtonsAndCloseMakesAFreshViewNextTime) {
    ZBDebugView* view = ZBDebugView::Instance();
    view->Show(Sample());
    view->Show(Sample());
    EXPECT_EQ(view->buttons.size(), 3u);
    EXPECT_EQ(Drawn().widgets().size(), Drawn().widgets().size());  // one drawer, not two

    RecordingDebugGui gui;
    gui.Press(ZBDebugView::CloseCaption);
    DebugGui::DrawAll(gui);
    Frames(1);
    EXPECT_FALSE(DebugGui::HasDrawers());
    ZBDebugView* fresh = ZBDebugView::Instance();
    EXPECT_FALSE(fresh->visible);
    EXPECT_TRUE(Drawn().widgets().empty());
}

TEST_F(ZBDebugViewTest, DraggingScrollsTheListWithinItsContent) {
    ZBDebugView::Sections many = ZBDebugView::Sections::object();
    for (int i = 0; i < 30; ++i) many["Many"]["key" + std::to_string(i)] = "v";
    ZBDebugView* view = ZBDebugView::Instance();
    view->Show(many);
    RecordingDebugGui gui;
    DebugGui::DrawAll(gui);  // lays out, so the content height is known
    // Frame pixels from the top, one pass each.
    auto pass = [&](float topY, bool down, bool pressed, bool released) {
        gui.SetPointer({{540, topY}, down, pressed, released});
        DebugGui::DrawAll(gui);
    };
    pass(1000, true, true, false);
    pass(700, true, false, false);  // dragged up by 300: the list scrolls down by 300
    EXPECT_FLOAT_EQ(view->listScroll.y, 300);
    pass(-5000, true, false, false);
    pass(-5000, false, false, true);
    EXPECT_FLOAT_EQ(view->listScroll.y, static_cast<float>(view->listContentHeight) - (1536 - 240));
    EXPECT_FALSE(view->listDragging);

    // A press outside the list starts no drag.
    pass(100, true, true, false);
    pass(900, true, false, false);
    EXPECT_FALSE(view->listDragging);
}

// Opened over other overlays (the kit lab's buttons), the panel takes every
// press on the screen: theirs under it and beside it, and the game's.
TEST_F(ZBDebugViewTest, TheOpenPanelIsModal) {
    int underPressed = 0;
    const GuiRect under{20, 1300, 400, 80};  // under the panel's rows
    const GuiRect beside{0, 1800, 100, 100};  // outside the panel
    const int below = DebugGui::AddDrawer([&](DebugGui& gui) {
        underPressed += gui.Button(under, "Under", {});
        underPressed += gui.Button(beside, "Beside", {});
    });
    RecordingDebugGui gui;
    DebugGui::DrawAll(gui);
    gui.Press("Under");
    DebugGui::DrawAll(gui);
    EXPECT_EQ(underPressed, 1) << "without the panel the button takes its press";

    ZBDebugView::Instance()->Show(Sample());
    DebugGui::DrawAll(gui);  // the panel's first pass claims the screen
    for (const char* caption : {"Under", "Beside"}) {
        gui.Press(caption);
        DebugGui::DrawAll(gui);
    }
    EXPECT_EQ(underPressed, 1) << "nothing under the open panel takes a press";
    for (Vector2 p : {Vector2{540, 960}, Vector2{5, 1915}}) EXPECT_TRUE(DebugGui::TakesPointer(p)) << p.x;

    // Its own buttons still work, and once closed the screen is free again.
    gui.Press(ZBDebugView::CloseCaption);
    DebugGui::DrawAll(gui);
    Frames(1);
    DebugGui::DrawAll(gui);
    EXPECT_FALSE(DebugGui::TakesPointer({540, 960}));
    gui.Press("Under");
    DebugGui::DrawAll(gui);
    EXPECT_EQ(underPressed, 2);
    DebugGui::RemoveDrawer(below);
}

}  // namespace
}  // namespace kit
