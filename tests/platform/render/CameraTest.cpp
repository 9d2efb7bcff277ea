/*
 * Checks how Camera converts between screen pixels and world space, and how Camera::main picks a
 * camera. The fixture puts one tagged camera at (2, 3, -10) with no turn, and its view depends on
 * the static Screen size. A test that changes the resolution therefore changes what the camera
 * calls return.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/engine/EngineFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

using namespace platform;

namespace {

class CameraTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Screen is static and outlives a test, so its size is reset here and again in TearDown.
        // The engine is set up before any object is created and torn down last.
        Screen::Reset();
        GameObject* go = GameObject::Create("Main Camera");
        go->set_tag(Camera::kMainCameraTag);
        go->transform()->set_position({2, 3, -10});
        camera = go->AddComponent<Camera>();
    }
    void TearDown() override {
        Screen::Reset();
        EngineTest::TearDown();
    }
    Camera* camera = nullptr;
};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 2e-3f);
    EXPECT_NEAR(a.y, b.y, 2e-3f);
    EXPECT_NEAR(a.z, b.z, 2e-3f);
}

TEST_F(CameraTest, ScreenDefaultsToPortraitReferenceAndRefusesNegativeSizes) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    LogCapture log;
    Screen::SetResolution(-1, 100);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_TRUE(log.Contains("refused"));
    // Zero is accepted where a negative size was refused, and aspect then answers 0 instead of
    // dividing by zero.
    Screen::SetResolution(0, 0);
    EXPECT_EQ(Screen::aspect(), 0.0f);
}

TEST_F(CameraTest, ScreenPointsMapToTheOrthographicView) {
    camera->orthographicSize = 8;
    // orthographicSize is half the view's height, so half the width is 8 * 1080 / 1920 = 4.5
    // units, and the lower-left corner lies at (-2.5, -5).
    const float halfW = 8.0f * 1080.0f / 1920.0f;
    struct Case {
        Vector3 screen, world;
    } cases[] = {
        {{540, 960, 10}, {2, 3, 0}},                  // centre, 10 units in front
        {{0, 0, 0}, {2 - halfW, 3 - 8, -10}},         // lower-left corner
        {{1080, 1920, 5}, {2 + halfW, 3 + 8, -5}},    // upper-right corner
        {{270, 1440, 1}, {2 - halfW / 2, 3 + 4, -9}},
    };
    for (const Case& c : cases) {
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
    }
    // The view follows the screen: a landscape screen shows more width for the same size.
    Screen::SetResolution(1920, 1080);
    // Half the width is now 8 * 1920 / 1080, about 14.22, which puts the right edge at x 16.22.
    ExpectNear(camera->ScreenToWorldPoint({1920, 540, 0}), {2 + 8.0f * 1920.0f / 1080.0f, 3, -10});
}

TEST_F(CameraTest, TurnedCameraUsesItsOwnAxes) {
    camera->transform()->set_eulerAngles({0, 90, 0});  // looking along +x, right is -z
    // Depth 4 moves along +x to 6. The right edge moves along -z by 5 * 1080 / 1920 = 2.8125, to
    // -12.8125, with the size left at its default.
    ExpectNear(camera->ScreenToWorldPoint({1080, 960, 4}), {2 + 4, 3, -10 - 5.0f * 1080.0f / 1920.0f});
    ExpectNear(camera->WorldToScreenPoint({6, 3, -10}), {540, 960, 4});
}

TEST_F(CameraTest, ZeroSizedScreenGivesFiniteResults) {
    Screen::SetResolution(0, 0);
    const Vector3 w = camera->ScreenToWorldPoint({10, 10, 1});
    const Vector3 s = camera->WorldToScreenPoint({5, 5, 5});
    for (float v : {w.x, w.y, w.z, s.x, s.y, s.z}) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(CameraTest, MainIsTheActiveEnabledCameraWithTheMainTag) {
    // The second camera never gets the main tag, so it must not step in when the first one is
    // disabled.
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->set_enabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Enabled again first, so that only the inactive object can explain the second null.
    camera->set_enabled(true);
    camera->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
