/*
 * Projects box, sphere and capsule colliders through an orthographic camera and compares the
 * outlines in screen pixels. Shape builds an object with a given place, turn and scale,
 * ColliderOutline::Project returns its outline points, and Of reduces them to a bounding box that
 * can be compared with hand-worked numbers. Further tests check the winding of the outline and the
 * degenerate input that must give none, partly by calling ConvexHull directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/EngineFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ColliderOutline.h"
#include "platform/render/Screen.h"

using namespace platform;

namespace {

// Camera at z -10, orthographic size 5 on the 1080x1920 screen: 192 pixels per
// unit, the world origin at the screen's centre (540, 960).
constexpr float kPx = 192;

// Starts inside out, so the first point sets all four sides. An empty outline leaves it that way
// and fails the comparison with any expected box here.
struct Bounds {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
Bounds Of(const std::vector<Vector2>& pts) {
    Bounds b;
    for (Vector2 p : pts) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

class ColliderOutlineTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Reset();
        GameObject* cam = GameObject::Create("Camera");
        cam->transform()->set_position({0, 0, -10});
        camera = cam->AddComponent<Camera>();
    }
    template <typename C> C* Shape(Vector3 pos, Vector3 euler = {}, Vector3 scale = Vector3::one()) {
        GameObject* go = GameObject::Create("Shape");
        go->transform()->set_position(pos);
        go->transform()->set_eulerAngles(euler);
        go->transform()->set_localScale(scale);
        return go->AddComponent<C>();
    }
    Camera* camera = nullptr;
};

TEST_F(ColliderOutlineTest, ShapesProjectWithTheirPlaceTurnAndWorldScale) {
    struct Case {
        const char* what;
        Collider* collider;
        Bounds expect;
        std::size_t corners;  // 0: round, not checked
    };
    // Width 2 around x 1 covers 0 to 2, and height 1 around y 2 covers 1.5 to 2.5: 540 to 924 and
    // 1248 to 1440 in pixels.
    auto* box = Shape<BoxCollider>({1, 2, 0}, {}, {2, 1, 1});
    auto* offset = Shape<BoxCollider>({0, 0, 0});
    // The scale of 2 in y moves the centre to y 2 and makes the box 2 high, so it covers y 1 to 3.
    offset->center = {0, 1, 0};  // local centre, scaled by the object
    offset->transform()->set_localScale({1, 2, 1});
    auto* turned = Shape<BoxCollider>({0, 0, 0}, {0, 90, 0});
    turned->size = {1, 1, 4};  // its depth turns into width
    auto* ball = Shape<SphereCollider>({0, 0, 0}, {}, {1, 3, 1});  // the largest axis scales a ball
    // Set further back than the others: under an orthographic view, depth must not change the
    // size. The height of 4 includes the round ends, hence 2 units up and 2 down.
    auto* upright = Shape<CapsuleCollider>({0, 0, 5});
    upright->height = 4;
    // Scaling the long axis by 2 stretches the length only; the expected box stays 1 unit high.
    auto* lying = Shape<CapsuleCollider>({0, 0, 0}, {}, {2, 1, 1});
    lying->direction = 0;
    const Case cases[] = {
        {"box", box, {540, 960 + 1.5f * kPx, 540 + 2 * kPx, 960 + 2.5f * kPx}, 4},
        {"offset centre", offset, {540 - 0.5f * kPx, 960 + kPx, 540 + 0.5f * kPx, 960 + 3 * kPx}, 4},
        {"turned box", turned, {540 - 2 * kPx, 960 - 0.5f * kPx, 540 + 2 * kPx, 960 + 0.5f * kPx}, 4},
        {"ball", ball, {540 - 1.5f * kPx, 960 - 1.5f * kPx, 540 + 1.5f * kPx, 960 + 1.5f * kPx}, 0},
        {"capsule", upright, {540 - 0.5f * kPx, 960 - 2 * kPx, 540 + 0.5f * kPx, 960 + 2 * kPx}, 0},
        {"capsule along x", lying, {540 - 2 * kPx, 960 - 0.5f * kPx, 540 + 2 * kPx, 960 + 0.5f * kPx}, 0},
    };
    for (const Case& c : cases) {
        const auto outline = ColliderOutline::Project(*c.collider, *camera);
        const Bounds b = Of(outline);
        EXPECT_NEAR(b.x0, c.expect.x0, 0.5f) << c.what;
        EXPECT_NEAR(b.y0, c.expect.y0, 0.5f) << c.what;
        EXPECT_NEAR(b.x1, c.expect.x1, 0.5f) << c.what;
        EXPECT_NEAR(b.y1, c.expect.y1, 0.5f) << c.what;
        // The number of points on a curve is left open. More than 16 is enough to tell a round
        // outline from a box.
        if (c.corners) EXPECT_EQ(outline.size(), c.corners) << c.what;
        else EXPECT_GT(outline.size(), 16u) << c.what;
    }
}

TEST_F(ColliderOutlineTest, ABoxTurnedAboutTheViewAxisIsADiamond) {
    auto* box = Shape<BoxCollider>({0, 0, 0}, {0, 0, 45});
    const auto outline = ColliderOutline::Project(*box, *camera);
    ASSERT_EQ(outline.size(), 4u);
    // Half the diagonal of a unit square, about 135.8 pixels: each corner lies this far from the
    // centre.
    const float r = std::sqrt(0.5f) * kPx;
    for (Vector2 p : outline) EXPECT_NEAR(Vector2::Distance(p, {540, 960}), r, 0.5f);
    // Counter-clockwise on a y-up screen: positive signed area.
    float area = 0;
    // The shoelace sum, which gives twice the signed area. The modulo joins the last corner to the
    // first; without that edge the sum would be wrong.
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // A square with half-diagonal r has area 2 * r * r, here 192 * 192 = 36864. A clockwise
    // outline would give the same number with a minus sign.
    EXPECT_NEAR(area * 0.5f, 2 * r * r, 1.0f);
}

TEST_F(ColliderOutlineTest, FlatOrBrokenShapesHaveNoOutline) {
    // With no width, the box seen from the front collapses to a line, which encloses nothing.
    auto* flat = Shape<BoxCollider>({0, 0, 0}, {}, {0, 1, 1});
    EXPECT_TRUE(ColliderOutline::Project(*flat, *camera).empty());
    auto* nan = Shape<SphereCollider>({0, 0, 0});
    nan->radius = std::nanf("");
    EXPECT_TRUE(ColliderOutline::Project(*nan, *camera).empty());

    EXPECT_TRUE(ColliderOutline::ConvexHull({{0, 0}, {1, 1}, {2, 2}, {1, 1}}).empty());  // one line
    // Seven points go in: four corners, one inside, one on the bottom edge and a second (1, 1).
    const auto square = ColliderOutline::ConvexHull({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}, {0.5f, 0}, {1, 1}});
    EXPECT_EQ(square.size(), 4u);  // inner, edge and repeated points dropped
}

}  // namespace
