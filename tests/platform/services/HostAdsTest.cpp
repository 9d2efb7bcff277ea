#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/ClientThread.h"
#include "platform/services/HostStandIn.h"

using namespace platform;

namespace {

/// The host's H5 and native ads, reporting through the kit's entry points from
/// the host's own thread; each test's log records what arrived, in order.
class HostAdsTest : public ::testing::Test {
protected:
    std::mutex mutex;
    std::vector<std::string> log;

    HostOptions Options(const std::string& host) {
        std::string error;
        auto s = ServiceSettings::Parse(R"({"host": )" + host + "}", "", &error);
        EXPECT_TRUE(s) << error;
        auto o = HostOptions::FromSettings(*s, &error);
        EXPECT_TRUE(o) << error;
        return o ? *o : HostOptions{};
    }
    void Note(std::string what) {
        std::lock_guard lock(mutex);
        log.push_back(std::move(what));
    }
    void Listen(HostStandIn& host) {
        HostAdCallbacks cb;
        cb.rewardClose = [this](bool earned) { Note(earned ? "rewardClose(true)" : "rewardClose(false)"); };
        cb.rewardShowFail = [this] { Note("rewardShowFail"); };
        cb.interClose = [this] { Note("interClose"); };
        cb.interStartPlay = [this](double e) { Note("interStart(" + std::to_string(e) + ")"); };
        cb.rewardStartPlay = [this](double e) { Note("rewardStart(" + std::to_string(e) + ")"); };
        cb.h5LogEvent = [this](const std::string& name, const std::string& params) { Note(name + " " + params); };
        cb.logEvent = [this](const std::string& info) { Note("logEvent " + info); };
        host.SetAdCallbacks(cb);
    }
    std::vector<std::string> Log() {
        std::lock_guard lock(mutex);
        return log;
    }
    CallRecorder recorder;
};

TEST_F(HostAdsTest, H5AdsStartThenCloseByType) {
    struct Case {
        const char* options;
        int type;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {R"({"h5Ready": true, "h5Revenue": 0.5, "h5CloseDelay": 0})", 2,
         {R"(h5_ad_start {"ad_type":2})", "rewardStart(0.500000)", "rewardClose(true)"}},
        {R"({"h5Ready": true, "h5Revenue": 0.5, "h5CloseDelay": 0, "h5Reward": false})", 2,
         {R"(h5_ad_start {"ad_type":2})", "rewardStart(0.500000)", "rewardClose(false)"}},
        {R"({"h5Ready": true, "h5Revenue": 0.25, "h5CloseDelay": 0})", 1,
         {R"(h5_ad_start {"ad_type":1})", "interStart(0.250000)", "interClose"}},
        {R"({"h5Ready": true, "h5ShowFailures": 1})", 2, {"rewardShowFail"}},
        {R"({"h5Ready": true, "h5ShowFailures": -1})", 1, {"interClose"}},
        {R"({"h5Ready": false})", 2, {"rewardShowFail"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        log.clear();
        HostStandIn host(Options(c.options), recorder);
        Listen(host);
        EXPECT_TRUE(host.ShowH5Ads(c.type).ok());
        host.WaitIdle();
        EXPECT_EQ(Log(), c.reports);
        EXPECT_EQ(host.Ads().h5Type, 0) << "nothing left on screen";
    }
}

/// The clients' latencies on the driven clock for one test (from 0), real seconds again after it.
struct DrivenClock {
    DrivenClock() {
        ClientThread::SetDrivenClock(true);
        ClientThread::AdvanceTo(0);
    }
    ~DrivenClock() { ClientThread::SetDrivenClock(false); }
};

TEST_F(HostAdsTest, OneH5AdAtATimeAndAnEarlyCloseEarnsNothing) {
    DrivenClock clock;
    HostStandIn host(Options(R"({"h5Ready": true, "h5CloseDelay": 60})"), recorder);
    Listen(host);
    ASSERT_TRUE(host.ShowH5Ads(2).ok());
    EXPECT_EQ(host.Ads().h5Type, 2);
    EXPECT_FALSE(host.H5AdsReady().value.value_or(true)) << "the one on screen is used";
    EXPECT_FALSE(host.ShowH5Ads(1).ok());
    EXPECT_FALSE(host.ShowH5Ads(3).ok()) << "only interstitial and rewarded H5 ads";
    ClientThread::AdvanceTo(30);
    EXPECT_EQ(Log(), (std::vector<std::string>{R"(h5_ad_start {"ad_type":2})", "rewardStart(0.000000)"}));
    host.CloseH5Ad();
    ClientThread::AdvanceTo(30);
    EXPECT_EQ(Log().back(), "rewardClose(false)");
    EXPECT_EQ(host.Ads().h5Type, 0);
    ClientThread::AdvanceTo(60);  // the ad's own close comes due and finds it gone
    host.WaitIdle();
    const std::vector<std::string> heard = Log();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "rewardClose(false)"), 1) << "one close, one answer";
    EXPECT_EQ(host.Ads().h5Type, 0);
}

TEST_F(HostAdsTest, NativeAdsLoadShowInTheirRectangleReportAndGo) {
    HostStandIn host(Options(R"({"nativeLoadLatency": 0, "nativeEcpm": "not a number"})"), recorder);
    Listen(host);
    EXPECT_FALSE(*host.IsNativeAdReady().value);
    EXPECT_TRUE(host.ShowNative({0, 0, 10, 10}, "", "home").ok());
    EXPECT_FALSE(host.Ads().nativeShown) << "nothing loaded, nothing shown";
    ASSERT_TRUE(host.LoadNative("native-unit").ok());
    host.WaitIdle();
    EXPECT_TRUE(*host.IsNativeAdReady().value);
    ASSERT_TRUE(host.ShowNative({10, 20, 300, 200}, "Main Camera", "home").ok());
    EXPECT_TRUE(host.ShowNative({10, 40, 300, 200}, "Main Camera", "home").ok()) << "moves, no second impression";
    host.WaitIdle();
    const HostStandIn::AdsOnScreen ads = host.Ads();
    EXPECT_TRUE(ads.nativeShown);
    EXPECT_EQ(ads.nativeRect.y, 40);
    EXPECT_EQ(ads.nativePosition, "home");
    ASSERT_EQ(Log().size(), 1u);
    const auto info = nlohmann::json::parse(Log()[0].substr(std::string("logEvent ").size()));
    EXPECT_EQ(info["eventName"], "native_impression");
    EXPECT_EQ(info["ad_ecpm"], "not a number") << "the host's text goes as it is";
    ASSERT_TRUE(host.RemoveNative().ok());
    EXPECT_FALSE(host.Ads().nativeShown);
    EXPECT_FALSE(*host.IsNativeAdReady().value) << "a shown native ad is used up";
}

TEST_F(HostAdsTest, ANativeLoadThatDoesNotFillNeverGetsReady) {
    HostStandIn host(Options(R"({"nativeFill": false, "nativeLoadLatency": 0})"), recorder);
    ASSERT_TRUE(host.LoadNative("native-unit").ok());
    host.WaitIdle();
    EXPECT_FALSE(*host.IsNativeAdReady().value);
}

}  // namespace
