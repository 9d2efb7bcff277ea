#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kit/KitFixture.h"
#include "kit/ads/CallOnce.h"
#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBAdsManager.h"
#include "kit/ads/ZBH5Ad.h"
#include "kit/ads/ZBInterstitialAd.h"
#include "kit/ads/ZBNativeInterfaceiOS.h"
#include "kit/ads/ZBRewardAd.h"
#include "kit/core/Loom.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/sdk/ZBSDKManager.h"
#include "platform/services/HostStandIn.h"
#include "platform/services/Services.h"

namespace kit {
namespace {

using platform::Services;
using S = ZBInnerStaticSting;

/// The H5 unit's handlers, reached as an iOS host reaches them: through the
/// entry points, from the host stand-in's own thread.
class ZBH5AdHandlersTest : public kittest::KitTest {
protected:
    platform::HostStandIn* host = nullptr;
    // The values the game was told, in order: false when an ad takes the focus, true when it comes
    // back. A complete show therefore reads {false, true}, and a second close that got through
    // would add a third entry.
    std::vector<bool> focus;
    std::vector<std::string> events;
    std::vector<std::pair<int, double>> keyEvents;
    // Remote config as the kit sees it. A key that is absent here gives the default passed by the
    // asking code, so a test sets just the keys it cares about.
    std::map<std::string, std::string> remote;

    void SetUp() override {
        KitTest::SetUp();
        Services::Reset();
        Loom::Initialize();
        auto standIn = std::make_unique<platform::HostStandIn>(platform::HostOptions{}, Services::Recorder());
        // Taken before the move below, which leaves standIn empty.
        host = standIn.get();
        host->options().h5Ready = true;
        host->options().h5CloseDelay = 0;
        host->options().h5Revenue = 0.5;
        Services::SetHost(std::move(standIn));
        ZBAdsHooks& hooks = ZBAdsHooks::Get();
        // The whole hook set is replaced first and single hooks are overridden after it. In the
        // other order this assignment would wipe out the recorders.
        hooks = ZBAdsHooks::KitAnalytics();
        hooks.trackEvent = [this](std::string_view name, const nlohmann::ordered_json&) { events.emplace_back(name); };
        hooks.logKeyEvent = [this](int type, double revenue) { keyEvents.emplace_back(type, revenue); };
        hooks.getRemoteConfigStr = [this](std::string_view key, std::string_view def) {
            auto it = remote.find(std::string(key));
            return it == remote.end() ? std::string(def) : it->second;
        };
        ZBSDKManager::Instance()->SetGameFocusListener = [this](bool f) { focus.push_back(f); };
        // Comes last, when the host, the hooks and the focus listener are all in place.
        ZBH5Ad::Instance()->InitSdk();
    }
    void TearDown() override {
        if (host) host->WaitIdle();
        // These are static and hold lambdas that capture a test's locals by reference, so they
        // must not outlive the test body.
        ZBH5Ad::OnInterAdCloseCallback = nullptr;
        ZBH5Ad::OnRewardAdCloseCallback = nullptr;
        ZBH5Ad::OnRewardPlayFailCallback = nullptr;
        // The recording hooks capture this fixture, which is about to be destroyed.
        ZBAdsHooks::Get() = ZBAdsHooks::KitAnalytics();
        Services::Reset();
        KitTest::TearDown();
    }
    /// Everything the host posted has reached the main thread and run there.
    void Settle() {
        // The order matters: waiting first guarantees that the posts are queued when the frame
        // runs. A frame run first could find nothing to do, and the checks would depend on thread
        // timing.
        host->WaitIdle();
        Frames(1);
    }
    // std::count compares std::string with const char* by content, so the name need not be the
    // same pointer.
    int Count(const char* name) { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
};

TEST_F(ZBH5AdHandlersTest, ARewardedH5AdAnswersItsCallerOnceWithTheEarnedFlag) {
    for (bool earned : {true, false}) {
        SCOPED_TRACE(earned);
        // The fixture's list lives through both passes, while rewards below is new in each one.
        focus.clear();
        host->options().h5Reward = earned;
        std::vector<bool> rewards;
        // Set again in each pass, because answering a request clears both of its callbacks.
        ZBH5Ad::OnRewardAdCloseCallback = [&](bool r) { rewards.push_back(r); };
        ZBH5Ad::OnRewardPlayFailCallback = [] { ADD_FAILURE() << "no failure"; };
        ZBH5Ad::Instance()->ShowH5Ads("double_coins", 2);
        // Waits without running a frame. This separates "the host has reported" from "the main
        // thread has handled it", which Settle would merge.
        host->WaitIdle();
        EXPECT_TRUE(rewards.empty()) << "nothing before the main thread runs it";
        Frames(1);
        EXPECT_EQ(rewards, std::vector<bool>{earned});
        EXPECT_EQ(focus, (std::vector<bool>{false, true}));
        // The close also drops the failure callback it did not use, so the same request can't be
        // answered a second time as a failure.
        EXPECT_FALSE(ZBH5Ad::OnRewardPlayFailCallback) << "one answer per request";
        // A second close from the host does nothing, focus included.
        ZBNativeInterfaceiOS::rewardAdCloseHandle(true);
        Settle();
        EXPECT_EQ(rewards.size(), 1u);
        EXPECT_EQ(focus.size(), 2u);
    }
    // The event follows the start of the ad and not the earned flag: the pass with h5Reward false
    // adds one as well, so 1 + 1 = 2.
    EXPECT_EQ(Count(S::EventRewardEarned), 2) << "each rewarded start";
    // Stops the test here if nothing was recorded, since back() on an empty vector is undefined.
    ASSERT_FALSE(keyEvents.empty());
    // The 0.5 is the h5Revenue given to the host in SetUp, carried through to the key event
    // unchanged.
    EXPECT_EQ(keyEvents.back(), (std::pair<int, double>{6, 0.5}));
}

TEST_F(ZBH5AdHandlersTest, AFailedRewardedH5AdAnswersTheFailureOnce) {
    host->options().h5ShowFailures = -1;
    int failures = 0;
    ZBH5Ad::OnRewardPlayFailCallback = [&] { ++failures; };
    ZBH5Ad::OnRewardAdCloseCallback = [](bool) { ADD_FAILURE() << "no reward after a failed show"; };
    ZBH5Ad::Instance()->ShowH5Ads("double_coins", 2);
    Settle();
    EXPECT_EQ(failures, 1);
    // The reward callback is cleared although it never ran: both callbacks belong to one request,
    // and the failure has answered it.
    EXPECT_FALSE(ZBH5Ad::OnRewardAdCloseCallback);
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(Count(S::EventRvShowFailure), 1);
    EXPECT_EQ(Count(S::EventH5Failure), 1);
    ZBNativeInterfaceiOS::rewardAdShowFailHandle();  // again: nothing more
    Settle();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(focus.size(), 2u);
}

TEST_F(ZBH5AdHandlersTest, HandlersWithoutTheirCallbackStillGiveFocusBack) {
    ZBH5Ad::Instance()->ShowH5Ads("pause", 1);  // the caller left no close callback
    Settle();
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    ZBH5Ad::Instance()->ShowH5Ads("double_coins", 2);
    Settle();
    // The list is not cleared between the two shows, so it holds one {false, true} pair for the
    // interstitial and one for the rewarded ad.
    EXPECT_EQ(focus, (std::vector<bool>{false, true, false, true}));
}

TEST_F(ZBH5AdHandlersTest, AnH5InterstitialClosedForARewardedRequestGivesTheReward) {
    // Also when the fallback switch turned off while the ad was on screen:
    // the rewarded request would never be answered otherwise.
    for (const char* fallback : {S::SwitchOn, S::SwitchOff}) {
        SCOPED_TRACE(fallback);
        // The switch has its value before the show starts, and m_sendReward is set by hand instead
        // of through the rewarded front. The close handler thus meets a pending rewarded request
        // with the switch in either position, and must go by the pending request alone.
        remote[S::RvToIvFallbackKey] = fallback;
        focus.clear();
        ZBRewardAd* reward = ZBRewardAd::Instance();
        std::vector<bool> rewards;
        reward->m_rewardCallback = [&](bool r) { rewards.push_back(r); };
        reward->m_sendReward = true;
        ZBH5Ad::OnInterAdCloseCallback = [](bool) { ADD_FAILURE() << "the rewarded request is answered, not an interstitial one"; };
        // Type 1 although the request is a rewarded one: this is the interstitial standing in.
        ZBH5Ad::Instance()->ShowH5Ads("double_coins", 1);
        Settle();
        EXPECT_EQ(rewards, std::vector<bool>{true});
        // Must be reset by the answer. Left true, it would make the next ordinary interstitial
        // close look like a rewarded one.
        EXPECT_FALSE(reward->m_sendReward);
        // Dropped without being called; the lambda above would have failed the test.
        EXPECT_FALSE(ZBH5Ad::OnInterAdCloseCallback);
        EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    }
}

TEST_F(ZBH5AdHandlersTest, AnH5InterstitialCloseAnswersItsCallerAndEndsTheSlot) {
    std::vector<bool> closes;
    ZBH5Ad::OnInterAdCloseCallback = [&](bool shown) { closes.push_back(shown); };
    ZBInterstitialAd* front = ZBInterstitialAd::Instance();
    // Marks the IV3 slot as the one on screen, which a show through the interstitial front would
    // otherwise do. The close has to set it back to Null.
    front->currentShowIVADType = ZBIVADType::IV3;
    ZBH5Ad::Instance()->ShowH5Ads("level_end", 1);
    Settle();
    EXPECT_EQ(closes, std::vector<bool>{true});
    EXPECT_EQ(front->currentShowIVADType, ZBIVADType::Null);
    EXPECT_GT(front->GetCurrentTimeInterVal(ZBIVADType::IV3), -1.0f);
    EXPECT_EQ(Count(S::EventIvImpression), 1);
}

// The host reports a failed H5 show as a close, and may close an ad that
// never played: only an ad that started answers as shown or pays its reward.
TEST_F(ZBH5AdHandlersTest, OnlyAnH5AdThatStartedPlayingCountsAsShownOrRewarded) {
    // One sequence of host reports. heard is the full list of callbacks expected, in order, so an
    // extra answer fails a case just as a missing one does.
    struct Case {
        const char* what;
        int type;
        bool started;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"interstitial closed after playing", 1, true, {"close true"}},
        {"interstitial closed without playing (a failed show)", 1, false, {"close false"}},
        {"rewarded closed with the reward after playing", 2, true, {"reward true"}},
        {"rewarded closed with the reward without playing", 2, false, {"reward false"}},
    };
    // The host takes the show and reports only what the case sends.
    ZBAdsHooks::Get().showH5Ads = [](int) { return true; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        focus.clear();
        events.clear();
        std::vector<std::string> heard;
        // All three callbacks write to the same list, so an answer through the wrong one shows up
        // as a mismatch.
        ZBH5Ad::OnInterAdCloseCallback = [&](bool shown) { heard.push_back(std::string("close ") + (shown ? "true" : "false")); };
        ZBH5Ad::OnRewardAdCloseCallback = [&](bool r) { heard.push_back(std::string("reward ") + (r ? "true" : "false")); };
        ZBH5Ad::OnRewardPlayFailCallback = [&] { heard.push_back("failed"); };
        ZBH5Ad::Instance()->ShowH5Ads("level_end", c.type);
        // Whether this start report came decides the answer. In the last case
        // rewardAdCloseHandle(true) arrives without it, so the caller hears "reward false" and no
        // impression is counted.
        if (c.started) {
            if (c.type == 1) ZBNativeInterfaceiOS::interAdStartPlayHandle(0.5);
            else ZBNativeInterfaceiOS::rewardAdStartPlayHandle(0.5);
        }
        if (c.type == 1) ZBNativeInterfaceiOS::interAdCloseHandle();
        else ZBNativeInterfaceiOS::rewardAdCloseHandle(true);
        Settle();
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(focus, (std::vector<bool>{false, true}));
        EXPECT_EQ(Count(c.type == 1 ? S::EventIvImpression : S::EventRvImpression), c.started ? 1 : 0);
        // The lambdas refer to this pass's heard, and an interstitial case leaves the rewarded
        // callbacks unused and still set.
        ZBH5Ad::OnInterAdCloseCallback = nullptr;
        ZBH5Ad::OnRewardAdCloseCallback = nullptr;
        ZBH5Ad::OnRewardPlayFailCallback = nullptr;
    }
}

TEST_F(ZBH5AdHandlersTest, AFailedH5InterstitialForARewardedRequestAnswersItsFailure) {
    host->options().h5ShowFailures = -1;  // the stand-in reports the failure as a close
    ZBRewardAd* reward = ZBRewardAd::Instance();
    std::vector<std::string> heard;
    reward->m_rewardCallback = [&](bool r) { heard.push_back(r ? "reward true" : "reward false"); };
    reward->m_showFailCallback = [&] { heard.push_back("failed"); };
    reward->m_sendReward = true;
    ZBH5Ad::Instance()->ShowH5Ads("double_coins", 1);
    Settle();
    EXPECT_EQ(heard, std::vector<std::string>{"failed"});
    // The failure ends the request just as a reward does, so the pending flag must go too.
    EXPECT_FALSE(reward->m_sendReward);
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
}

// A game may show H5 ads before it starts the kit: the host's reports are
// bound by the show itself, on a host that was never told of the kit.
TEST_F(ZBH5AdHandlersTest, AnH5AdShownBeforeTheKitStartsIsAnswered) {
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        // Built from the current host's options while that host still exists. The new one never
        // saw the InitSdk call made in SetUp, which is the state this test needs.
        auto fresh = std::make_unique<platform::HostStandIn>(host->options(), Services::Recorder());
        // Lets the old host's thread finish before SetHost below replaces it.
        host->WaitIdle();
        // Settle and TearDown work through this pointer, so it must follow the new host.
        host = fresh.get();
        Services::SetHost(std::move(fresh));
        focus.clear();
        std::vector<bool> answers;
        // Both callbacks feed one list: whichever type is shown, exactly one answer of true may
        // arrive.
        ZBH5Ad::OnInterAdCloseCallback = [&](bool shown) { answers.push_back(shown); };
        ZBH5Ad::OnRewardAdCloseCallback = [&](bool r) { answers.push_back(r); };
        ZBH5Ad::Instance()->ShowH5Ads("menu", type);
        Settle();
        EXPECT_EQ(answers, std::vector<bool>{true});
        EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    }
}

TEST(ZBNativeInterfaceiOS, AdInformationDocuments) {
    // read says whether the document is accepted at all; ecpm is compared just for accepted ones.
    // A missing eventName, a value of the wrong type such as a fractional Time, or text that is
    // not a JSON object rejects the document. A price string that is no usable number ("cheap",
    // "-4", "nan") keeps the document and counts as 0.
    struct Case {
        const char* doc;
        bool read;
        double ecpm;
    };
    const Case cases[] = {
        {R"({"eventName": "native_impression", "ad_ecpm": "2.5", "ad_id": "u", "ad_platform": "p", "Time": 3})", true, 2.5},
        {R"({"eventName": "native_impression", "ad_ecpm": "cheap"})", true, 0},
        {R"({"eventName": "x", "ad_ecpm": "-4"})", true, 0},
        {R"({"eventName": "x", "ad_ecpm": "nan"})", true, 0},
        {R"({"eventName": "x", "Time": 1.5})", false, 0},
        {R"({"eventName": 7})", false, 0},
        {R"({"ad_ecpm": "1"})", false, 0},
        {"not json", false, 0},
        {"[]", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        auto info = ZBNativeInterfaceiOS::AdInfo::FromJson(c.doc, nullptr);
        // An assertion, so that a wrong verdict ends the test before the price is looked at.
        ASSERT_EQ(info.has_value(), c.read);
        if (info) {
            // The "nan" case is a real check: NaN equals nothing, so a NaN that slipped through
            // would fail this comparison.
            EXPECT_EQ(ZBNativeInterfaceiOS::ParseEcpm(info->ad_ecpm), c.ecpm);
        }
    }
}

}  // namespace
}  // namespace kit
