/*
 * Checks how anchors, pivot, offsets, local scale and the canvas scale turn into an element's
 * rectangle on the screen. Elements come from the fixture with centred anchors and are then given
 * the layout under test, and the resulting rectangle is compared through ExpectRect. The origin is
 * the lower-left corner with y growing upwards, so the centre of the 1080x1920 reference screen is
 * (540, 960).
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFixture.h"

using namespace platform;

namespace {

class RectTransformTest : public uitest::UITest {};

// Allows 0.001 on each value, since scaling and pivot arithmetic need not come out exact in
// floats.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

struct LayoutCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // in a parent at (100, 200) size 400x600, canvas at reference size
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheElementInItsParent) {
    // The second case traced: the anchor is the parent's centre (300, 500), the offset moves it to
    // (310, 480), and half the size taken off gives (260, 455). With anchors apart, sizeDelta is
    // added to the span between them: 400 - 20 = 380 wide and 600 - 40 = 560 high for the inset.
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 475, 100, 50}},
        {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {260, 455, 100, 50}},
        {"lower-left corner, pivot lower-left", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}, {105, 205, 10, 10}},
        {"upper-right corner, pivot upper-right", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 30}, {460, 770, 40, 30}},
        {"stretched full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 400, 600}},
        {"stretched with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 220, 380, 560}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}, {100, 210, 400, 80}},
    };
    GameObject* parent = Element(canvasObject, "parent", {0, 0}, {400, 600}, false);
    auto* prt = parent->GetComponent<RectTransform>();
    // With anchors and pivot at zero, anchoredPosition is the parent's lower-left corner measured
    // from the canvas's, which puts it at (100, 200).
    prt->anchorMin = prt->anchorMax = prt->pivot = {0, 0};
    prt->anchoredPosition = {100, 200};
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = Element(parent, c.what, c.anchoredPosition, c.sizeDelta, false);
        auto* rt = go->GetComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        ExpectRect(rt->WorldRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    }
}

TEST_F(RectTransformTest, LocalScaleShrinksTheElementAndItsChildrenAboutThePivot) {
    GameObject* panel = Element(canvasObject, "panel", {0, 0}, {400, 200}, false);
    GameObject* child = Element(panel, "child", {100, 0}, {50, 50}, false);
    panel->transform()->set_localScale({0.5f, 0.5f, 1});
    // The panel's pivot is the screen centre (540, 960): half size about it.
    ExpectRect(RectTransform::WorldRectOf(panel), 440, 910, 200, 100);
    // The child's offset from the pivot halves too.
    ExpectRect(RectTransform::WorldRectOf(child), 577.5f, 947.5f, 25, 25);
    // A zero scale must collapse the child onto the panel's pivot, offset included: 540 + 100 * 0
    // = 540, with no size left.
    panel->transform()->set_localScale({0, 0, 0});
    ExpectRect(RectTransform::WorldRectOf(child), 540, 960, 0, 0);
}

TEST_F(RectTransformTest, ObjectWithoutRectTransformFillsItsParentAndKeepsItsScale) {
    GameObject* panel = Element(canvasObject, "panel", {0, 0}, {400, 200}, false);
    GameObject* plain = GameObject::Create("plain");
    plain->transform()->SetParent(panel->transform(), false);
    plain->transform()->set_localScale({2, 2, 1});
    GameObject* child = Element(plain, "child", {0, 0}, {10, 10}, false);
    // The panel covers (340, 860) to (740, 1060); filling it and doubling about the centre (540,
    // 960) gives 800x400 from (140, 760).
    ExpectRect(RectTransform::WorldRectOf(plain), 140, 760, 800, 400);
    ExpectRect(RectTransform::WorldRectOf(child), 530, 950, 20, 20);
}

TEST_F(RectTransformTest, CanvasScalesReferenceUnitsToTheScreen) {
    GameObject* full = Element(canvasObject, "full", {0, 0}, {0, 0}, false);
    auto* rt = full->GetComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    GameObject* box = Element(canvasObject, "box", {0, 0}, {100, 100}, false);

    Screen::SetResolution(540, 960);  // half the reference on both axes
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    ExpectRect(rt->WorldRect(), 0, 0, 540, 960);
    ExpectRect(RectTransform::WorldRectOf(box), 245, 455, 50, 50);

    // A wider screen: the blend of the two ratios decides the scale; the canvas still covers it.
    Screen::SetResolution(1080 * 2, 1920);
    // 0 takes the width ratio 2160 / 1080 = 2 and 1 the height ratio 1920 / 1920 = 1. Halfway is
    // their geometric mean, about 1.414, not 1.5.
    canvas->matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    canvas->matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    canvas->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(2.0f), 1e-5f);
    ExpectRect(rt->WorldRect(), 0, 0, 2160, 1920);

    Screen::SetResolution(0, 0);  // minimised: no division by zero
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    ExpectRect(rt->WorldRect(), 0, 0, 0, 0);
}

TEST_F(RectTransformTest, ElementOutsideAnyCanvasHasNoScreenRect) {
    GameObject* loose = GameObject::Create("loose");
    loose->AddComponent<RectTransform>();
    // Preset values show that a failed lookup leaves the output rectangle as it was.
    Rect r{1, 2, 3, 4};
    EXPECT_FALSE(RectTransform::TryWorldRectOf(loose, &r));
    EXPECT_EQ(r, Rect(1, 2, 3, 4));
    EXPECT_EQ(RectTransform::CanvasOf(loose), nullptr);
    EXPECT_EQ(RectTransform::CanvasOf(Element(canvasObject, "in", {0, 0}, {1, 1})), canvas);
}

}  // namespace
