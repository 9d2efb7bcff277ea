#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBMaxInter.h"
#include "kit/ads/ZBMaxReward.h"
#include "kit/core/Loom.h"
#include "kit/core/ZBStaticParams.h"
#include "kit/sdk/ZBSDKManager.h"
#include "kit/KitFixture.h"
#include "platform/engine/Time.h"
#include "platform/services/MaxStandIn.h"
#include "platform/services/Services.h"

namespace kit {

using platform::Services;

/// The MAX interstitial units against the MAX-like stand-in, a frame at a
/// time: before each frame the stand-in's thread has delivered everything
/// due, so what a frame sees is reproducible in game time.
class MaxStandInTest : public kittest::KitTest {
protected:
    std::vector<std::string> events;   // analytics events, by name
    std::vector<bool> focus;           // what the game's focus listener heard
    // Set when an event arrives on another thread than the one that ran SetUp.
    bool eventOffMainThread = false;
    std::map<std::string, std::string> remote;
    platform::MaxStandIn* max = nullptr;

    void SetUp() override {
        KitTest::SetUp();
        Services::Reset();
        Loom::Initialize();
        ZBStaticParams::MaxInterstitialId = "iv-main";
        ZBStaticParams::MaxSpareInterstitialId = "";
        ZBStaticParams::MaxRewardedId = "rv-main";
        ZBStaticParams::MaxSpareRewardedId = "";
        ZBStaticParams::MaxReviewRewardedId = "";
        const auto mainThread = std::this_thread::get_id();
        ZBAdsHooks& hooks = ZBAdsHooks::Get();
        hooks = {};  // only what the test watches
        hooks.trackEvent = [this, mainThread](std::string_view name, const nlohmann::ordered_json&) {
            if (std::this_thread::get_id() != mainThread) eventOffMainThread = true;
            events.emplace_back(name);
        };
        // Looks into remote at the time of the call, so a test may change a value after SetUp.
        hooks.getRemoteConfigStr = [this](std::string_view key, std::string_view def) {
            auto it = remote.find(std::string(key));
            return it == remote.end() ? std::string(def) : it->second;
        };
        ZBSDKManager::Instance()->SetGameFocusListener = [this](bool f) { focus.push_back(f); };
    }
    void TearDown() override {
        if (max) max->WaitIdle();
        ZBAdsHooks::Get() = ZBAdsHooks::KitAnalytics();
        Services::Reset();
        KitTest::TearDown();
    }

    // units is the text of a JSON object, spliced in after the defaults: no load latency, no close
    // delay, an ecpm of 2.
    void InstallMax(const char* units) {
        std::string error;
        auto settings = platform::ServiceSettings::Parse(
            std::string(R"({"max": {"defaultUnit": {"loadLatency": 0, "closeDelay": 0, "ecpm": 2}, "units": )") + units +
                "}}",
            "", &error);
        ASSERT_TRUE(settings) << error;
        auto options = platform::MaxOptions::FromSettings(*settings, &error);
        ASSERT_TRUE(options) << error;
        auto standIn = std::make_unique<platform::MaxStandIn>(*options, Services::Recorder());
        max = standIn.get();
        Services::SetMax(std::move(standIn));
        ZBMaxInter::Instance()->SetInterstitialCallback();
        ZBMaxReward::Instance()->SetRewardCallback();
    }
    /// Frames until `seconds` of game time have passed.
    void Pump(double seconds) {
        const double end = platform::Time::time() + seconds;
        while (platform::Time::time() < end) {
            max->WaitIdle();
            Frames(1);
        }
        // Delivers what fell due during the last frame and gives it a frame to be handled; Pump(0)
        // amounts to just this.
        max->WaitIdle();
        Frames(1);
    }
    std::size_t Count(const char* call) { return Services::Recorder().Count("max", call); }
    int Events(const char* name) { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
};

}  // namespace kit
