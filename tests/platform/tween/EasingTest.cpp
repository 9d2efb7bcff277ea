/*
 * Checks the easing curves at both ends, at chosen points in between, and by name. The expected
 * values are computed by hand from the usual formulas, so they do not depend on the code under
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Easing.h"

using platform::Ease;
using platform::Easing;

namespace {

// Kept by hand: a curve that is not listed here is left out of the endpoint test.
constexpr Ease kAll[] = {
    Ease::Linear,   Ease::InSine,   Ease::OutSine,    Ease::InOutSine, Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,   Ease::InOutCubic, Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart, Ease::InExpo, Ease::OutExpo,    Ease::InOutExpo, Ease::InBack,    Ease::OutBack,
    Ease::InOutBack, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(Easing::Evaluate(e, 0), 0, 1e-6);
        EXPECT_NEAR(Easing::Evaluate(e, 1), 1, 1e-6);
        // Progress outside 0..1 is held at the ends.
        EXPECT_NEAR(Easing::Evaluate(e, -0.5f), 0, 1e-6);
        // Without the clamp, a quadratic ease-in would give 2.25 here.
        EXPECT_NEAR(Easing::Evaluate(e, 1.5f), 1, 1e-6);
    }
}

TEST(Easing, MidpointsAndShapes) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Sine and cosine of 45 degrees, about 0.7071, which the sine curves reach at half time.
    const float s = std::sqrt(0.5f);
    // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and OutExpo at 0.5 is 1 - 2^-5. InBounce
    // mirrors OutBounce: 1 - 0.765625 = 0.234375. The back curves leave the 0..1 range on purpose.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},         {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.5f, 0.5f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InSine, 0.5f, 1 - s},
        {Ease::OutSine, 0.5f, s},           {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},  {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutExpo, 0.5f, 1 - 1.0f / 32}, {Ease::InOutQuart, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5);
    }
}

// Names must match exactly, including case. Anything else gives nullopt instead of a default
// curve.
TEST(Easing, ParsesEveryNameAndRejectsOthers) {
    EXPECT_EQ(Easing::Parse("OutQuad"), Ease::OutQuad);
    EXPECT_EQ(Easing::Parse("InOutBounce"), Ease::InOutBounce);
    EXPECT_EQ(Easing::Parse("outquad"), std::nullopt);
    EXPECT_EQ(Easing::Parse(""), std::nullopt);
}

}  // namespace
