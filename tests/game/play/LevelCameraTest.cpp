/*
 * Checks that the level camera keeps what the player has to see clear of the on-screen controls.
 * The first tests feed numbers to the framing formula and turn its result back into pixels. The
 * last one loads each listed level in the real game scene, measures the colliders of its traps,
 * goals, coins and gimmicks in world heights, projects those heights through the live camera and
 * compares them with the edges of the control strip and the top bar.
 */
#include "LevelFixture.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <tuple>

#include "game/play/ButtonEvent.h"
#include "game/play/CoinPickup.h"
#include "game/play/LevelCamera.h"
#include "game/play/Map.h"
#include "game/play/Map28ButtonEvent.h"
#include "game/play/PlayTexts.h"
#include "game/play/Spring.h"
#include "game/play/Test.h"
#include "game/play/WallWalkerAndJumper.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/physics/Collider.h"

namespace {

using game::LevelCamera;

// Band edges are world heights; base and size are orthographic sizes, that is, half the height of
// the view in world units.
struct FrameCase {
    const char* what;
    float bottom, top, base;
    float size;  // expected
};

class LevelCameraFrame : public ::testing::TestWithParam<FrameCase> {};

// On the 1920-high screen with 320 px of strip and 330 of bar the band is 1270 px.
TEST_P(LevelCameraFrame, TheBandLandsBetweenStripAndBar) {
    const FrameCase& c = GetParam();
    const LevelCamera::Frame f = LevelCamera::FrameBand(c.bottom, c.top, c.base, 1920, 320, 330);
    EXPECT_NEAR(f.size, c.size, 1e-4f) << c.what;
    // The view is 2 * size units tall over 1920 px: size 4.5 gives 213.33 px per unit. The view's
    // centre lies at pixel 960, counted from the bottom.
    const float ppu = 1920.0f / (2 * f.size);
    auto pixel = [&](float y) { return (y - f.centreY) * ppu + 960.0f; };
    EXPECT_NEAR(pixel(c.bottom), 320.0f, 0.01f) << c.what << ": the band's bottom sits on the strip";
    // Only an upper limit, because a low band keeps the base size and leaves free space above it;
    // the bottom is matched exactly.
    EXPECT_LE(pixel(c.top), 1920.0f - 330.0f + 0.01f) << c.what << ": the band's top stays under the bar";
}

// The second case is the border: 1270 px at 213.33 px per unit is about 5.95 units, which still
// fits size 4.5. A band of 6.65 units does not, so the size grows to 6.65 * 1920 / (2 * 1270),
// about 5.03.
INSTANTIATE_TEST_SUITE_P(
    LevelCamera, LevelCameraFrame,
    ::testing::Values(FrameCase{"a low level keeps the given size", -3.7f, -1.6f, 4.5f, 4.5f},
                      FrameCase{"a band exactly as tall as the open screen", -3.0f, -3.0f + 1270.0f / 213.3333f, 4.5f,
                                4.5f},
                      FrameCase{"a tall level widens the view", -3.2f, 3.45f, 4.5f, 6.65f * 1920.0f / 2540.0f},
                      FrameCase{"a deep level too", -7.8f, -1.0f, 4.5f, 6.8f * 1920.0f / 2540.0f}));

TEST(LevelCameraFrameEdges, ANonsenseBandOrScreenKeepsTheGivenSize) {
    // In turn: an empty band, one with its top below its bottom, a screen without height, and a
    // 600 px screen on which strip and bar would take 650 px and leave no open space.
    for (auto [bottom, top, screenH, strip, bar] : {std::tuple{1.0f, 1.0f, 1920.0f, 320.0f, 330.0f},
                                                    std::tuple{2.0f, 1.0f, 1920.0f, 320.0f, 330.0f},
                                                    std::tuple{0.0f, 5.0f, 0.0f, 320.0f, 330.0f},
                                                    std::tuple{0.0f, 5.0f, 600.0f, 320.0f, 330.0f}})
        EXPECT_FLOAT_EQ(LevelCamera::FrameBand(bottom, top, 4.5f, screenH, strip, bar).size, 4.5f);
}

class LevelCameraLevels : public playtest::AllLevels {};

// The collider's lowest and highest world heights (its box's corners, its sphere's or capsule's reach).
std::pair<float, float> HeightSpan(const platform::Collider& c) {
    const platform::Transform* t = c.transform();
    const platform::Collider::Geometry g = c.geometry();
    const platform::Vector3 s = t->lossyScale();
    float lo = 1e9f, hi = -1e9f;
    if (g.kind == platform::Collider::Geometry::Kind::Box) {
        // The three low bits of i pick the side on x, y and z, so 0 to 7 visits each corner once.
        // Transforming the corners, not just the centre, takes the object's rotation and scale
        // into account.
        for (int i = 0; i < 8; ++i) {
            const platform::Vector3 corner{g.center.x + g.size.x * ((i & 1) ? 0.5f : -0.5f),
                                           g.center.y + g.size.y * ((i & 2) ? 0.5f : -0.5f),
                                           g.center.z + g.size.z * ((i & 4) ? 0.5f : -0.5f)};
            const float y = t->TransformPoint(corner).y;
            lo = std::min(lo, y), hi = std::max(hi, y);
        }
    } else {
        const float y = t->TransformPoint(g.center).y;
        const bool capsule = g.kind == platform::Collider::Geometry::Kind::Capsule;
        // Ignores rotation and uses the largest scale axis, so a capsule lying on its side gets a
        // taller span than it fills. That can only make the check stricter. Radius 0.2 and height
        // 0.6 at scale 1 reach 0.3 each way.
        const float r = std::max(std::fabs(g.radius), capsule ? std::fabs(g.height) * 0.5f : 0.0f) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        lo = y - r, hi = y + r;
    }
    return {lo, hi};
}

// Decides what the level test measures. A new gimmick type that carries neither tag has to be
// added here, or its colliders are skipped without a failure.
bool MustBeSeen(const platform::GameObject& go) {
    return go.CompareTag(game::PlayTexts::kTrapTag) || go.CompareTag(game::PlayTexts::kGoalTag) ||
           go.GetComponent<game::CoinPickup>() || go.GetComponent<game::ButtonEvent>() ||
           go.GetComponent<game::Map28ButtonEvent>() || go.GetComponent<game::Spring>() ||
           go.GetComponent<game::Test>() || go.GetComponent<game::WallWalkerAndJumper>();
}

// Every trap, goal, coin and gimmick of every level lies, at the level start,
// in the screen between the control strip and the top bar of the game scene.
TEST_F(LevelCameraLevels, EveryLevelsThingsToSeeAreClearOfTheControls) {
    const int count = static_cast<int>(game::GameSet::instance().matter->AllMapName.size());
    // Keeps a short or empty level list from passing the loop below with little or nothing
    // checked.
    ASSERT_GE(count, 19);
    for (int i = 0; i < count; ++i) {
        game::GameManager* gm = StartLevel(i);
        ASSERT_TRUE(gm && gm->map && gm->ca) << "level " << i + 1;
        const auto framing = platform::GameObject::FindObjectsOfType<LevelCamera>();
        ASSERT_EQ(framing.size(), 1u);
        ASSERT_TRUE(gm->map->GetComponent<game::LevelView>()) << "level " << i + 1 << " has no view band";
        // Strip and bar heights are given for a 1920-high screen, so k scales them to the actual
        // one. The 1 px added on each side absorbs rounding.
        const float h = static_cast<float>(platform::Screen::height()), k = h / 1920.0f;
        const float low = framing[0]->stripHeight * k - 1, high = h - framing[0]->barHeight * k + 1;
        int seen = 0;
        for (platform::Collider* c : gm->map->gameObject()->GetComponentsInChildren<platform::Collider>(false)) {
            if (!MustBeSeen(*c->gameObject())) continue;
            const auto [bottom, top] = HeightSpan(*c);
            // Only the screen height is read, so x and z can stay 0.
            const float lo = gm->ca->WorldToScreenPoint({0, bottom, 0}).y, hi = gm->ca->WorldToScreenPoint({0, top, 0}).y;
            EXPECT_GE(lo, low) << "level " << i + 1 << ": '" << c->gameObject()->name() << "' is under the controls";
            EXPECT_LE(hi, high) << "level " << i + 1 << ": '" << c->gameObject()->name() << "' is under the top bar";
            ++seen;
        }
        // Without this, a level in which the filter matched nothing would pass unchecked.
        EXPECT_GT(seen, 0) << "level " << i + 1;
        const float start = gm->ca->WorldToScreenPoint(gm->map->PlayerPos->position()).y;
        EXPECT_GE(start, low) << "level " << i + 1 << ": the character starts under the controls";
    }
}

}  // namespace
