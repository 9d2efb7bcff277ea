// The tests' main: every test starts with an empty world and a fresh list of
// the platform's systems, as a run of the game builds at start-up. A test that
// needs other slots (save, draw, recorders) installs its own list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/frame/PlatformSystems.h"

namespace {

class FreshSystems : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        platform::World::Get().Reset();
        platform::World::Get().Install(platform::PlatformSystems());
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSystems);
    return RUN_ALL_TESTS();
}
