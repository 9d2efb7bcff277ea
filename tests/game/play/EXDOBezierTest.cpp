/*
 * Checks the Bezier path sampler and the tween that moves an object along such a path. The sampler
 * tests work on a bare path: a table fixes how many samples a number of control points yields, and
 * a curve with hand-checked values fixes where they lie. The tween tests need a running world, so
 * they use the engine fixture and step frames past the tween's duration.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/play/EXDOBezier.h"
#include "platform/engine/EngineFixture.h"
#include "platform/tween/Tweens.h"

using namespace platform;
using Path = game::EXDOBezier::BezierPath;

namespace {

// x grows by one per point, so no two points are equal and a sample matched to the wrong anchor
// shows up.
std::vector<Vector3> Points(int n) {
    std::vector<Vector3> out;
    for (int i = 0; i < n; ++i) out.push_back({float(i), float(i % 3), 0});
    return out;
}

struct CountCase {
    int controlPoints;
    int segmentCount;
    int samples;
};

class BezierCounts : public ::testing::TestWithParam<CountCase> {};

// 50 samples shared by controlPoints / 3 segments, plus the start once. Past
// 150 points each drawn segment still gets its one sample, its end anchor.
TEST_P(BezierCounts, SampleCountFollowsThePointCount) {
    const CountCase& c = GetParam();
    Path path;
    auto points = Points(c.controlPoints);
    path.CreateCurve(points);
    EXPECT_EQ(path.segmentCount, c.segmentCount);
    ASSERT_EQ(int(path.pathPoints.size()), c.samples);
    // front() and back() on an empty vector are undefined, so cases without a curve end here.
    if (c.samples == 0) return;
    EXPECT_EQ(path.pathPoints.front(), points.front());
    // Can be lower than segmentCount: 6 points give segmentCount 2 but 5 / 3 = 1 drawn, so that
    // path ends at points[3].
    int drawn = (c.controlPoints - 1) / 3;
    EXPECT_EQ(path.pathPoints.back(), points[std::size_t(drawn * 3)]);  // last whole segment's end anchor
}

// With 10 points, 50 / 3 = 16 samples for each of 3 segments plus the start make 49.
INSTANTIATE_TEST_SUITE_P(EXDOBezier, BezierCounts,
                         ::testing::Values(CountCase{0, 0, 0}, CountCase{3, 1, 0}, CountCase{4, 1, 51},
                                           CountCase{5, 1, 51}, CountCase{6, 2, 26}, CountCase{7, 2, 51},
                                           CountCase{10, 3, 49}, CountCase{13, 4, 49}, CountCase{151, 50, 51},
                                           CountCase{153, 51, 51}, CountCase{154, 51, 52}));

TEST(EXDOBezier, SamplesFollowTheCurveAndJointsAppearOnce) {
    const Vector3 p[] = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {10, -10, 0}, {20, -10, 0}, {20, 0, 0}};
    EXPECT_EQ(Path::BezierPathCalculation(p[0], p[1], p[2], p[3], 0), p[0]);
    EXPECT_EQ(Path::BezierPathCalculation(p[0], p[1], p[2], p[3], 1), p[3]);
    Vector3 mid = Path::BezierPathCalculation(p[0], p[1], p[2], p[3], 0.5f);
    // At t = 0.5 the weights are 1/8, 3/8, 3/8, 1/8, so x = 3.75 + 1.25 and y = 3.75 + 3.75.
    EXPECT_FLOAT_EQ(mid.x, 5.0f);
    EXPECT_FLOAT_EQ(mid.y, 7.5f);

    Path path;
    path.CreateCurve(p);
    ASSERT_EQ(path.pathPoints.size(), 51u);  // 1 + 2 * 25
    // Index 0 is the start and 1 to 25 the first segment, so 25 is the joint and 26 is already one
    // step into the second.
    EXPECT_EQ(path.pathPoints[25], p[3]);
    EXPECT_NE(path.pathPoints[26], p[3]);
    EXPECT_EQ(path.pathPoints[1], Path::BezierPathCalculation(p[0], p[1], p[2], p[3], 1.0f / 25.0f));

    path.CreateCurve(p);  // appends a second run
    EXPECT_EQ(path.pathPoints.size(), 102u);
    path.DeletePath();
    EXPECT_TRUE(path.pathPoints.empty());
}

class DOBezierTest : public enginetest::EngineTest {};

TEST_F(DOBezierTest, MovesAlongTheCurveAndEndsOnTheLastAnchor) {
    Transform* t = GameObject::Create("Mover")->transform();
    const std::vector<Vector3> p = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};
    Tween tween = game::EXDOBezier::DOBezier(t, p, 1.0f);
    EXPECT_TRUE(tween.IsActive());
    Frames(30);
    EXPECT_GT(t->position().y, 2.0f);  // the chord from start to end runs along y = 0
    // 65 frames in all, five more than the one-second tween needs.
    Frames(35);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(t->position(), p.back());
}

TEST_F(DOBezierTest, TooFewPointsLeaveTheObjectWhereItIs) {
    Transform* t = GameObject::Create("Mover")->transform();
    t->set_position({1, 2, 3});
    const std::vector<Vector3> p = {{5, 5, 5}, {6, 6, 6}};
    Tween tween = game::EXDOBezier::DOBezier(t, p, 0.5f);
    // Outlasts the half-second duration of 30 frames, so a late move would be seen too.
    Frames(40);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(t->position(), Vector3(1, 2, 3));
}

}  // namespace
