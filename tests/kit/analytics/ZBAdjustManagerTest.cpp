#include "kit/analytics/ZBAdjustManager.h"

#include "kit/analytics/AnalyticsFixture.h"
#include "kit/core/ZBEasySaveManager.h"
#include "kit/core/ZBTools.h"
#include "kit/sdk/ZBSDKManager.h"
#include "platform/core/Log.h"

namespace kittest {

using kit::ZBAdjustManager;
using kit::ZBAnalyticsManager;

class ZBAdjustManagerTest : public AnalyticsTest {
protected:
    ZBAdjustManager& A() { return *ZBAdjustManager::Instance(); }
    // Makes the remote configuration ready with these values (a JSON object text).
    void Ready(const std::string& values) {
        Install(R"({"remoteconfig": {"latency": 0, "values": )" + values +
                R"(}, "firebase": {"latency": 0}, "adjust": {"latency": 0, "attribution": )" + attribution + "}}");
        kit::ZBStaticParams::AdjustInitMode = "6";  // the start waits for the test
        ZBAnalyticsManager::Instance()->InitializeSdk();
        ASSERT_TRUE(Until([&] { return ZBAnalyticsManager::Instance()->remoteConfigReady; }));
    }
    std::string attribution = R"({"organicPolls": -1})";
    std::vector<std::string> sources;
    void WatchUserSource() {
        kit::ZBSDKManager::Instance()->OnUserSourceWithClickLabelListenerCallback =
            [this](bool organic, const std::string& network, const std::string& label) {
                sources.push_back(std::string(organic ? "organic " : "paid ") + network + " " + label);
            };
    }
};

TEST_F(ZBAdjustManagerTest, StartModesWaitForTheirCondition) {
    Ready(R"({"adjust_init_mode": "1", "adjust_level_start_num": "3"})");
    A().set_levelStartNum(2);
    A().InitAdjust();
    EXPECT_FALSE(A().adjustStarted);
    A().ADJTrackEvent("tok", kit::ZBAdjustEvent::None);  // not started: nothing
    EXPECT_EQ(Count("adjust", "TrackEvent"), 0u);
    A().set_levelStartNum(1);
    A().InitAdjust();
    EXPECT_TRUE(A().adjustStarted);
    A().InitAdjust();  // started once only
    EXPECT_EQ(Count("adjust", "Start"), 1u);
    EXPECT_EQ(Count("adjust", "TrackThirdPartySharing"), 1u);
}

TEST_F(ZBAdjustManagerTest, GameTimeModeCountsEarlierRunsAndFocusLossAdds) {
    kit::ZBTools::SavePrefsInt(kit::ZBTools::PlayTimeKey, 40);  // earlier runs
    kit::ZBTools::SavePrefsInt(kit::ZBTools::AppOpenTimeKey, static_cast<int>(now));
    Ready(R"({"adjust_init_mode": "5", "adjust_init_time": "60"})");
    A().InitAdjust();
    Run(10);
    A().OnApplicationFocus(false);
    A().OnApplicationFocus(false);  // a second loss adds nothing twice
    EXPECT_EQ(kit::ZBTools::GetPrefsInt(kit::ZBTools::PlayTimeKey, 0), 40 + static_cast<int>(real));
    EXPECT_FALSE(A().adjustStarted);
    Run(12);
    EXPECT_TRUE(A().adjustStarted);  // 40 + 20 s reached at a 3 s check
    EXPECT_GE(A().gameTimeSeconds, 60);
}

TEST_F(ZBAdjustManagerTest, OrganicThenAChangeWhilePollingReportsOnce) {
    attribution = R"({"organicPolls": 4, "network": "Facebook Installs", "campaign": "c", "clickLabel": "lbl"})";
    Ready(R"({"adjust_init_mode": "0"})");
    WatchUserSource();
    A().InitAdjust();
    ASSERT_TRUE(Until([&] { return A().attributionHandled; }));
    ASSERT_TRUE(Until([&] { return !sources.empty(); }));
    Run(5);
    EXPECT_EQ(sources, std::vector<std::string>{"paid Facebook Installs lbl"});
    EXPECT_EQ(A().attributionPollCount, 4);  // the callback and three polls said organic, the fourth changed
    EXPECT_FALSE(A().polling());
    EXPECT_EQ(kit::ZBEasySaveManager::Instance()->LoadSimpleData("adjust_network", ""), "Facebook Installs");
    EXPECT_EQ(Count("thinkingdata", "UserSetOnce") > 0, true);
    auto tracked = Names("thinkingdata", "Track");
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "adjust_attribution"), 1);
}

TEST_F(ZBAdjustManagerTest, OrganicThatStaysOrganicPolls58TimesThenReportsOnce) {
    Ready(R"({"adjust_init_mode": "0"})");
    WatchUserSource();
    A().InitAdjust();
    ASSERT_TRUE(Until([&] { return A().attributionHandled; }));
    Run(70);
    EXPECT_EQ(A().attributionPollCount, 58);
    EXPECT_EQ(sources, std::vector<std::string>{"organic Organic "});
    auto tracked = Names("thinkingdata", "Track");
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "adjust_poll"), 58);
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "adjust_attribution_done"), 1);
}

TEST_F(ZBAdjustManagerTest, ALaterRunTellsTheStoredSourceWithoutSubscribing) {
    kit::ZBEasySaveManager::Instance()->SaveSimpleData("adjust_network", "Google Ads");
    kit::ZBEasySaveManager::Instance()->SaveSimpleData("adjust_click_label", "x");
    WatchUserSource();
    Ready(R"({"adjust_init_mode": "0"})");  // activation starts the client at once
    A().InitAdjust();
    Run(1);
    EXPECT_EQ(sources, std::vector<std::string>{"paid Google Ads x"});
    EXPECT_EQ(Count("adjust", "AttributionCallback"), 0u);
}

TEST_F(ZBAdjustManagerTest, TokensComeFromTheOnlineTable) {
    Ready(R"({"adjust_online_events": "{\"Level_Enter\":\"le\"}"})");
    EXPECT_EQ(A().HandleZBADJTrackEvent(kit::ZBAdjustEvent::Level_Enter), "le");
    EXPECT_EQ(A().HandleZBADJTrackEvent(kit::ZBAdjustEvent::None), "");
    EXPECT_EQ(A().HandleZBADJTrackEvent(kit::ZBAdjustEvent::Banner_Show), "");
}

}  // namespace kittest

namespace kittest {

// The start marker is written by this run's own start; only one found from an
// earlier run is announced as such, once, however often InitAdjust runs.
TEST_F(ZBAdjustManagerTest, OnlyAnEarlierRunsMarkerIsAnnounced) {
    const char* line = "Attribution started in an earlier run";
    Ready(R"({"adjust_init_mode": "0", "zb_debug_log": "on"})");
    kit::ZBSDKManager::Instance();  // its remote reader turns the kit's log on
    {
        platform::LogCapture log;
        A().InitAdjust();  // a first run: starts now
        A().InitAdjust();  // level starts and ad closes call it again
        A().InitAdjust();
        EXPECT_TRUE(A().adjustStarted);
        EXPECT_FALSE(log.Contains(line));
    }
    // The next run: a fresh manager over the same stored preferences.
    platform::World::Get().Reset();
    {
        platform::LogCapture log;
        A().InitAdjust();
        A().InitAdjust();
        EXPECT_TRUE(A().adjustStarted);
        const std::string all = log.All();
        std::size_t n = 0;
        for (std::size_t p = all.find(line); p != std::string::npos; p = all.find(line, p + 1)) ++n;
        EXPECT_EQ(n, 1u);
    }
    EXPECT_EQ(Count("adjust", "Start"), 2u);
}

}  // namespace kittest
