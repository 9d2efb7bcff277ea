#pragma once
// A fresh engine world and kit for each test: the kit's frame (KitSystems, as
// the kit lab runs it), storage in a temporary folder, no remote reader
// (defaults), the system clock and locale, a new dispatcher.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/core/KitSystems.h"
#include "kit/core/Loom.h"
#include "kit/core/ZBOtherConfigs.h"
#include "kit/core/ZBTimeTools.h"
#include "kit/core/ZBTools.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Time.h"
#include "platform/services/ClientThread.h"
#include "platform/storage/StorageTestUtil.h"

namespace kittest {

namespace fs = std::filesystem;
using storage_test::TempDir;

class KitTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::World::Get().Install(kit::KitSystems());
        kit::Loom::ResetForTests();
        kit::ZBOtherConfigs::SetRemoteConfigReader(nullptr);
        kit::ZBTimeTools::SetClock(nullptr);
        kit::ZBTools::SetLocaleSource(nullptr);
    }
    void TearDown() override {
        EngineTest::TearDown();
        platform::ClientThread::SetDrivenClock(false);
        kit::Loom::ResetForTests();
        kit::ZBOtherConfigs::SetRemoteConfigReader(nullptr);
        kit::ZBTimeTools::SetClock(nullptr);
        kit::ZBTools::SetLocaleSource(nullptr);
    }
    /// Turns the kit's debug log on (the remote switch reads its on-value).
    static void DebugLogOn() {
        kit::ZBOtherConfigs::SetRemoteConfigReader([](const std::string& key, const std::string& def) {
            return key == kit::ZBOtherConfigs::DebugLogKey ? std::string("on") : def;
        });
    }
    /// From here to the test's end the services' latencies count in the frames'
    /// game time (the services slot moves the clock each frame), as in a
    /// headless kit lab run: a 60 s ad takes 3600 frames, not a minute. Call it
    /// before the stand-ins are installed.
    static void DriveServicesClock() {
        platform::ClientThread::SetDrivenClock(true);
        platform::ClientThread::AdvanceTo(platform::Time::unscaledTime());
    }
    /// Simulates a restart for the stored values: both stores read from disk again.
    static void ReloadStores() { storage_test::StorageRoot::Reload(); }

    TempDir tmp;
    storage_test::StorageRoot storage{tmp.path / "save"};
};

}  // namespace kittest
