#include "GimmickFixture.h"

#include "game/play/ClimbOnWalls.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"

using namespace platform;
using gimmicktest::ExpectNear;

namespace {

struct ClimbCase {
    const char* name;
    Vector3 surfaceAt, surfaceSize;
    Vector3 probeEuler;  // the ray runs along the probe's down axis
    Vector3 startEuler;
    Vector3 up, forward;  // expected after one frame
};

class ClimbOnWallsTest : public gimmicktest::GimmickTest, public ::testing::WithParamInterface<ClimbCase> {};

// One frame turns the object outright: up along the surface normal, heading
// kept, pitch cleared; a ceiling gives +180 (never -180); a normal along the
// forward axis stands it upright; no hit leaves the rotation as it was. (With
// a level forward axis; a pitched one projects the normal differently.)
TEST_P(ClimbOnWallsTest, RollsTheUpAxisOntoTheSurfaceBelowTheProbe) {
    const ClimbCase& c = GetParam();
    Box("Surface", c.surfaceAt, c.surfaceSize);
    GameObject* probe = GameObject::Create("Probe");
    probe->transform()->set_rotation(Quaternion::Euler(c.probeEuler));
    GameObject* climber = GameObject::Create("Climber");
    climber->transform()->set_rotation(Quaternion::Euler(c.startEuler));
    climber->AddComponent<game::ClimbOnWalls>()->SetProbe(probe->transform());
    Frames(1);
    ExpectNear(climber->transform()->up(), c.up);
    ExpectNear(climber->transform()->forward(), c.forward);
}

const float kS = 0.5f;    // sin 30
const float kC = 0.8660254f;  // cos 30

INSTANTIATE_TEST_SUITE_P(
    ClimbOnWalls, ClimbOnWallsTest,
    ::testing::Values(
        ClimbCase{"FloorClearsRollKeepsHeading", {0, -1, 0}, {10, 1, 10}, {0, 0, 0}, {0, 30, 40},
                  {0, 1, 0}, {kS, 0, kC}},
        ClimbCase{"WallOnTheRight", {1, 0, 0}, {0.2f, 10, 10}, {0, 0, 90}, {0, 0, 0}, {-1, 0, 0}, {0, 0, 1}},
        ClimbCase{"WallOnTheLeft", {-1, 0, 0}, {0.2f, 10, 10}, {0, 0, -90}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
        ClimbCase{"Ceiling", {0, 1, 0}, {10, 0.2f, 10}, {0, 0, 180}, {0, 0, 0}, {0, -1, 0}, {0, 0, 1}},
        ClimbCase{"SurfaceFacingAlongForward", {0, 0, 1}, {10, 10, 0.2f}, {-90, 0, 0}, {0, 0, 30}, {0, 1, 0},
                  {0, 0, 1}},
        ClimbCase{"NothingWithinReach", {0, -3, 0}, {10, 1, 10}, {0, 0, 0}, {0, 0, 30},
                  Quaternion::Euler(0, 0, 30) * Vector3::up(), {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClimbOnWallsTest, WithoutAProbeItLogsOnceAndTurnsNothing) {
    LogCapture log;
    Box("Floor", {0, -1, 0}, {10, 1, 10});
    GameObject* climber = GameObject::Create("Climber");
    climber->transform()->set_rotation(Quaternion::Euler(0, 0, 30));
    Quaternion start = climber->transform()->rotation();
    climber->AddComponent<game::ClimbOnWalls>();
    Frames(3);
    EXPECT_EQ(climber->transform()->rotation(), start);
    EXPECT_TRUE(log.Contains("has no rayOrigin"));
}

}  // namespace
