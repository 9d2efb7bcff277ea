/*
 * Checks movement along a path twice over: as the sampled curve that PathSampler builds, and as
 * the tween that drives a Transform along it. The sampler checks work on plain points with no
 * frames stepped, while the tween checks step the engine through Wait and then compare positions.
 */
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/EngineFixture.h"
#include "platform/tween/PathSampler.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {

class PathTest : public enginetest::EngineTest {
public:
    // Turns seconds into 60 fps frames. The added 0.5 rounds to the nearest count instead of
    // cutting off.
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(PathTest, ALinearPathStartsWhereTheObjectIsAndKeepsAnEvenSpeed) {
    GameObject* go = GameObject::Create("Mover");
    go->transform()->set_position({0, 0, 0});
    // Length 4: one unit right, then three up.
    Tween t = Tweens::Path(go->transform(), {{1, 0, 0}, {1, 3, 0}}, 4).SetEase(Ease::Linear);
    Wait(0.5f);
    ExpectNear(go->transform()->position(), {0.5f, 0, 0}, 0.02f);
    // Now 2 s in at one unit per second: one unit went on the first leg and one on the climb,
    // hence (1, 1, 0).
    Wait(1.5f);
    ExpectNear(go->transform()->position(), {1, 1, 0}, 0.02f);
    Wait(2.1f);
    ExpectNear(go->transform()->position(), {1, 3, 0});
    EXPECT_FALSE(t.IsActive());
}

TEST_F(PathTest, CurvedPathsMeetTheirPoints) {
    const Vector3 start{0, 0, 0};
    const std::vector<Vector3> through{{2, 2, 0}, {4, 0, 0}, {6, 2, 0}};
    PathSampler cr(start, through, PathType::CatmullRom, 10);
    // One start sample plus 10 for each of three segments makes 31, so samples 10 and 20 fall on
    // the given points.
    ASSERT_EQ(cr.samples().size(), 1u + 3 * 10);
    ExpectNear(cr.samples()[10], through[0]);
    ExpectNear(cr.samples()[20], through[1]);
    ExpectNear(cr.At(1), through[2]);
    EXPECT_GT(cr.length(), Vector3::Distance(start, through[2]));

    // Bezier: handles then anchor; the curve is the Bernstein form, so its middle is known.
    const std::vector<Vector3> bez{{0, 3, 0}, {3, 3, 0}, {3, 0, 0}};
    PathSampler b(start, bez, PathType::CubicBezier, 10);
    ASSERT_EQ(b.samples().size(), 11u);
    // At t = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125, which gives (1.5, 2.25, 0).
    ExpectNear(b.samples()[5], {0.375f * 3 + 0.125f * 3, 0.375f * 3 + 0.375f * 3, 0});
    ExpectNear(b.samples().back(), bez[2]);

    GameObject* go = GameObject::Create("Mover");
    Tweens::Path(go->transform(), bez, 1, PathType::CubicBezier);
    Wait(1.1f);
    ExpectNear(go->transform()->position(), bez[2]);
}

TEST_F(PathTest, DegeneratePathsNeitherCrashNorPinTheObject) {
    {
        LogCapture captured;
        // A cubic segment takes three points, so the fourth is left over and the curve still ends
        // at the third.
        PathSampler odd({0, 0, 0}, {{1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {9, 9, 9}}, PathType::CubicBezier, 4);
        EXPECT_TRUE(captured.Contains("threes"));
        ExpectNear(odd.At(1), {3, 0, 0});
    }
    PathSampler single({1, 2, 3}, {}, PathType::CatmullRom, 5);
    ExpectNear(single.At(0.5f), {1, 2, 3});

    GameObject* go = GameObject::Create("Mover");
    bool done = false;
    Tweens::Path(go->transform(), {}, 0.5f).OnComplete([&] { done = true; });
    Wait(0.2f);
    // The empty path runs out its 0.5 s and completes, but it must not write the old position back
    // over this move.
    go->transform()->set_position({5, 0, 0});  // physics or code may move it meanwhile
    Wait(0.4f);
    EXPECT_TRUE(done);
    ExpectNear(go->transform()->position(), {5, 0, 0});
}

TEST_F(PathTest, ALocalPathMovesInTheParentsSpace) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform(), false);
    parent->transform()->set_position({10, 0, 0});
    Tweens::LocalPath(child->transform(), {{0, 2, 0}}, 0.5f);
    Wait(0.6f);
    ExpectNear(child->transform()->localPosition(), {0, 2, 0});
    ExpectNear(child->transform()->position(), {10, 2, 0});
}

}  // namespace
