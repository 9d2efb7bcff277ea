/*
 * Rotates known vectors and compares where they land, so the tests fix the handedness, axis order
 * and degree units of Quaternion rather than its stored components. Degenerate inputs, such as
 * opposite directions and the zero vector, are covered because a plain formula would divide by
 * zero there.
 */
#include <gtest/gtest.h>

#include "platform/core/Quaternion.h"

using platform::Quaternion;
using platform::Vector3;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

// The convention: z about z, then x about x, then y about y, world axes.
TEST(Quaternion, EulerAppliesZThenXThenYAboutWorldAxes) {
    struct Case { Vector3 euler; Vector3 in; Vector3 out; };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},   // heading turns forward to right
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},    // pitch down
        {{0, 0, 90}, Vector3::right(), Vector3::up()},        // roll
        // z first (right -> up), then x 90 (up -> forward), then y 90 (forward -> right)
        {{90, 90, 90}, Vector3::right(), Vector3::right()},
        {{0, 90, 90}, Vector3::right(), Vector3::up()},
        {{90, 90, 0}, Vector3::up(), Vector3::right()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        // For euler (90, 90, 0) and up: z 0 leaves up, x 90 takes it to forward, y 90 takes that
        // to right.
        ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
    }
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    const Vector3 angles[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 5}, {80, 300, 170}, {0, 180, 0}, {30, 0, 270}};
    for (const auto& e : angles) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        // Different angle triples can describe one rotation, so the effect on a vector is
        // compared, not the angles. (1, 2, 3) lies on no axis, so a wrong turn about x, y or z
        // moves it.
        ExpectNear(back * Vector3(1, 2, 3), q * Vector3(1, 2, 3));
        Vector3 got = q.eulerAngles();
        EXPECT_GE(got.x, 0); EXPECT_LT(got.x, 360);
        EXPECT_GE(got.y, 0); EXPECT_LT(got.y, 360);
    }
}

TEST(Quaternion, FromToRotationHandlesOppositeDirections) {
    const Vector3 dirs[] = {Vector3::up(), Vector3::right(), Vector3::forward(), Vector3(1, 1, 0).normalized()};
    for (const auto& d : dirs) {
        // Opposite vectors have a zero cross product, so it gives no axis to turn about and
        // normalizing it would yield NaN.
        Quaternion q = Quaternion::FromToRotation(d, -d);
        EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w));
        ExpectNear(q * d, -d);
    }
    ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::right()) * Vector3::up(), Vector3::right());
    // Forward is perpendicular to up, so an unwanted spin about up would show here.
    ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::up()) * Vector3::forward(), Vector3::forward());
}

TEST(Quaternion, LookRotationAndInverse) {
    Quaternion q = Quaternion::LookRotation(Vector3::right());
    ExpectNear(q * Vector3::forward(), Vector3::right());
    ExpectNear(q * Vector3::up(), Vector3::up());
    ExpectNear(Quaternion::Inverse(q) * Vector3::right(), Vector3::forward());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-3);
}

TEST(Vector3, AngleAndNormalizeOfZero) {
    EXPECT_NEAR(Vector3::Angle(Vector3::up(), Vector3::right()), 90, 1e-4);
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::right()), 0);
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
}
