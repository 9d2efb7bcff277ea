/*
 * Drives the analytics manager from start-up and remote configuration through events, counters,
 * purchases and messaging. Tests install a JSON settings text, call the manager or the facade,
 * step frames with Run or Until, and then read the recorded client calls. The readiness of the
 * remote configuration is the main shared state, since Firebase events are held until it is set.
 * Settings and AdjustInitMode have to be in place before InitializeSdk, because the activation
 * works with them.
 */
#include "kit/analytics/ZBAnalyticsManager.h"

#include "kit/analytics/AnalyticsFixture.h"
#include "kit/analytics/ZBAdjustManager.h"
#include "kit/core/ZBDebugMenu.h"
#include "kit/core/ZBTools.h"
#include "kit/sdk/ZBSDKManager.h"
#include "platform/core/Log.h"
#include "platform/services/CloudMessagingStandIn.h"

namespace kittest {

using kit::ParamMap;
using kit::StageResult;
using kit::TrackEventPlatform;
using kit::ZBAnalyticsManager;

namespace {
// Zero latencies let the clients answer without a wait. The values mix readable numbers and flags
// with texts that a typed read must refuse, such as 1.5 for an int and yes for a bool.
const char* kReady = R"({"remoteconfig": {"latency": 0, "values": {"extra_key": "5", "ad_interstitial_rules": "[]",
    "num": "12", "frac": "1.5", "flag": "TRUE", "yes": "yes"}},
  "firebase": {"latency": 0}, "messaging": {"latency": 0, "token": "tok-1"},
  "adjust": {"latency": 0}})";
}  // namespace

class ZBAnalyticsManagerTest : public AnalyticsTest {
protected:
    // Asks for the instance on each call instead of keeping a pointer, so it still reaches the
    // current manager after a test has reset the World.
    ZBAnalyticsManager& M() { return *ZBAnalyticsManager::Instance(); }
    bool Ready() { return M().remoteConfigReady; }
};

TEST_F(ZBAnalyticsManagerTest, ActivationRunsItsStepsInOrderOnTheMainThread) {
    Install(kReady);
    std::vector<std::string> order;
    const auto mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    auto note = [&](std::string what) {
        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
        // Adds the number of client calls recorded so far, which lets a callback's place be
        // compared with indices in the recording.
        order.push_back(std::move(what) + "@" + std::to_string(platform::Services::Recorder().Calls().size()));
    };
    kit::ZBSDKManager::Instance()->SetFirebaseFetchDataAsyncSuccess = [&](bool ok) {
        note(ok ? "fetch:true" : "fetch:false");
    };
    OnAdsDataRead([&] { note("SetAdsData"); });
    M().InitializeSdk();
    M().InitializeSdk();  // once only
    // The token subscription comes last in the chain, so waiting for it covers the fetch, the ads
    // data and the attribution start as well.
    ASSERT_TRUE(Until([&] { return Count("messaging", "SubscribeTokenReceived") > 0; }));
    EXPECT_TRUE(allOnMain);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].substr(0, 10), "fetch:true");
    EXPECT_EQ(order[1].substr(0, 10), "SetAdsData");
    // Attribution starts after the ads data, messaging after attribution.
    auto calls = platform::Services::Recorder().Calls();
    // The step name takes ten characters and the @ one more, so the count starts at position 11. A
    // count of 20 means that index 20 is the next call to be recorded, which is why adsAt may
    // equal startAt below.
    std::size_t adsAt = std::stoul(order[1].substr(11)), startAt = 0, subscribeAt = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].client == "adjust" && calls[i].call == "Start") startAt = i;
        if (calls[i].client == "messaging" && calls[i].call == "SubscribeTokenReceived") subscribeAt = i;
    }
    EXPECT_LE(adsAt, startAt);
    EXPECT_LT(startAt, subscribeAt);
    EXPECT_EQ(Count("firebase", "CheckAndFixDependenciesAsync"), 1u);
    EXPECT_EQ(Count("thinkingdata", "Init"), 1u);
    Run(31);
    EXPECT_EQ(Count("thinkingdata", "UserSet"), 2u);  // login properties, then the 30 s active time
}

TEST_F(ZBAnalyticsManagerTest, HeldFirebaseEventsDrainTwoSecondsAfterReadinessThenEveryFive) {
    // The first fetch fails and the next one succeeds, which gives a long stretch before readiness
    // in which events can be held.
    Install(R"({"remoteconfig": {"latency": 0, "fail": {"FetchAsync": {"message": "later", "times": 1}}}, "firebase": {"latency": 0}})");
    kit::ZBStaticParams::AdjustInitMode = "6";  // no attribution events in the way
    M().InitializeSdk();
    ASSERT_TRUE(Until([&] { return Count("remoteconfig", "FetchDone") == 1; }));
    Run(0.1);
    M().TrackEvent("a", TrackEventPlatform::All);
    M().TrackEvent("a", "k", 2, TrackEventPlatform::All);  // same name: dropped for Firebase
    M().TrackEvent("b c", TrackEventPlatform::Firebase);
    M().TrackEvent("d", TrackEventPlatform::All);
    // Holding and the dropping of repeated names apply to Firebase alone: here both events named a
    // arrive at once, and b c is absent because it was meant for Firebase only.
    EXPECT_EQ(Names("thinkingdata", "Track"), (std::vector<std::string>{"a", "a", "d"}));
    EXPECT_EQ(Count("firebase", "LogEvent"), 0u);
    Run(60);
    EXPECT_EQ(Count("firebase", "LogEvent"), 0u);  // never ready: nothing goes out

    M().FetchDataAsync();  // the second fetch succeeds
    ASSERT_TRUE(Until([&] { return Ready(); }));
    const double readyAt = real;
    std::vector<std::pair<double, std::string>> sent;
    // Steps single frames to learn when each event goes out. Noting at most one new name per frame
    // is enough, as the sends lie 5 s apart.
    for (int i = 0; i < 20 * 60; ++i) {
        Frame();
        auto names = Names("firebase", "LogEvent");
        if (names.size() > sent.size()) sent.push_back({real - readyAt, names.back()});
    }
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].second, "a");
    // The space is replaced, because Firebase event names may hold only letters, digits and
    // underscores.
    EXPECT_EQ(sent[1].second, "b_c");
    EXPECT_EQ(sent[2].second, "d");
    // Times count from readiness: the first send comes at 2 s, then 2 + 5 = 7 and 7 + 5 = 12.
    EXPECT_NEAR(sent[0].first, 2, 0.1);
    EXPECT_NEAR(sent[1].first, 7, 0.1);
    EXPECT_NEAR(sent[2].first, 12, 0.1);
    EXPECT_FALSE(M().pendingFirebaseEvents.draining());
    M().TrackEvent("e", TrackEventPlatform::Firebase);  // once ready: at once
    EXPECT_EQ(Names("firebase", "LogEvent").back(), "e");
}

TEST_F(ZBAnalyticsManagerTest, AFailedStartUpChainCallsBackFalseOnceOnTheMainThread) {
    struct Row { const char* settings; };
    // The rows break the chain at different points: the dependency check, the fetch, and a
    // configuration source that is missing.
    const Row rows[] = {
        {R"({"firebase": {"latency": 0, "dependencyStatus": 2}})"},
        {R"({"firebase": {"latency": 0}, "remoteconfig": {"latency": 0, "fail": {"FetchAsync": "x"}}})"},
        {R"({"firebase": {"latency": 0}, "remoteconfig": {"latency": 0, "source": "missing.json"}})"},
    };
    for (const Row& r : rows) {
        // Each row needs a fresh world, fresh services and an empty main-thread queue, or the
        // callbacks and recorded calls of one row would leak into the next.
        platform::World::Get().Reset();
        platform::Services::Reset();
        kit::Loom::ResetForTests();
        kit::Loom::Initialize();
        Install(r.settings);
        std::vector<bool> results;
        const auto mainThread = std::this_thread::get_id();
        bool onMain = true;
        kit::ZBSDKManager::Instance()->SetFirebaseFetchDataAsyncSuccess = [&](bool ok) {
            onMain = onMain && std::this_thread::get_id() == mainThread;
            results.push_back(ok);
        };
        bool adsData = false;
        OnAdsDataRead([&] { adsData = true; });
        M().InitializeSdk();
        ASSERT_TRUE(Until([&] { return !results.empty(); })) << r.settings;
        // A further second gives a repeated callback time to arrive, so the single false below
        // also shows that the chain answers once.
        Run(1);
        EXPECT_EQ(results, std::vector<bool>{false}) << r.settings;
        EXPECT_TRUE(onMain);
        EXPECT_FALSE(Ready());
        EXPECT_FALSE(adsData);
    }
}

TEST_F(ZBAnalyticsManagerTest, TypedReadsFallBackRecordAndReportUnseenKeysOnce) {
    Install(kReady);
    // The dictionary notes where a value came from: a read before readiness is noted with the
    // default it fell back to, a later one with the online text.
    auto& online = kit::ZBDebugMenu::Instance()->OnlineDic;
    EXPECT_EQ(M().GetRemoteConfigStr("k", "x"), "x");
    EXPECT_EQ(online["k"], "default: x");
    M().InitializeSdk();
    ASSERT_TRUE(Until([&] { return Ready(); }));
    // The activation tracks events of its own, so the reads below are measured against this count.
    const std::size_t before = Names("thinkingdata", "Track").size();
    EXPECT_EQ(M().GetRemoteConfigStr("extra_key", ""), "5");
    EXPECT_EQ(M().GetRemoteConfigStr("extra_key", ""), "5");
    EXPECT_EQ(M().GetRemoteConfigStr("ad_interstitial_rules", ""), "[]");  // a kit key: never reported
    auto tracked = Names("thinkingdata", "Track");
    ASSERT_EQ(tracked.size(), before + 1);
    EXPECT_EQ(tracked.back(), "extra_key_5");
    EXPECT_EQ(M().GetRemoteConfigInt("num", 0), 12);
    // 1.5 is not a whole number, so the default 7 comes back. The dictionary still notes the
    // online text, because that note does not depend on the text being readable as an int.
    EXPECT_EQ(M().GetRemoteConfigInt("frac", 7), 7);
    EXPECT_EQ(online["frac"], "online: 1.5");
    EXPECT_TRUE(M().GetRemoteConfigBool("flag", false));
    EXPECT_FALSE(M().GetRemoteConfigBool("yes", false));
    // The values hold no key of this name. Once the configuration is ready, such a read gives the
    // default and leaves no note, unlike the read of k before readiness.
    EXPECT_TRUE(M().GetRemoteConfigBool("empty", true));
    EXPECT_FALSE(online.contains("empty"));
}

TEST_F(ZBAnalyticsManagerTest, LevelEventsCarryResultDurationAndWinOverCollidingKeys) {
    Install(kReady);
    M().LevelEnter(3.5);  // neither a text nor a whole number: nothing
    EXPECT_EQ(Count("thinkingdata", "Track"), 0u);
    EXPECT_EQ(kit::ZBAdjustManager::Instance()->levelStartNum(), 0);

    M().LevelEnd(2, StageResult::Fail);  // no start in this run: duration 0, still sent
    // Track is recorded with the event name first and the properties second, hence the index 1.
    EXPECT_EQ(Last("thinkingdata", "Track", "level_end")[1]["duration"], 0);

    M().LevelEnter(3);
    Run(42);
    // Two of these keys collide with ones the kit fills in itself; mode does not, and has to pass
    // through unchanged.
    ParamMap extra{{"level", "caller's"}, {"is_new_user", "caller's"}, {"mode", "hard"}};
    // The capture has to exist before LevelEnd runs, as the messages about lost keys are written
    // during that call.
    platform::LogCapture log;
    DebugLogOn();
    M().LevelEnd(3, StageResult::Retry, &extra);
    // The caller hears which of its keys lost, once per key although both platforms got the event.
    const std::string all = log.All();
    EXPECT_TRUE(log.Contains("The kit's parameters win over the caller's in level_end: level"));
    EXPECT_TRUE(log.Contains("The kit's parameters win over the caller's in level_end: is_new_user"));
    // The first and the last match at the same position mean that the message occurs exactly once.
    EXPECT_EQ(all.find("level_end: is_new_user"), all.rfind("level_end: is_new_user"));
    auto props = Last("thinkingdata", "Track", "level_end")[1];
    EXPECT_EQ(props["level"], 3);
    EXPECT_EQ(props["result"], "Retry");
    EXPECT_EQ(props["duration"], 42);
    EXPECT_EQ(props["mode"], "hard");
    EXPECT_EQ(props["is_new_user"], "no");  // the kit's attribute wins; first open is unset (1970)
    EXPECT_EQ(props["kit"], "zbkit");
    // The refused 3.5 did not count as a start, so only level 3 does. Both ends count, including
    // the one for level 2 that had no start.
    EXPECT_EQ(kit::ZBAdjustManager::Instance()->levelStartNum(), 1);
    EXPECT_EQ(kit::ZBAdjustManager::Instance()->levelEndNum(), 2);
}

TEST_F(ZBAnalyticsManagerTest, DayFlagsFollowTheInstallAge) {
    Install(kReady);
    // An install six full days ago makes today day 7 when the install day is day 1. The flags up
    // to 7 are therefore on, while 15 is still off.
    kit::ZBTools::SavePrefsInt(kit::ZBTools::FirstOpenTimeKey, static_cast<int>(now - 6 * 86400));
    M().TrackEvent("e", TrackEventPlatform::TD);
    auto props = Last("thinkingdata", "Track", "e")[1];
    EXPECT_EQ(props["retained_d2"], "yes");
    EXPECT_EQ(props["retained_d7"], "yes");
    EXPECT_EQ(props["retained_d15"], "no");
    EXPECT_EQ(props["is_new_user"], "no");
}

// The first run counts as already logged in today (its stored default never
// parses); every later day counts once, a weekend day on both counters.
TEST_F(ZBAnalyticsManagerTest, LoginDaysCountEachNewDayOnceAndWeekendDaysApart) {
    Install(kReady);
    EXPECT_EQ(M().LastLoginTime().Format(), "2027-01-02 12:00:00");  // nothing stored: now
    struct Step {
        std::int64_t at;
        int login, weekend;
    };
    // The two Saturday calls leave both counters alone, Sunday raises login from -1 to 0 and
    // weekend from 0 to 1, and Monday raises login only.
    for (const Step& s : {Step{kSaturdayNoon, -1, 0}, Step{kSaturdayNoon + 3600, -1, 0},
                          Step{kSaturdayNoon + 86400, 0, 1}, Step{kSaturdayNoon + 2 * 86400, 1, 1}}) {
        // The clock has to move before the call, since the login is dated by it.
        now = s.at;
        M().SetUserLoginProperties();
        EXPECT_EQ(M().LoginDay(), s.login) << s.at;
        EXPECT_EQ(M().WeekendLoginDay(), s.weekend) << s.at;
        // The stored login time is renewed even when no day is added: the second step leaves the
        // counters alone but moves the time on by an hour.
        EXPECT_EQ(M().LastLoginTime().Format(), kit::LocalDateTime::FromUnix(s.at, 0).Format());
    }
}

TEST_F(ZBAnalyticsManagerTest, ActiveTimeCountsEachSpanOnceAndSendsMinutes) {
    Install(kReady);
    M().InitializeSdk();
    Run(90);
    M().OnApplicationFocus(false);  // Saturday: weekend time too
    EXPECT_EQ(M().ActivityTime(), 90);
    EXPECT_EQ(M().WeekendActivityTime(), 90);
    // Takes the newest call to the client, so the check relies on the focus loss sending the
    // active time as its last call. The 90 s become 90 / 60 = 1.5 minutes.
    auto props = platform::Services::Recorder().CallsOf("thinkingdata").back().args[0];
    EXPECT_EQ(props["active_minutes"], 1.5);
    EXPECT_EQ(props["weekend_active_minutes"], 1.5);
    Run(30);
    M().OnApplicationQuit();
    EXPECT_EQ(M().ActivityTime(), 120);  // 90 + 30, not 90 + 120
}

// A running app reaches both managers from their creation on: focus loss
// stores the active and the game time, regaining focus is a resume, and the
// end of the app's run is its quit.
TEST_F(ZBAnalyticsManagerTest, TheAppsFocusAndQuitReachBothManagers) {
    Install(R"({"facebook": {"appId": "fb-app", "clientToken": "fb-token", "initLatency": 0}})");
    // The facade first, as a game makes it: made later by a client's answer,
    // its creation would restart the open's time in the middle of the run.
    kit::ZBSDKManager::Instance();
    kit::ZBTools::SavePrefsInt(kit::ZBTools::AppOpenTimeKey, static_cast<int>(now));
    // Both times count from here, however many frames the activation below takes.
    const std::int64_t start = now;
    M().InitializeSdk();
    kit::ZBAdjustManager::Instance();
    // Waiting for the first activation report fixes the count at 1, so the 2 checked later can
    // only come from the resume.
    ASSERT_TRUE(Until([&] { return Count("facebook", "ActivateApp") == 1; }));
    auto playTime = [] { return kit::ZBTools::GetPrefsInt(kit::ZBTools::PlayTimeKey, 0); };
    Run(20);
    platform::Application::SetFocus(false);
    EXPECT_EQ(M().ActivityTime(), now - start);
    EXPECT_EQ(playTime(), now - start);
    platform::Application::SetFocus(true);
    // The resume moves the open time forward to now. Without that, the next loss would add the
    // first 20 s to the play time a second time.
    EXPECT_EQ(kit::ZBTools::GetPrefsInt(kit::ZBTools::AppOpenTimeKey, 0), now);
    EXPECT_EQ(Count("facebook", "ActivateApp"), 2u);  // each resume reports an activation
    Run(10);
    platform::RunOptions lastFrame;
    // One frame is enough for the run to end, and its end is what delivers the quit that stores
    // the last span.
    lastFrame.maxFrames = 1;
    platform::Application::Run(lastFrame);
    EXPECT_EQ(M().ActivityTime(), now - start);
    EXPECT_EQ(playTime(), now - start);

    // A destroyed manager hears nothing more.
    platform::World::Get().Reset();
    // Nothing is compared here: a callback left registered by a destroyed manager would run on a
    // dead object in these two calls.
    platform::Application::SetFocus(false);
    platform::Application::Run(lastFrame);
}

TEST_F(ZBAnalyticsManagerTest, MessagingSubscribesOnceAndHandsTokensAndDataToTheMainThread) {
    Install(R"({"messaging": {"latency": 0, "token": "tok-1",
        "messages": [{"after": 0, "from": "s", "id": "m1", "data": {"k": "v"}}]}})");
    // Both lists are filled by callbacks that arrive some frames later, so they are read only
    // after waiting.
    std::vector<std::string> tokens;
    std::vector<kit::MessageData> messages;
    auto* sdk = kit::ZBSDKManager::Instance();
    sdk->OnNotificationTokenReceived = [&](const std::string& t) { tokens.push_back(t); };
    sdk->OnNotificationOnMessageReceived = [&](const kit::MessageData& m) { messages.push_back(m); };
    EXPECT_TRUE(M().IsFirebaseCloudMessagingSwitchOpen());
    M().SetFirebaseCloudMessaging();
    M().SetFirebaseCloudMessaging();  // a second start never doubles the callbacks
    ASSERT_TRUE(Until([&] { return !tokens.empty() && !messages.empty(); }));
    // The extra half second lets a doubled callback show up before the counts are checked.
    Run(0.5);
    EXPECT_EQ(tokens, std::vector<std::string>{"tok-1"});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].at("k"), "v");
    EXPECT_EQ(Count("messaging", "SubscribeTokenReceived"), 1u);

    // The data reaches the game in the message's order, not sorted; a message
    // without data reaches it not at all.
    auto& fcm = dynamic_cast<platform::CloudMessagingStandIn&>(platform::Services::Messaging());
    // Sorting by key would put action before zone, so this order shows whether it is kept. The
    // empty value of m has to arrive too.
    const std::vector<std::pair<std::string, std::string>> data = {{"zone", "3"}, {"action", "open"}, {"m", ""}};
    fcm.Deliver(platform::CloudMessage{"s", "m2", data});
    fcm.Deliver(platform::CloudMessage{"s", "m3", {}});
    fcm.Deliver(std::nullopt);
    // Two messages are expected in all, m1 from the settings and m2 from here. m3 has no data and
    // the last delivery holds no message, so neither is handed on.
    ASSERT_TRUE(Until([&] { return messages.size() == 2; }));
    Run(0.5);
    ASSERT_EQ(messages.size(), 2u);
    // Copying into plain pairs lets one comparison cover keys, values and order together.
    const std::vector<std::pair<std::string, std::string>> got(messages[1].begin(), messages[1].end());
    EXPECT_EQ(got, data);

    // Turning the switch off deletes the token and tells the game so with an empty text, which
    // arrives as the second token.
    M().SetFirebaseCloudMessagingSwitch(false);
    ASSERT_TRUE(Until([&] { return tokens.size() == 2; }));
    EXPECT_EQ(tokens.back(), "");
    M().SetFirebaseCloudMessagingSwitch(false);  // already off: nothing
    Run(0.5);
    EXPECT_EQ(Count("messaging", "DeleteTokenAsync"), 1u);
}

TEST_F(ZBAnalyticsManagerTest, RevenueSourcesDrawFreshlyAndTheRewardedFlagWaitsForARealSend) {
    Install(R"({"remoteconfig": {"latency": 0, "values": {
        "adjust_revenue_split": "[{\"name\":\"applovin_max_sdk\",\"rate\":30}]",
        "adjust_online_events": "{\"X_RV\":\"3\",\"RV_Show_Time\":\"rvt\"}"}},
        "firebase": {"latency": 0}, "adjust": {"latency": 0}})");
    kit::ZBStaticParams::AdjustInitMode = "6";  // attribution waits
    M().InitializeSdk();
    ASSERT_TRUE(Until([&] { return Ready(); }));
    using T = ZBAnalyticsManager::ZBRevenueTrackType;
    // This fixture value stands for the random draw. With a rate of 30, a draw of 29 still gives
    // the primary source and 30 gives the alternative.
    draw = 29;
    EXPECT_EQ(M().GetRevenueTrackSource(T::AdjustSource), "applovin_max_sdk");
    draw = 30;
    EXPECT_EQ(M().GetRevenueTrackSource(T::AdjustSource), "publisher_sdk");
    EXPECT_EQ(M().GetRevenueTrackSource(T::FirebaseSource), "ad_impression");  // no split list: primary

    // The second value, 6, names the network and ends up in the source text topon_6.
    M().TrackTopOnRevenueEvent({0.02, 6, "unit", "Interstitial", "place"});
    auto revenue = platform::Services::Recorder().CallsOf("adjust").back();
    EXPECT_EQ(revenue.call, "TrackAdRevenue");
    EXPECT_EQ(revenue.args[3], "topon_6");

    // The once-only flag must not be used up by these calls, or the token could never go out after
    // the client has started.
    for (int times : {1, 2, 3}) M().ADJRVShowTimeEvent(times);  // client not started: nothing sent
    EXPECT_EQ(Count("adjust", "TrackEvent"), 0u);
    // Starts the client directly, past the start mode that keeps attribution waiting in this test.
    kit::ZBAdjustManager::Instance()->InnerInitAdjust();
    // X_RV asks for 3 shows: 1 and 2 are too early, 3 sends the token, and 4 sends nothing more.
    for (int times : {1, 2, 3, 4}) M().ADJRVShowTimeEvent(times);
    EXPECT_EQ(Names("adjust", "TrackEvent"), std::vector<std::string>{"rvt"});
    M().ADJRVShowTimeEvent(3);  // sent once per install
    EXPECT_EQ(Count("adjust", "TrackEvent"), 1u);
}

TEST_F(ZBAnalyticsManagerTest, PurchasesCountNewOrdersOnly) {
    Install("{}");
    M().IAPSuccess("Gems", "p1", "o1", "USD", "4.99", "", "consumable", "", false);
    auto first = Last("thinkingdata", "Track", "iap_success")[1];
    EXPECT_EQ(first["is_first_purchase"], true);
    // The price passes through a float, and 4.99 has no exact float form, so it is compared with a
    // tolerance.
    EXPECT_NEAR(first["price"].get<double>(), 4.99, 1e-6);
    // The last argument marks o1 as already known, so this call adds nothing to the count or the
    // total.
    M().IAPSuccess("Gems", "p1", "o1", "USD", "4.99", "", "consumable", "", true);
    // The text abc gives a price of 0: the new order raises the count to 2 but leaves the total at
    // 4.99. Sandbox as the environment text also changes the event name.
    M().IAPSuccess("Gems", "p2", "o2", "USD", "abc", "", "consumable", "Sandbox", false);
    EXPECT_EQ(Last("thinkingdata", "Track", "iap_success_sandbox")[1]["is_first_purchase"], false);
    EXPECT_EQ(Last("thinkingdata", "Track", "iap_success_sandbox")[1]["price"], 0.0);
    // Stored under the same keys as ever, and sent as properties of those names.
    EXPECT_EQ(kit::ZBTools::GetPrefsInt("purchase_count", 0), 2);
    EXPECT_NEAR(kit::ZBTools::GetPrefsFloat("purchase_total", 0), 4.99, 1e-6);
    auto user = platform::Services::Recorder().CallsOf("thinkingdata");
    auto last = [&](const std::string& call) {
        nlohmann::json found;
        // Runs through to the end without stopping at a match, so the result is the newest call of
        // that name.
        for (const auto& c : user)
            if (c.call == call) found = c.args.at(0);
        return found;
    };
    EXPECT_EQ(last("UserSet")["purchase_count"], 2);
    EXPECT_NEAR(last("UserSet")["purchase_total"].get<double>(), 4.99, 1e-6);
    EXPECT_EQ(last("SetSuperProperties")["purchase_count"], 2);
    EXPECT_EQ(Count("facebook", "LogPurchase"), 0u);  // Facebook not initialised
}

}  // namespace kittest

namespace kittest {

TEST_F(ZBAnalyticsManagerTest, TheFacadeForwardsItsAnalyticsOperations) {
    Install(kReady);
    kit::ZBStaticParams::AdjustInitMode = "6";  // the level events would start attribution
    auto* sdk = kit::ZBSDKManager::Instance();
    sdk->LogEvent("one", TrackEventPlatform::TD);
    sdk->LogEvent("two", "k", 1.5, TrackEventPlatform::TD);
    sdk->LogEvent("three", "a", 1, "b", "x", TrackEventPlatform::TD);
    sdk->LogEvent("four", ParamMap{{"m", true}}, TrackEventPlatform::TD);
    // A level may be given as a text as well as a whole number, so this one is accepted.
    sdk->LevelEnter("L1");
    sdk->LevelEnd("L1", StageResult::Success);
    sdk->LogRewardBtnShow("shop");
    // Compares the full list in order, which shows that each facade call reaches the client once
    // and that none is lost or doubled.
    EXPECT_EQ(Names("thinkingdata", "Track"),
              (std::vector<std::string>{"one", "two", "three", "four", "level_start", "level_end", "reward_btn_show"}));
    EXPECT_EQ(Last("thinkingdata", "Track", "two")[1]["k"], 1.5);
    // The true flag selects the set-once call, which is why UserSetOnce is counted below and not
    // UserSet.
    sdk->SetUserProperties({{"p", 1}}, true);
    sdk->SetSuperProperties({{"s", 2}});
    EXPECT_EQ(Count("thinkingdata", "UserSetOnce"), 1u);
    EXPECT_EQ(Count("thinkingdata", "SetSuperProperties"), 1u);
    // The settings do hold 12 for num and TRUE for flag, but nothing has been initialised, so the
    // defaults come back.
    EXPECT_EQ(sdk->GetRemoteConfigInt("num", 3), 3);  // not ready yet
    EXPECT_FALSE(sdk->GetRemoteConfigBool("flag", false));
    EXPECT_EQ(sdk->GetRemoteConfigStr("k", "d"), "d");
}

}  // namespace kittest

namespace kittest {

TEST_F(ZBAnalyticsManagerTest, InitializeSdkStartsAnalyticsThenAdsOnce) {
    Install(kReady);
    auto* sdk = kit::ZBSDKManager::Instance();
    sdk->InitializeSdk();
    sdk->InitializeSdk();
    EXPECT_TRUE(sdk->isSdkInitialized);
    EXPECT_TRUE(kit::ZBAdsManager::Instance()->isInitialized) << "nothing but the facade's start is needed";
    EXPECT_EQ(Count("firebase", "CheckAndFixDependenciesAsync"), 1u);
    EXPECT_EQ(Count("admob", "Initialize"), 1u);
    const auto calls = platform::Services::Recorder().Calls();
    // Gives the index of the client's first call, or the total number of calls if it has none. The
    // counts above make sure that both clients were called.
    auto at = [&](const std::string& client) {
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].client == client) return i;
        return calls.size();
    };
    EXPECT_LT(at("firebase"), at("admob")) << "analytics first";
    EXPECT_TRUE(kit::Loom::HasPendingActions());  // the second call still queued its empty action
}

}  // namespace kittest

namespace kittest {

// An unseen remote key reports itself under a name built from the key and its
// value, both outside texts: cleaned, the client takes it instead of dropping it.
TEST_F(ZBAnalyticsManagerTest, UnseenKeyEventNamesKeepTheClientsNameRule) {
    Install(R"({"remoteconfig": {"latency": 0, "values": {"bonus-level.2": "on sale!",
        "9lives": "a very long remote value that runs past forty characters"}},
        "firebase": {"latency": 0}})");
    kit::ZBStaticParams::AdjustInitMode = "6";  // no attribution events in the way
    M().InitializeSdk();
    ASSERT_TRUE(Until([&] { return Ready(); }));
    Run(0.1);
    // Readiness has already let Firebase events through, so this count separates earlier ones from
    // the two reported by the reads below.
    const std::size_t before = Names("firebase", "LogEvent").size();
    EXPECT_EQ(M().GetRemoteConfigStr("bonus-level.2", ""), "on sale!");  // the value itself is untouched
    M().GetRemoteConfigStr("9lives", "");
    auto sent = Names("firebase", "LogEvent");
    ASSERT_EQ(sent.size(), before + 2);
    // Key and value are joined by an underscore, and the dash, the dot, the space and the
    // exclamation mark each become one as well.
    EXPECT_EQ(sent[before], "bonus_level_2_on_sale_");
    // A name may not begin with a digit, so e_ goes in front. The result is then cut to 40
    // characters, which is why it ends in the middle of a word.
    EXPECT_EQ(sent[before + 1], "e_9lives_a_very_long_remote_value_that_r");
    EXPECT_EQ(Count("firebase", "DroppedEvent"), 0u);
    EXPECT_EQ(Names("thinkingdata", "Track").back(), "e_9lives_a_very_long_remote_value_that_r");
}

}  // namespace kittest

namespace kittest {

// The drain sends one held event per 5 s while the app runs; what it still
// holds when the app loses focus or quits goes out then, or it would be lost.
// Before readiness the gate holds them through either.
TEST_F(ZBAnalyticsManagerTest, HeldEventsStillWaitingGoOutWhenTheAppLeavesOrQuits) {
    struct Row {
        const char* what;
        void (*leave)();
    };
    const Row rows[] = {
        {"focus loss",
         [] {
             // Focus returns at once, so the app is running again for the steps that follow.
             platform::Application::SetFocus(false);
             platform::Application::SetFocus(true);
         }},
        {"quit",
         [] {
             platform::RunOptions lastFrame;
             lastFrame.maxFrames = 1;
             platform::Application::Run(lastFrame);
         }},
    };
    for (const Row& r : rows) {
        // Each way of leaving starts from nothing, since the events already sent in one row would
        // falsify the counts of the next.
        platform::World::Get().Reset();
        platform::Services::Reset();
        kit::Loom::ResetForTests();
        kit::Loom::Initialize();
        Install(R"({"remoteconfig": {"latency": 0, "fail": {"FetchAsync": {"message": "later", "times": 1}}},
                    "firebase": {"latency": 0}})");
        kit::ZBStaticParams::AdjustInitMode = "6";  // no attribution events in the way
        M().InitializeSdk();
        ASSERT_TRUE(Until([&] { return Count("remoteconfig", "FetchDone") == 1; })) << r.what;
        // The names have to differ, because a repeated name is dropped while events are held.
        for (const char* name : {"a", "b", "c"}) M().TrackEvent(name, TrackEventPlatform::Firebase);
        r.leave();
        EXPECT_EQ(Count("firebase", "LogEvent"), 0u) << r.what;
        EXPECT_EQ(M().pendingFirebaseEvents.size(), 3u) << r.what;

        M().FetchDataAsync();
        ASSERT_TRUE(Until([&] { return Ready(); })) << r.what;
        // The first send comes 2 s after readiness and the next would follow at 7 s, so stopping
        // at 2.5 s leaves b and c held.
        Run(2.5);  // the first tick
        EXPECT_EQ(Names("firebase", "LogEvent"), std::vector<std::string>{"a"}) << r.what;
        r.leave();
        EXPECT_EQ(Names("firebase", "LogEvent"), (std::vector<std::string>{"a", "b", "c"})) << r.what;
        EXPECT_FALSE(M().pendingFirebaseEvents.draining()) << r.what;
        // 20 s would cover several of the 5 s ticks, so a count that stays at 3 shows that nothing
        // is sent twice.
        Run(20);
        EXPECT_EQ(Count("firebase", "LogEvent"), 3u) << r.what;
    }
}

}  // namespace kittest
