#pragma once
// A kit with its analytics clients as stand-ins, a settable clock (a Saturday
// at noon UTC unless a test moves it), draws and locale, and frames that move
// the clock with them.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "kit/KitFixture.h"
#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBAdsManager.h"
#include "kit/analytics/AnalyticsSources.h"
#include "kit/analytics/ZBAnalyticsManager.h"
#include "kit/core/ZBStaticParams.h"
#include "platform/services/Services.h"

namespace kittest {

class AnalyticsTest : public KitTest {
protected:
    /// 2027-01-02 12:00:00 UTC, a Saturday.
    static constexpr std::int64_t kSaturdayNoon = 1798891200;

    void SetUp() override {
        KitTest::SetUp();
        platform::Services::Reset();
        kit::ZBStaticParams::ThinkingDataAppId = "td-app";
        kit::ZBStaticParams::ThinkingDataServerUrl = "http://td.invalid";
        kit::ZBStaticParams::AdjustAppToken = "adj-token";
        kit::ZBStaticParams::AdjustInitMode = "0";
        kit::ZBAdsHooks::Get() = kit::ZBAdsHooks::KitAnalytics();
        kit::AnalyticsSources s;
        s.unixNow = [this] { return now; };
        s.realtime = [this] { return real; };
        s.utcOffset = [](std::int64_t) { return 0; };
        s.randomInt = [this] { return draw; };
        s.language = [] { return std::string("en"); };
        s.region = [] { return std::string("US"); };
        kit::ZBAnalyticsManager::SetSources(s);
        kit::ZBTimeTools::SetClock([this] { return now; });
        kit::Loom::Initialize();
    }
    void TearDown() override {
        platform::Services::Reset();
        kit::ZBAnalyticsManager::SetSources(kit::AnalyticsSources::Default());
        kit::ZBAdsHooks::Get() = kit::ZBAdsHooks::KitAnalytics();
        kit::ZBStaticParams::ThinkingDataAppId.clear();
        kit::ZBStaticParams::ThinkingDataServerUrl.clear();
        kit::ZBStaticParams::AdjustAppToken.clear();
        kit::ZBStaticParams::AdjustInitMode = "0";
        KitTest::TearDown();
    }

    /// Installs the stand-ins from a services settings text (latencies 0 unless given).
    void Install(const std::string& settings) {
        std::string error;
        auto s = platform::ServiceSettings::Parse(settings, tmp.path.string(), &error);
        ASSERT_TRUE(s) << error;
        ASSERT_TRUE(platform::Services::Install(*s, &error)) << error;
    }

    /// Steps frames of 1/60 s for `seconds`, the clocks moving with them.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) Frame();
    }
    void Frame() {
        platform::World::Get().Step(1.0f / 60.0f);
        ++frames;
        real = frames / 60.0;
        now = base + frames / 60;
    }
    /// Frames until `done` holds: the client threads answer in real time. A
    /// generous real-time limit only guards against a hang.
    template <typename F>
    bool Until(F done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    /// Calls `seen` whenever the ads manager reads its mediation settings
    /// (SetAdsData), the read itself going on as before.
    static void OnAdsDataRead(std::function<void()> seen) {
        kit::ZBAdsHooks::Get().getRemoteConfigStr = [seen = std::move(seen),
                                                     read = kit::ZBAdsHooks::KitAnalytics().getRemoteConfigStr](
                                                        std::string_view key, std::string_view def) {
            if (key == kit::ZBAdsManager::adConfigKey) seen();
            return read(key, def);
        };
    }
    std::size_t Count(const std::string& client, const std::string& call) {
        return platform::Services::Recorder().Count(client, call);
    }
    /// The names of `client`'s recorded events (the first argument of `call`).
    std::vector<std::string> Names(const std::string& client, const std::string& call) {
        std::vector<std::string> out;
        for (const auto& c : platform::Services::Recorder().CallsOf(client))
            if (c.call == call) out.push_back(c.args.at(0).get<std::string>());
        return out;
    }
    /// The arguments of the last `call` of `client` whose first argument is `name`.
    nlohmann::json Last(const std::string& client, const std::string& call, const std::string& name) {
        nlohmann::json found;
        for (const auto& c : platform::Services::Recorder().CallsOf(client))
            if (c.call == call && c.args.at(0) == name) found = c.args;
        return found;
    }

    std::int64_t base = kSaturdayNoon;
    std::int64_t now = kSaturdayNoon;
    double real = 0;
    std::int64_t frames = 0;
    int draw = 50;
};

}  // namespace kittest
