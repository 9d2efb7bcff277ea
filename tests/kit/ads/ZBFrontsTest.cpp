// The interstitial and rewarded fronts end to end: the three network
// stand-ins, the host and its price comparator, a frame at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsStandInFixture.h"
#include "kit/core/ZBStaticParams.h"
#include "kit/ads/ZBAdmobSplash.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBTools.h"

namespace kit {
namespace {

using S = ZBInnerStaticSting;

// Every unit fills at once and closes after 0.1 s; `units` tunes some.
std::string Settings(const std::string& max, const std::string& admob, const std::string& topon,
                     const std::string& comparator = "{}") {
    // The three unit arguments and the comparator are pasted verbatim into the JSON text, so they
    // must be complete objects: "{}" names no unit, while an empty string would leave the text
    // unparsable.
    const std::string unit = R"({"loadLatency": 0, "closeDelay": 0.1, "ecpm": 1})";
    return R"({"max": {"defaultUnit": )" + unit + R"(, "units": )" + max + R"(},
               "admob": {"initLatency": 0, "defaultUnit": )" + unit + R"(, "units": )" + admob + R"(},
               "topon": {"defaultUnit": )" + unit + R"(, "units": )" + topon + R"(},
               "comparator": )" + comparator + "}";
}

// Answers pile up in these members across requests. A new fixture object starts them empty, but a
// test that loops over cases within one object has to clear what it checks before the next
// request.
class ZBFrontsTest : public AdsStandInTest {
protected:
    // One entry per answer and not just the last one, so an interstitial answered twice shows up
    // as a second element in the comparison.
    std::vector<bool> closes;
    std::vector<bool> rewards;
    // A rewarded request ends through either of two callbacks, the reward answer or the failure.
    // Tests that compare both `rewards` and `failures` therefore also catch a request answered
    // through both.
    int failures = 0;

    void ShowInter(ZBIVADType slot = ZBIVADType::IV1) {
        ZBInterstitialAd::Instance()->ShowInterstitial("level_end", slot, [this](bool shown) { closes.push_back(shown); });
    }
    void ShowReward(bool toast = false, const std::string& text = "") {
        ZBRewardAd::Instance()->ShowRewardedAd(
            "double_coins", [this](bool r) { rewards.push_back(r); }, [this] { ++failures; }, toast, text);
    }
    /// Rules that allow every opportunity of every slot.
    void OpenRules() { remote[S::IvRulesKey] = "[]"; }
};

TEST_F(ZBFrontsTest, AnInterstitialTakesTheRouteOfTheSettingsAndAnswersOnce) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> remote;
        std::string settings;
        // The expected route reads as kind, deciding step, network: "Interstitial Price Max" is an
        // interstitial chosen by price and shown by MAX.
        const char* route;
        bool shown;
    };
    const std::string none = "{}";
    // Prices are set against the default eCPM of 1: MAX at 9 or TopOn at 20 wins clearly. The
    // cases decided by price also turn on firstPriceKey, because otherwise AdMob's first show
    // would be taken before prices are compared, as the second case expects.
    const Case cases[] = {
        {"bidding off: AdMob alone", {{S::BiddingKey, "off"}}, Settings(none, none, none),
         "Interstitial AdmobOnly Admob", true},
        {"AdMob's first show goes before any price", {}, Settings(none, none, none),
         "Interstitial AdmobShortcut Admob", true},
        {"the highest price wins", {{ZBAdmobManager::firstPriceKey, "on"}},
         Settings(R"({"max-iv": {"loadLatency": 0, "closeDelay": 0.1, "ecpm": 9}})", none, none),
         "Interstitial Price Max", true},
        {"TopOn priced by the host", {{ZBAdmobManager::firstPriceKey, "on"}},
         Settings(none, none, R"({"topon-iv": {"loadLatency": 0, "closeDelay": 0.1, "ecpm": 20}})"),
         "Interstitial Price Topon", true},
        {"a failed comparison shows nothing", {{ZBAdmobManager::firstPriceKey, "on"}},
         Settings(none, none, none, R"({"fail": {"Compare": "class not found"}})"), "Interstitial NoNetwork None",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigning the whole map drops the keys of the previous case. OpenRules writes into the
        // same map, so it has to come after this line or its entry would be lost.
        remote = c.remote;
        OpenRules();
        Install(c.settings);
        // Cleared after Install, so that the lists hold only what the request below causes.
        closes.clear();
        focus.clear();
        routes.clear();
        ShowInter();
        Pump(0.3);
        EXPECT_EQ(routes, std::vector<std::string>{c.route});
        EXPECT_EQ(closes, std::vector<bool>{c.shown});
        // Focus goes away and comes back even in the case where the comparison fails and nothing
        // is shown, unlike a request refused up front, which leaves focus untouched.
        EXPECT_EQ(focus, (std::vector<bool>{false, true}));
        // Once answered, the front must have let go of the callback and reset its slot, after a
        // failed comparison as well as after a close.
        EXPECT_FALSE(ZBInterstitialAd::Instance()->m_interCloseCallback);
        EXPECT_EQ(ZBInterstitialAd::Instance()->currentShowIVADType, ZBIVADType::Null);
        Restart();
    }
}

TEST_F(ZBFrontsTest, APriorityPlatformShowsWhenReadyElseThePriceRouteDecides) {
    ZBAdsManager::Instance()->ApplyAdsData(R"({"interstitial_prior": ["topon"], "rewarded_prior": ["max"]})");
    remote[ZBAdmobManager::firstPriceKey] = "on";
    OpenRules();
    // TopOn has priority but never fills, so the interstitial falls through to price, where MAX at
    // 5 beats the default 1. The rewarded units keep the default and fill, so there the priority
    // platform shows directly.
    Install(Settings(R"({"max-iv": {"loadLatency": 0, "closeDelay": 0.1, "ecpm": 5}})", "{}",
                     R"({"topon-iv": {"fill": "never", "loadLatency": 0}})"));
    ShowInter();
    Pump(0.5);  // one full-screen ad at a time: the rewarded request waits for the close
    ShowReward();
    // MAX gives its reward a quarter second after the close: 0.1 s on screen plus 0.25 s stays
    // within this 0.5 s.
    Pump(0.5);
    EXPECT_EQ(routes, (std::vector<std::string>{"Interstitial Price Max", "Reward Priority MaxByRevenue"}));
    EXPECT_EQ(closes, std::vector<bool>{true});
    EXPECT_EQ(rewards, std::vector<bool>{true});
    EXPECT_EQ(failures, 0);
}

TEST_F(ZBFrontsTest, ARefusedOrUnreadyOpportunityAnswersFalseAtOnceWithoutTakingFocus) {
    remote[S::IvRulesKey] = R"([{"first_skip": 1}])";
    Install(Settings("{}", "{}", "{}"));
    // No frame is pumped between a request and its check in this test, so the answer must arrive
    // inside the ShowInterstitial call itself.
    ShowInter();  // the first opportunity of IV1 is skipped
    EXPECT_EQ(closes, std::vector<bool>{false});
    // The skip covers one opportunity, so the second request needs another reason to be refused.
    // The value changes after Install and must take effect without a restart.
    remote[S::ReviewModeKey] = "Review";
    ShowInter();
    EXPECT_EQ(closes, (std::vector<bool>{false, false}));
    EXPECT_TRUE(focus.empty());
    // Two requests were refused but one event is expected: not every refusal is reported as
    // blocked.
    EXPECT_EQ(Events(S::EventIvBlocked), 1);
    EXPECT_FALSE(ZBInterstitialAd::Instance()->m_interCloseCallback);
}

TEST_F(ZBFrontsTest, TheRewardedWaitGivesUpOnItsLastTickOrShowsWhatArrives) {
    struct Case {
        const char* what;
        const char* wait;
        const char* fallback;
        std::string settings;
        // Seconds to pump, chosen around the wait: 3.5 lets a wait of 3 run out, whereas 1.5 ends
        // before it, so the fallback must have paid by then and not at the give-up.
        double pump;
        std::vector<bool> rewards;
        int failures;
        std::size_t loadingViews;
    };
    const std::string never = R"({"fill": "never", "loadLatency": 0})";
    // Units left out of these lists take the default and fill at once, which would end the wait
    // with a normal rewarded ad. Interstitial units are left out on purpose, so the fallback case
    // has something to show.
    const std::string noRewarded = R"({"max-rv": )" + never + R"(, "max-review": )" + never + "}";
    const std::string noAdmobRv = R"({"admob-rv": )" + never + "}";
    const std::string noTopOnRv = R"({"topon-rv": )" + never + "}";
    const Case cases[] = {
        {"wait 0: gives up on the first tick", "0", "off", Settings(noRewarded, noAdmobRv, noTopOnRv), 0.5, {}, 1, 0},
        {"wait 3: gives up after 3 s", "3", "off", Settings(noRewarded, noAdmobRv, noTopOnRv), 3.5, {}, 1, 1},
        {"negative wait: bounded", "-5", "off", Settings(noRewarded, noAdmobRv, noTopOnRv), 61, {}, 1, 1},
        {"fallback: an interstitial stands in and pays the reward", "3", "on",
         Settings(noRewarded, noAdmobRv, noTopOnRv), 1.5, {true}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        remote = {{S::RvWaitSecondsKey, c.wait}, {S::RvToIvFallbackKey, c.fallback}};
        OpenRules();
        Install(c.settings);
        rewards.clear();
        failures = 0;
        // Drops the calls recorded during Install, so the counts below belong to this request.
        platform::Services::Recorder().Clear();
        ShowReward(true);
        Pump(c.pump);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(platform::Services::Recorder().Count("host", "ShowLoadingView"), c.loadingViews);
        EXPECT_FALSE(ZBRewardAd::Instance()->wait.waiting());
        EXPECT_FALSE(ZBRewardAd::Instance()->m_sendReward);
        // The toast was asked for in all the cases, yet it may appear only when the wait gives up,
        // not when the fallback pays the reward.
        EXPECT_EQ(platform::Services::Recorder().Count("host", "ShowToast"), c.failures ? 1u : 0u);
        Restart();
    }
}

TEST_F(ZBFrontsTest, TheGiveUpToastIsTheCallersTextOrTheDefaultOfTheLanguage) {
    ZBRewardAd* front = ZBRewardAd::Instance();
    front->toastContent = "";
    ZBTools::SetLocaleSource([] { return DeviceLocale{"ChineseSimplified", "CN"}; });
    EXPECT_EQ(front->GiveUpToastText(), S::RvGiveUpToastChinese);
    ZBTools::SetLocaleSource([] { return DeviceLocale{"German", "DE"}; });
    EXPECT_EQ(front->GiveUpToastText(), S::RvGiveUpToastOther);
    // The German locale is still in place here, so this shows that the caller's text wins over the
    // language default.
    front->toastContent = "Later!";
    EXPECT_EQ(front->GiveUpToastText(), "Later!");
}

TEST_F(ZBFrontsTest, AnAdmobRewardedAdClosedEarlyAnswersFalseAndAnEarnedOneTrueOnce) {
    // With bidding off AdMob is the only network asked, so its "reward" setting alone decides the
    // answer.
    remote[S::BiddingKey] = "off";
    for (bool earned : {true, false}) {
        SCOPED_TRACE(earned);
        Install(Settings("{}", std::string(R"({"admob-rv": {"loadLatency": 0, "closeDelay": 0.1, "reward": )") +
                                   (earned ? "true" : "false") + "}}",
                         "{}"));
        rewards.clear();
        focus.clear();
        ShowReward();
        // An unearned close is answered only after a quarter second of grace: 0.1 s on screen plus
        // 0.25 s fits in 0.6 s.
        Pump(0.6);
        EXPECT_EQ(rewards, std::vector<bool>{earned});
        EXPECT_EQ(focus, (std::vector<bool>{false, true}));
        EXPECT_FALSE(ZBRewardAd::Instance()->m_rewardCallback);
        Restart();
    }
}

TEST_F(ZBFrontsTest, TopOnRegistersOnceAndPaysTheRewardAfterItsClose) {
    ZBAdsManager::Instance()->ApplyAdsData(R"({"interstitial_prior": [], "rewarded_prior": ["topon"]})");
    Install(Settings("{}", "{}", "{}"));
    // Install has already started the networks, so these repeated loads must add no registration:
    // the count stays at two.
    ZBAnythinkManager::LoadInter();
    ZBAnythinkManager::LoadReward();
    EXPECT_EQ(platform::Services::Recorder().Count("topon", "AddAutoLoadUnits"), 2u);
    ShowReward();
    Pump(0.6);
    EXPECT_EQ(routes, std::vector<std::string>{"Reward Priority Topon"});
    EXPECT_EQ(rewards, std::vector<bool>{true});
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
}

TEST_F(ZBFrontsTest, TheAdsStartOnceInSourceOrderAndTheStartCallbackRunsOnce) {
    std::string error;
    // Services are installed by hand here instead of through Install, because the test makes the
    // InitializeSdk calls itself and counts their callbacks.
    auto settings = platform::ServiceSettings::Parse(Settings("{}", "{}", "{}"), "", &error);
    ASSERT_TRUE(settings) << error;
    ASSERT_TRUE(platform::Services::Install(*settings, &error)) << error;
    ZBStaticParams::MaxSdkKey = "sdk-key";
    int started = 0;
    ZBSDKManager::Instance()->InitializeSdk([&] { ++started; });
    // Both calls share one counter, so a total of 1 means that the repeated start ran no second
    // callback.
    ZBSDKManager::Instance()->InitializeSdk([&] { ++started; });
    Pump(6);  // past the app-open policy's cold-start wait (no app-open unit here)
    EXPECT_EQ(started, 1);
    std::vector<std::string> starts;
    // The recorder keeps calls in the order they were made. Filtering by the start calls' names
    // leaves the start sequence, in which MAX must get its key before it is initialized.
    for (const auto& call : platform::Services::Recorder().Calls()) {
        if (call.call == "Initialize" || call.call == "InitializeSdk" || call.call == "Init" || call.call == "SetSdkKey")
            starts.push_back(call.client + "." + call.call);
    }
    EXPECT_EQ(starts, (std::vector<std::string>{"admob.Initialize", "max.SetSdkKey", "max.InitializeSdk", "topon.Init"}));
    EXPECT_TRUE(ZBAdsManager::Instance()->isInitialized);
}

TEST_F(ZBFrontsTest, ARequestMadeWhileTheLastRewardWaitsForItsMomentKeepsItsOwnAnswer) {
    // MAX and TopOn answer a quarter second after the close; a player may ask again meanwhile.
    struct Case {
        const char* what;
        const char* prior;
    };
    for (const Case& c : {Case{"MAX", "max"}, Case{"TopOn", "topon"}}) {
        SCOPED_TRACE(c.what);
        // The raw string ends just after an opening quote and the last piece closes it, so "max"
        // gives "rewarded_prior": ["max"].
        ZBAdsManager::Instance()->ApplyAdsData(std::string(R"({"interstitial_prior": [], "rewarded_prior": [")") +
                                               c.prior + "\"]}");
        Install(Settings("{}", R"({"admob-rv": {"fill": "never", "loadLatency": 0}})", "{}"));
        std::vector<bool> first, second;
        int secondFailed = 0;
        ZBRewardAd::Instance()->ShowRewardedAd(
            "first", [&](bool r) { first.push_back(r); }, [] { ADD_FAILURE() << "the first ad was shown"; }, false, "");
        // Steps one frame at a time and stops as soon as focus returns, because the second request
        // must fall inside the quarter second before the first answer. A fixed pump could run past
        // it.
        for (int i = 0; i < 600 && focus.size() < 2; ++i) {
            WaitIdle();
            Frames(1);
        }
        ASSERT_EQ(focus, (std::vector<bool>{false, true})) << "the first ad closed";
        ASSERT_TRUE(first.empty()) << "its answer waits a quarter second";
        ZBRewardAd::Instance()->ShowRewardedAd(
            "second", [&](bool r) { second.push_back(r); }, [&] { ++secondFailed; }, false, "");
        Pump(1.5);
        EXPECT_EQ(first, std::vector<bool>{true});
        // The second request may be shown or may fail, depending on what is ready by then. The
        // test demands just one answer in total, by either callback.
        EXPECT_EQ(second.size() + static_cast<std::size_t>(secondFailed), 1u) << "the second request answered once";
        Restart();
        // Without this the next case would start with two focus entries, and its frame loop would
        // stop before the first ad had even closed.
        focus.clear();
    }
}

// An app-open ad that comes up at a return while a rewarded request waits is
// never covered: the ad that became ready meanwhile shows once it has closed.
TEST_F(ZBFrontsTest, ARewardedWaitNeverShowsOverAnAppOpenAd) {
    ZBStaticParams::AdmobAppOpenId = "admob-splash";
    // The wait of 8 s must outlast the app-open ad's 5 s, or the request would give up before the
    // screen is free. The fallback is off so that no interstitial can pay the reward instead.
    remote = {{S::RvWaitSecondsKey, "8"}, {S::RvToIvFallbackKey, "off"}};
    // MAX's first rewarded load fails, the wait's reload fills; the app-open
    // ad stays up five seconds of the frames' time.
    DriveServicesClock();
    Install(Settings(R"({"max-rv": {"fill": {"every": 2}, "loadLatency": 0, "closeDelay": 0.1, "ecpm": 1}})",
                     R"({"admob-rv": {"fill": "never", "loadLatency": 0},
                         "admob-splash": {"loadLatency": 0, "closeDelay": 5}})",
                     R"({"topon-rv": {"fill": "never", "loadLatency": 0}})"));
    // Both preconditions matter: the app-open ad must be able to show, and the rewarded ad must
    // not be ready, or the request would show at once instead of waiting.
    ASSERT_TRUE(ZBAdmobSplash::Instance()->IsReadySplash());
    ASSERT_FALSE(ZBRewardAd::Instance()->IsRewardedAdReady());
    ShowReward();
    ZBAdmobSplash::Instance()->ShowSplash(ZBAdsManager::SplashType::Hot);
    // At 4 s the app-open ad, up for 5 s, still holds the screen. The rewarded ad is ready by then
    // but has not been shown, which proves it was held back and not merely late.
    Pump(4);  // the wait's ticks go on while the app-open ad is up
    ASSERT_TRUE(ZBAdmobSplash::Instance()->IsOnScreen());
    EXPECT_TRUE(ZBRewardAd::Instance()->IsRewardedAdReady());
    EXPECT_EQ(platform::Services::Recorder().Count("max", "ShowAd"), 0u);
    // Brings the total to 6.5 s, past the close at 5 s and still within the 8 s wait.
    Pump(2.5);  // the app-open ad closes, the next tick shows the rewarded ad
    EXPECT_FALSE(ZBAdmobSplash::Instance()->IsOnScreen());
    EXPECT_EQ(platform::Services::Recorder().Count("max", "ShowAd"), 1u);
    EXPECT_EQ(rewards, std::vector<bool>{true});
    EXPECT_EQ(failures, 0);
    // The id is static and would otherwise carry over into tests that expect no app-open unit.
    ZBStaticParams::AdmobAppOpenId = "";
}
}  // namespace
}  // namespace kit
