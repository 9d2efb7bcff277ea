#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kit/ads/ZBAdsHooks.h"
#include "kit/core/Loom.h"
#include "kit/sdk/ZBSDKManager.h"
#include "kit/KitFixture.h"
#include "platform/engine/Time.h"
#include "platform/services/AdmobStandIn.h"
#include "platform/services/Services.h"

namespace kit {

using platform::Services;

/// The AdMob-like stand-in installed from a settings text, driven a frame at a
/// time: before each frame its thread has delivered everything posted, so what
/// a frame sees is reproducible in game time. The hooks record what the tests
/// watch: events by name with their parameters, key events, focus.
class AdmobStandInTest : public kittest::KitTest {
protected:
    struct Event {
        std::string name;
        nlohmann::ordered_json params;
    };
    std::vector<Event> events;
    std::vector<std::pair<int, double>> keyEvents;
    std::vector<std::string> adjust;
    std::vector<bool> focus;
    bool eventOffMainThread = false;
    std::map<std::string, std::string> remote;
    platform::AdmobStandIn* admob = nullptr;

    void SetUp() override {
        KitTest::SetUp();
        Services::Reset();
        Loom::Initialize();
        const auto mainThread = std::this_thread::get_id();
        ZBAdsHooks& hooks = ZBAdsHooks::Get();
        hooks = {};
        hooks.trackEvent = [this, mainThread](std::string_view name, const nlohmann::ordered_json& params) {
            if (std::this_thread::get_id() != mainThread) eventOffMainThread = true;
            events.push_back({std::string(name), params});
        };
        hooks.logKeyEvent = [this](int type, double revenue) { keyEvents.emplace_back(type, revenue); };
        hooks.adjTrackEvent = [this](ZBAdjustEvent e) { adjust.push_back(AdjustEventName(e)); };
        hooks.getRemoteConfigStr = [this](std::string_view key, std::string_view def) {
            auto it = remote.find(std::string(key));
            return it == remote.end() ? std::string(def) : it->second;
        };
        ZBSDKManager::Instance()->SetGameFocusListener = [this](bool f) { focus.push_back(f); };
    }
    void TearDown() override {
        if (admob) admob->WaitIdle();
        ZBAdsHooks::Get() = ZBAdsHooks::KitAnalytics();
        Services::Reset();
        KitTest::TearDown();
    }

    /// `section`: the members of the "admob" section after the defaults
    /// (no latency, no close delay), e.g. R"("units": {...})".
    void InstallAdmob(const std::string& section = "") {
        std::string error;
        std::string text = R"({"admob": {"initLatency": 0, "defaultUnit": {"loadLatency": 0, "closeDelay": 0, "ecpm": 2})";
        if (!section.empty()) text += ", " + section;
        text += "}}";
        auto settings = platform::ServiceSettings::Parse(text, "", &error);
        ASSERT_TRUE(settings) << error;
        auto options = platform::AdmobOptions::FromSettings(*settings, &error);
        ASSERT_TRUE(options) << error;
        auto standIn = std::make_unique<platform::AdmobStandIn>(*options, Services::Recorder());
        admob = standIn.get();
        Services::SetAdmob(std::move(standIn));
    }
    /// Frames until `seconds` of game time have passed.
    void Pump(double seconds) {
        const double end = platform::Time::time() + seconds;
        while (platform::Time::time() < end) {
            admob->WaitIdle();
            Frames(1);
        }
        admob->WaitIdle();
        Frames(1);
    }
    std::size_t Count(const char* call) { return Services::Recorder().Count("admob", call); }
    /// Calls `call` of the stand-in whose first argument is `unit`.
    std::size_t CountFor(const char* call, const std::string& unit) {
        std::size_t n = 0;
        for (const auto& c : Services::Recorder().CallsOf("admob"))
            if (c.call == call && !c.args.empty() && c.args[0] == unit) ++n;
        return n;
    }
    int Events(const std::string& name) {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.name == name; }));
    }
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }
};

}  // namespace kit
