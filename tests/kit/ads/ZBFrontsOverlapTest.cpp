// Requests that overlap a full-screen ad on screen: the ad on screen keeps its
// request, the new one hears its failure at once and changes no focus. The
// stand-ins run on the driven clock, so an ad stays up for game seconds.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AdsStandInFixture.h"
#include "kit/ads/ZBAdmobSplash.h"
#include "kit/ads/ZBSplashAd.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "platform/services/ClientThread.h"
#include "platform/services/HostStandIn.h"

namespace kit {
namespace {

using S = ZBInnerStaticSting;
using platform::ClientThread;

// Units fill at once and stay on screen 10 s; `max`, `admob` and `topon` name
// units of their own. TopOn's and AdMob's rewarded units never fill unless named.
std::string Settings(const std::string& max, const std::string& admob, const std::string& topon,
                     const std::string& host = "{}") {
    const std::string unit = R"({"loadLatency": 0, "closeDelay": 10, "ecpm": 1})";
    return R"({"max": {"initLatency": 0, "defaultUnit": )" + unit + R"(, "units": )" + max + R"(},
               "admob": {"initLatency": 0, "defaultUnit": )" + unit + R"(, "units": )" + admob + R"(},
               "topon": {"reloadDelay": 0, "defaultUnit": )" + unit + R"(, "units": )" + topon + R"(},
               "host": )" + host + "}";
}

const std::string kNever = R"({"fill": "never", "loadLatency": 0})";

class ZBFrontsOverlapTest : public AdsStandInTest {
protected:
    /// One request's answers, in order ("true", "false", "failed").
    struct Answers {
        std::vector<std::string> heard;
    };

    void SetUp() override {
        AdsStandInTest::SetUp();
        ClientThread::SetDrivenClock(true);
        Advance();
        remote[S::IvRulesKey] = "[]";
        remote[ZBAdmobManager::firstPriceKey] = "on";  // no AdMob shortcut: the prices decide
    }
    void TearDown() override {
        ClientThread::AdvanceTo(1e9);  // every stand-in task runs before the real clock returns
        ClientThread::SetDrivenClock(false);
        AdsStandInTest::TearDown();
    }
    void InstallDriven(const std::string& settingsJson) {
        StartNetworks(settingsJson);
        if (HasFatalFailure()) return;
        Run(0.2);
    }
    /// The stand-ins' clock follows the game's (as the frame's services clock
    /// does); a new world starts its time at 0, so the last one's tasks all
    /// run before it.
    void Advance() { ClientThread::AdvanceTo(platform::Time::unscaledTime()); }
    void RestartDriven() {
        ClientThread::AdvanceTo(1e9);
        Restart();
        Advance();
    }
    /// Game seconds, the stand-ins' clock with them.
    void Run(double seconds) {
        const double end = platform::Time::time() + seconds;
        do {
            Advance();
            Frames(1, 0.05f);
        } while (platform::Time::time() < end);
        Advance();
        Frames(1, 0.05f);
    }
    void ShowInter(Answers& a) {
        ZBInterstitialAd::Instance()->ShowInterstitial("level_end", ZBIVADType::IV1,
                                                       [&a](bool shown) { a.heard.push_back(shown ? "true" : "false"); });
    }
    void ShowReward(Answers& a) {
        ZBRewardAd::Instance()->ShowRewardedAd(
            "double_coins", [&a](bool r) { a.heard.push_back(r ? "true" : "false"); },
            [&a] { a.heard.push_back("failed"); }, false, "");
    }
    std::size_t Shows(const char* client, const char* call) { return platform::Services::Recorder().Count(client, call); }
};

// MAX rewarded main at eCPM 2 and spare at eCPM 3: A shows the spare, B two
// seconds later must neither show the main over it nor take A's reward.
TEST_F(ZBFrontsOverlapTest, ARewardedRequestWhileARewardedAdIsOnScreenFailsAtOnceAndTakesNothing) {
    ZBStaticParams::MaxSpareRewardedId = "max-rv-spare";
    ZBAdsManager::Instance()->ApplyAdsData(R"({"interstitial_prior": [], "rewarded_prior": ["max"]})");
    InstallDriven(Settings(R"({"max-rv": {"loadLatency": 0, "closeDelay": 10, "ecpm": 2},
                               "max-rv-spare": {"loadLatency": 0, "closeDelay": 10, "ecpm": 3}})",
                           R"({"admob-rv": )" + kNever + "}", R"({"topon-rv": )" + kNever + "}"));
    Answers a, b;
    ShowReward(a);
    Run(2);
    ShowReward(b);
    EXPECT_EQ(b.heard, std::vector<std::string>{"failed"}) << "answered at once";
    EXPECT_EQ(focus, std::vector<bool>{false}) << "the refusal changes no focus";
    Run(10);
    EXPECT_EQ(a.heard, std::vector<std::string>{"true"});
    EXPECT_EQ(b.heard, std::vector<std::string>{"failed"});
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(Shows("max", "ShowAd"), 1u) << "the main unit never went over the spare";
}

// C is on screen; D is refused at once and C's close still answers C.
TEST_F(ZBFrontsOverlapTest, AnInterstitialRequestWhileOneIsOnScreenIsRefusedAndTheFirstIsAnswered) {
    InstallDriven(Settings(R"({"max-iv": {"loadLatency": 0, "closeDelay": 10, "ecpm": 9}})", "{}", "{}"));
    Answers c, d;
    ShowInter(c);
    Run(2);
    ShowInter(d);
    EXPECT_EQ(d.heard, std::vector<std::string>{"false"});
    Run(10);
    EXPECT_EQ(c.heard, std::vector<std::string>{"true"});
    EXPECT_EQ(d.heard, std::vector<std::string>{"false"});
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(routes, std::vector<std::string>{"Interstitial Price Max"}) << "D never reached a network";
}

// Whatever holds the screen (every network, H5, the app-open ad), an
// interstitial and a rewarded request made meanwhile fail at once, and the
// holder's own request is answered by its own close.
TEST_F(ZBFrontsOverlapTest, NoRequestGoesOverAnyFullScreenAd) {
    struct Case {
        const char* what;
        std::string settings;
        const char* prior;  // the rewarded priority list
        bool rewarded;      // the holder is a rewarded request (else an interstitial)
        bool appOpen;       // the holder is the app-open ad (no request)
        const char* route;
    };
    const std::string noRv = R"({"max-rv": )" + kNever + "}";
    const std::string noAdmobRv = R"({"admob-rv": )" + kNever + "}";
    const std::string noTopOnRv = R"({"topon-rv": )" + kNever + "}";
    const std::string noIv = R"({"max-iv": )" + kNever + "}";
    const Case cases[] = {
        {"MAX interstitial", Settings(R"({"max-iv": {"loadLatency": 0, "closeDelay": 10, "ecpm": 9}})", "{}", "{}"),
         "", false, false, "Interstitial Price Max"},
        {"TopOn rewarded", Settings(noRv, noAdmobRv, R"({"topon-rv": {"loadLatency": 0, "closeDelay": 10}})"),
         "topon", true, false, "Reward Priority Topon"},
        {"AdMob rewarded", Settings(noRv, R"({"admob-rv": {"loadLatency": 0, "closeDelay": 10}})", noTopOnRv),
         "admob", true, false, "Reward Priority Admob"},
        {"H5 interstitial",
         Settings(noIv, R"({"admob-iv": )" + kNever + "}", R"({"topon-iv": )" + kNever + "}",
                  R"({"h5Ready": true, "h5Revenue": 0.5, "h5CloseDelay": 10})"),
         "", false, false, "Interstitial Price H5"},
        {"app-open ad", Settings("{}", R"({"admob-splash": {"loadLatency": 0, "closeDelay": 10}})", "{}"), "", false,
         true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZBStaticParams::AdmobAppOpenId = c.appOpen ? "admob-splash" : "";
        ZBAdsManager::Instance()->ApplyAdsData(std::string(R"({"interstitial_prior": [], "rewarded_prior": [)") +
                                               (*c.prior ? std::string("\"") + c.prior + "\"" : "") + "]}");
        InstallDriven(c.settings);
        if (c.appOpen) {
            ZBAdmobManager::LoadSplash();
            Run(0.2);
        }
        focus.clear();
        routes.clear();
        Answers holder, inter, reward;
        if (c.appOpen) ZBAdmobSplash::Instance()->ShowSplash(ZBAdsManager::SplashType::Hot);
        else if (c.rewarded) ShowReward(holder);
        else ShowInter(holder);
        Run(2);
        ASSERT_TRUE(ZBAdsManager::Instance()->IsFullScreenAdOnScreen())
            << (holder.heard.empty() ? "" : holder.heard[0]);
        const std::vector<bool> focusBefore = focus;
        ShowInter(inter);
        ShowReward(reward);
        EXPECT_EQ(inter.heard, std::vector<std::string>{"false"});
        EXPECT_EQ(reward.heard, std::vector<std::string>{"failed"});
        EXPECT_EQ(focus, focusBefore) << "the refusals change no focus";
        Run(10);
        EXPECT_FALSE(ZBAdsManager::Instance()->IsFullScreenAdOnScreen());
        if (!c.appOpen) {
            EXPECT_EQ(holder.heard, std::vector<std::string>{"true"});
            EXPECT_EQ(focus, (std::vector<bool>{false, true}));
            EXPECT_EQ(routes, std::vector<std::string>{c.route}) << "only the holder reached a network";
        } else {
            EXPECT_TRUE(routes.empty());
        }
        RestartDriven();
    }
    ZBStaticParams::AdmobAppOpenId = "";
}

// A rewarded request waits; an interstitial comes up meanwhile; the rewarded
// ad that becomes ready shows only after the interstitial closed.
TEST_F(ZBFrontsOverlapTest, ARewardedWaitNeverShowsOverAnInterstitial) {
    remote[S::RvWaitSecondsKey] = "30";
    ZBAdsManager::Instance()->ApplyAdsData(R"({"interstitial_prior": [], "rewarded_prior": ["max"]})");
    // MAX's first rewarded load fails, the wait's reload fills.
    InstallDriven(Settings(R"({"max-rv": {"fill": {"every": 2}, "loadLatency": 0, "closeDelay": 1},
                               "max-iv": {"loadLatency": 0, "closeDelay": 10, "ecpm": 9}})",
                           R"({"admob-rv": )" + kNever + "}", R"({"topon-rv": )" + kNever + "}"));
    Answers reward, inter;
    ShowReward(reward);
    ShowInter(inter);
    Run(5);
    EXPECT_TRUE(ZBRewardAd::Instance()->IsRewardedAdReady());
    EXPECT_EQ(Shows("max", "ShowAd"), 1u) << "only the interstitial is up";
    Run(10);
    EXPECT_EQ(inter.heard, std::vector<std::string>{"true"});
    EXPECT_EQ(reward.heard, std::vector<std::string>{"true"});
    EXPECT_EQ(Shows("max", "ShowAd"), 2u);
    EXPECT_EQ(focus, (std::vector<bool>{false, true, false, true}));
}

// AdMob answers a rewarded ad closed without its reward a quarter second
// after the close; a second show may close within that quarter.
TEST_F(ZBFrontsOverlapTest, TwoAdmobRewardedAdsClosedWithinTheGraceAreBothAnswered) {
    remote[S::BiddingKey] = "off";
    InstallDriven(Settings("{}", R"({"admob-rv": {"loadLatency": 0, "closeDelay": 0, "reward": false}})", "{}"));
    Answers a, b;
    ShowReward(a);
    for (int i = 0; i < 10 && focus.size() < 2; ++i) {
        Advance();
        Frames(1, 0.01f);
    }
    ASSERT_EQ(focus, (std::vector<bool>{false, true}));
    for (int i = 0; i < 10 && !ZBRewardAd::Instance()->IsRewardedAdReady(); ++i) {
        Advance();
        Frames(1, 0.01f);
    }
    ASSERT_TRUE(a.heard.empty()) << "still within its grace";
    ShowReward(b);
    Run(1);
    EXPECT_EQ(a.heard, std::vector<std::string>{"false"});
    EXPECT_EQ(b.heard, std::vector<std::string>{"false"});
    EXPECT_EQ(focus, (std::vector<bool>{false, true, false, true}));
}

// A game that asks for its next ad as soon as its focus comes back (from its
// focus listener, before the closing ad's answer is given): the closed ad
// still answers its own request, the new one is answered once by its own.
TEST_F(ZBFrontsOverlapTest, ARequestFromTheFocusListenerDoesNotTakeTheClosingAdsAnswer) {
    struct Case {
        const char* what;
        std::string settings;
        const char* prior;     // the priority list of the holder's kind
        bool rewarded;         // the holder and the next request are rewarded (else interstitials)
        const char* expected;  // the holder's answer
    };
    const std::string noRv = R"({"max-rv": )" + kNever + "}";
    const std::string noAdmobRv = R"({"admob-rv": )" + kNever + "}";
    const std::string noTopOnRv = R"({"topon-rv": )" + kNever + "}";
    const std::string noIv = R"({"max-iv": )" + kNever + "}";
    const std::string noAdmobIv = R"({"admob-iv": )" + kNever + "}";
    const std::string noTopOnIv = R"({"topon-iv": )" + kNever + "}";
    const std::string h5 = R"({"h5Ready": true, "h5Revenue": 0.5, "h5CloseDelay": 3})";
    const Case cases[] = {
        {"MAX interstitial", Settings(R"({"max-iv": {"loadLatency": 0, "closeDelay": 3}})", noAdmobIv, noTopOnIv), "max",
         false, "true"},
        {"MAX interstitial failing", Settings(R"({"max-iv": {"loadLatency": 0, "showFailures": 1}})", noAdmobIv, noTopOnIv),
         "max", false, "false"},
        {"AdMob interstitial", Settings(noIv, R"({"admob-iv": {"loadLatency": 0, "closeDelay": 3}})", noTopOnIv), "admob",
         false, "true"},
        {"TopOn interstitial", Settings(noIv, noAdmobIv, R"({"topon-iv": {"loadLatency": 0, "closeDelay": 3}})"), "topon",
         false, "true"},
        {"H5 interstitial", Settings(noIv, noAdmobIv, noTopOnIv, h5), "", false, "true"},
        {"MAX rewarded", Settings(R"({"max-rv": {"loadLatency": 0, "closeDelay": 3}})", noAdmobRv, noTopOnRv), "max", true,
         "true"},
        {"MAX rewarded failing", Settings(R"({"max-rv": {"loadLatency": 0, "showFailures": 1}})", noAdmobRv, noTopOnRv),
         "max", true, "failed"},
        {"AdMob rewarded", Settings(noRv, R"({"admob-rv": {"loadLatency": 0, "closeDelay": 3}})", noTopOnRv), "admob", true,
         "true"},
        {"AdMob rewarded unrewarded",
         Settings(noRv, R"({"admob-rv": {"loadLatency": 0, "closeDelay": 3, "reward": false}})", noTopOnRv), "admob", true,
         "false"},
        {"TopOn rewarded", Settings(noRv, noAdmobRv, R"({"topon-rv": {"loadLatency": 0, "closeDelay": 3}})"), "topon", true,
         "true"},
        {"H5 rewarded", Settings(noRv, noAdmobRv, noTopOnRv, h5), "", true, "true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string prior = *c.prior ? std::string("\"") + c.prior + "\"" : "";
        ZBAdsManager::Instance()->ApplyAdsData(c.rewarded ? R"({"interstitial_prior": [], "rewarded_prior": [)" + prior + "]}"
                                                          : R"({"interstitial_prior": [)" + prior + R"(], "rewarded_prior": []})");
        InstallDriven(c.settings);
        focus.clear();
        Answers holder, next;
        bool asked = false;
        ZBSDKManager::Instance()->SetGameFocusListener = [&](bool f) {
            focus.push_back(f);
            if (!f || std::exchange(asked, true)) return;
            if (c.rewarded) ShowReward(next);
            else ShowInter(next);
        };
        if (c.rewarded) ShowReward(holder);
        else ShowInter(holder);
        for (int i = 0; i < 120; ++i) {
            Run(0.1);
            // The app-open policy sees the screen as the game does (the next ad's too).
            ASSERT_EQ(ZBSplashAd::Instance()->otherAdsOnShow, !focus.empty() && !focus.back()) << i;
        }
        ZBSDKManager::Instance()->SetGameFocusListener = [this](bool f) { focus.push_back(f); };
        EXPECT_TRUE(asked);
        EXPECT_EQ(holder.heard, std::vector<std::string>{c.expected});
        EXPECT_EQ(next.heard.size(), 1u);
        ASSERT_FALSE(focus.empty());
        for (std::size_t i = 0; i < focus.size(); ++i) EXPECT_EQ(focus[i], i % 2 == 1) << "focus heard " << i;
        EXPECT_TRUE(focus.back());
        EXPECT_FALSE(ZBAdsManager::Instance()->IsFullScreenAdOnScreen());
        RestartDriven();
    }
}

}  // namespace
}  // namespace kit
