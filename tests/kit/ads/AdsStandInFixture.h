#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "kit/KitFixture.h"
#include "kit/ads/ZBAdmobManager.h"
#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBAdsManager.h"
#include "kit/ads/ZBAnythinkManager.h"
#include "kit/ads/ZBH5Ad.h"
#include "kit/ads/ZBInterstitialAd.h"
#include "kit/ads/ZBMaxManager.h"
#include "kit/ads/ZBRewardAd.h"
#include "kit/core/Loom.h"
#include "kit/core/ZBStaticParams.h"
#include "kit/sdk/ZBSDKManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/services/AdmobStandIn.h"
#include "platform/services/ClientThread.h"
#include "platform/services/MaxStandIn.h"
#include "platform/services/Services.h"
#include "platform/services/TopOnStandIn.h"

namespace kit {

/// The whole mediation against the three network stand-ins, the host and the
/// price comparator, a frame at a time: before each frame every stand-in's
/// thread has delivered what is due, so a frame sees a reproducible state.
class AdsStandInTest : public kittest::KitTest {
protected:
    std::vector<std::string> events;  // analytics events, by name
    std::vector<bool> focus;          // what the game's focus listener heard
    std::vector<std::string> routes;  // "Interstitial Price Max", ...
    std::map<std::string, std::string> remote;

    void SetUp() override {
        KitTest::SetUp();
        platform::Services::Reset();
        Loom::Initialize();
        ZBStaticParams::MaxInterstitialId = "max-iv";
        ZBStaticParams::MaxSpareInterstitialId = "";
        ZBStaticParams::MaxRewardedId = "max-rv";
        ZBStaticParams::MaxSpareRewardedId = "";
        ZBStaticParams::MaxReviewRewardedId = "max-review";
        ZBStaticParams::AdmobInterstitialId = "admob-iv";
        ZBStaticParams::AdmobRewardedId = "admob-rv";
        ZBStaticParams::AdmobAppOpenId = "";
        ZBStaticParams::TopOnAppId = "topon-app";
        ZBStaticParams::TopOnAppKey = "topon-key";
        ZBStaticParams::TopOnInterstitialId = "topon-iv";
        ZBStaticParams::TopOnRewardedId = "topon-rv";
        ZBAdsHooks& hooks = ZBAdsHooks::Get();
        hooks = ZBAdsHooks::KitAnalytics();
        hooks.trackEvent = [this](std::string_view name, const nlohmann::ordered_json&) { events.emplace_back(name); };
        hooks.getRemoteConfigStr = [this](std::string_view key, std::string_view def) {
            auto it = remote.find(std::string(key));
            return it == remote.end() ? std::string(def) : it->second;
        };
        hooks.getRemoteConfigInt = nullptr;  // read through the text above
        hooks.logRewardBtnClick = nullptr;
        hooks.initAdjust = nullptr;
        hooks.adjTrackEvent = nullptr;
        hooks.adjRvShowTimeEvent = nullptr;
        hooks.setUserProperty = nullptr;
        hooks.trackMaxRevenue = nullptr;
        hooks.trackTopOnRevenue = nullptr;
        hooks.logKeyEvent = nullptr;
        hooks.routeChosen = [this](ZBAdsManager::ADType t, AdRoute::Way w, AdRoute::Target g) {
            routes.push_back(std::string(ZBAdsManager::MemberName(t)) + " " + std::string(AdRoute::MemberName(w)) +
                             " " + std::string(AdRoute::MemberName(g)));
        };
        ListenToFocus();
    }
    void ListenToFocus() {
        ZBSDKManager::Instance()->SetGameFocusListener = [this](bool f) { focus.push_back(f); };
    }
    /// A new process for the next case of a table: fresh world, kit objects,
    /// dispatcher and stand-ins (the stored preferences stay).
    void Restart() {
        WaitIdle();
        platform::Services::Reset();
        platform::World::Get().Reset();
        Loom::ResetForTests();
        Loom::Initialize();
        ListenToFocus();
    }
    void TearDown() override {
        WaitIdle();
        ZBAdsHooks::Get() = ZBAdsHooks::KitAnalytics();
        ZBH5Ad::OnInterAdCloseCallback = nullptr;
        ZBH5Ad::OnRewardAdCloseCallback = nullptr;
        ZBH5Ad::OnRewardPlayFailCallback = nullptr;
        platform::Services::Reset();
        KitTest::TearDown();
    }

    /// Installs the stand-ins from a services settings text and starts the three networks.
    void Install(const std::string& settingsJson) {
        StartNetworks(settingsJson);
        if (HasFatalFailure()) return;
        Pump(0.2);
    }
    /// The same without letting them answer: the caller moves its own clock.
    void StartNetworks(const std::string& settingsJson) {
        std::string error;
        auto settings = platform::ServiceSettings::Parse(settingsJson, "", &error);
        ASSERT_TRUE(settings) << error;
        ASSERT_TRUE(platform::Services::Install(*settings, &error)) << error;
        ZBAdmobManager::Instance()->InitSdk();
        ZBMaxManager::InitSdk();
        ZBAnythinkManager::Instance()->InitSdk();
    }
    /// Each stand-in has run what it was handed; on the driven clock, what is due by now.
    void WaitIdle() {
        using platform::Services;
        if (platform::ClientThread::drivenClock()) return platform::ClientThread::SettleAll();
        if (auto* m = dynamic_cast<platform::MaxStandIn*>(&Services::Max())) m->WaitIdle();
        if (auto* a = dynamic_cast<platform::AdmobStandIn*>(&Services::Admob())) a->WaitIdle();
        if (auto* t = dynamic_cast<platform::TopOnStandIn*>(&Services::TopOn())) t->WaitIdle();
    }
    /// Frames until `seconds` of game time have passed.
    void Pump(double seconds) {
        const double end = platform::Time::time() + seconds;
        while (platform::Time::time() < end) {
            WaitIdle();
            Frames(1);
        }
        WaitIdle();
        Frames(1);
        WaitIdle();
        Frames(1);
    }
    int Events(const char* name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
};

}  // namespace kit
