/*
 * Follows MAX interstitials from loading to the caller's answer. ZBMaxInter loads the main and
 * spare units, ZBMaxManager picks one to show, and the close or failure event answers through the
 * callback held by ZBInterstitialAd, or by ZBRewardAd when a rewarded request is pending. Events
 * wait for the main thread, so the tests pump before checking. Several tests set the fronts'
 * fields by hand, doing the fronts' part of a show themselves.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "MaxStandInFixture.h"
#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBAdsManager.h"
#include "kit/ads/ZBInterstitialAd.h"
#include "kit/ads/ZBMaxInter.h"
#include "kit/ads/ZBMaxManager.h"
#include "kit/ads/ZBRewardAd.h"
#include "kit/core/Loom.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBStaticParams.h"
#include "kit/sdk/ZBSDKManager.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Time.h"
#include "platform/services/MaxStandIn.h"
#include "platform/services/Services.h"

namespace kit {
namespace {

class ZBMaxInterTest : public MaxStandInTest {};

TEST_F(ZBMaxInterTest, EventsTouchTheUnitsOnlyOnTheMainThread) {
    InstallMax("{}");
    ZBMaxInter* inter = ZBMaxInter::Instance();
    inter->LoadInter();
    max->WaitIdle();
    EXPECT_FALSE(inter->interAdInfo) << "the loaded event waits for the main thread";
    Frames(1);
    ASSERT_TRUE(inter->interAdInfo);
    EXPECT_DOUBLE_EQ(inter->GetInterRevenue(), 0.002);
    EXPECT_EQ(Events(ZBInnerStaticSting::EventIvLoadSuccess), 1);
    EXPECT_FALSE(eventOffMainThread);
}

TEST_F(ZBMaxInterTest, FailedLoadsOfBothUnitsRetryOnOneChain) {
    // Set before loading, as LoadInter requests the spare unit as well once it has an id.
    ZBStaticParams::MaxSpareInterstitialId = "iv-spare";
    InstallMax(R"({"iv-main": {"fill": "never", "loadLatency": 0}, "iv-spare": {"fill": "never", "loadLatency": 0}})");
    ZBMaxInter* inter = ZBMaxInter::Instance();
    inter->LoadInter();
    // Both units fail each round; one retry follows each round: at 2, 6 and 14 s.
    Pump(15);
    EXPECT_EQ(Count("LoadAd"), 8u);
    // One step per round, not per failed unit: 4 and not 8.
    EXPECT_EQ(inter->retry.retryAttempt(), 4);
    EXPECT_EQ(Events(ZBInnerStaticSting::EventIvLoadFailure), 8);
    EXPECT_EQ(Events(ZBInnerStaticSting::EventIvLoadStart), 8) << "one start event per unit requested";
}

TEST_F(ZBMaxInterTest, ASuccessfulLoadStartsTheRetriesAgainFromTwoSeconds) {
    // Every second load fills, so the first request fails and its retry succeeds.
    InstallMax(R"({"iv-main": {"fill": {"every": 2}, "loadLatency": 0}})");
    ZBMaxInter* inter = ZBMaxInter::Instance();
    inter->LoadInter();
    Pump(1);
    EXPECT_EQ(inter->retry.retryAttempt(), 1);
    Pump(2);  // the retry at 2 s fills
    // Back to 0 after the fill, so a later failure waits 2 s again and not the next longer delay.
    EXPECT_EQ(inter->retry.retryAttempt(), 0);
    EXPECT_TRUE(inter->interAdInfo);
    EXPECT_EQ(Count("LoadAd"), 2u);
}

TEST_F(ZBMaxInterTest, ACloseGivesFocusBackAndAnswersTheCallerOnce) {
    InstallMax("{}");
    ZBMaxInter* inter = ZBMaxInter::Instance();
    ZBInterstitialAd* front = ZBInterstitialAd::Instance();
    inter->LoadInter();
    Pump(0);
    std::vector<bool> answers;
    // Placed on the front directly, since the test shows through ZBMaxManager and skips the
    // front's own show call.
    front->m_interCloseCallback = [&](bool shown) { answers.push_back(shown); };
    front->mIVPos = "level_end";
    front->currentShowIVADType = ZBIVADType::IV2;
    // Produces the false in focus; the close event adds the true.
    ZBAdsManager::Instance()->PauseGame();  // the front's step before the show
    ZBMaxManager::ShowInterByRevenue();
    Pump(0);
    // true means that the ad was shown; a failed display gives false through the same callback.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_FALSE(front->m_interCloseCallback);
    EXPECT_EQ(front->currentShowIVADType, ZBIVADType::Null);
    EXPECT_GT(front->GetCurrentTimeInterVal(ZBIVADType::IV2), 0.0f);
    EXPECT_EQ(Events(ZBInnerStaticSting::EventIvImpression), 1);
    // One load before the show and one caused by the close, so the next ad is already on its way.
    EXPECT_EQ(Count("LoadAd"), 2u) << "the close loads again";

    // A late second close reaches no callback, changes no slot and takes no focus.
    inter->OnInterstitialHiddenEvent("iv-main", {});
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(focus.size(), 2u);
}

TEST_F(ZBMaxInterTest, AFailedDisplayAnswersFalseOnceAndLoadsAgain) {
    InstallMax(R"({"iv-main": {"loadLatency": 0, "showFailures": 1}})");
    ZBMaxInter* inter = ZBMaxInter::Instance();
    ZBInterstitialAd* front = ZBInterstitialAd::Instance();
    inter->LoadInter();
    Pump(0);
    std::vector<bool> answers;
    front->m_interCloseCallback = [&](bool shown) { answers.push_back(shown); };
    // Set to a slot although nothing will appear, to see that the failure clears it.
    front->currentShowIVADType = ZBIVADType::IV1;
    ZBAdsManager::Instance()->PauseGame();
    ZBMaxManager::ShowInter();
    Pump(0);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(front->currentShowIVADType, ZBIVADType::Null) << "a stale slot is cleared after a no-show";
    EXPECT_EQ(Events(ZBInnerStaticSting::EventIvShowFailure), 1);
    // A failed display uses up the loaded ad just as a close does, so a new load must follow.
    EXPECT_EQ(Count("LoadAd"), 2u);
    inter->OnInterstitialAdFailedToDisplayEvent("iv-main", {}, {});
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(ZBMaxInterTest, TheSpareUnitShowsOnlyWhenItPaysMore) {
    ZBStaticParams::MaxSpareInterstitialId = "iv-spare";
    struct Case {
        const char* units;
        const char* shown;
    };
    const Case cases[] = {
        {R"({"iv-main": {"loadLatency": 0, "closeDelay": 0, "ecpm": 2}, "iv-spare": {"loadLatency": 0, "closeDelay": 0, "ecpm": 3}})", "iv-spare"},
        {R"({"iv-main": {"loadLatency": 0, "closeDelay": 0, "ecpm": 3}, "iv-spare": {"loadLatency": 0, "closeDelay": 0, "ecpm": 3}})", "iv-main"},
        {R"({"iv-main": {"loadLatency": 0, "fill": "never"}, "iv-spare": {"loadLatency": 0, "closeDelay": 0, "ecpm": 1}})", "iv-spare"},
    };
    for (const Case& c : cases) {
        InstallMax(c.units);
        ZBMaxInter::Instance()->LoadInter();
        Pump(0);
        // No pump follows before the check. The close event would trigger a new load, and ShowAd
        // would no longer be the last recorded call.
        ZBMaxManager::ShowInterByRevenue();
        const auto calls = Services::Recorder().CallsOf("max");
        ASSERT_EQ(calls.back().call, "ShowAd") << c.units;
        EXPECT_EQ(calls.back().args[1], c.shown) << c.units;
        max->WaitIdle();
    }
}

TEST_F(ZBMaxInterTest, AnInterstitialStandingInForARewardedAdGrantsTheRewardEvenIfTheSwitchTurnsOffMidShow) {
    InstallMax("{}");
    for (bool switchOn : {true, false}) {
        SCOPED_TRACE(switchOn);
        // The value is in place before the ad is loaded and shown; an empty value stands for a
        // switch that is not on. The grant must depend on m_sendReward alone.
        remote[ZBInnerStaticSting::RvToIvFallbackKey] = switchOn ? ZBInnerStaticSting::SwitchOn : "";
        ZBMaxInter::Instance()->LoadInter();
        Pump(0);
        ZBRewardAd* reward = ZBRewardAd::Instance();
        ZBInterstitialAd* front = ZBInterstitialAd::Instance();
        std::vector<bool> rewards, closes;
        // Marks a rewarded request as waiting, which sends the interstitial's close to the reward
        // callback.
        reward->m_sendReward = true;
        reward->m_rewardCallback = [&](bool r) { rewards.push_back(r); };
        front->m_interCloseCallback = [&](bool s) { closes.push_back(s); };
        ZBMaxManager::ShowInter();
        Pump(0);
        EXPECT_EQ(rewards, std::vector<bool>{true}) << "the reward was earned when the stand-in was shown";
        // The interstitial callback is set and must stay silent: one close answers one request.
        EXPECT_TRUE(closes.empty());
        EXPECT_FALSE(reward->m_sendReward);
        // It was not used and still refers to closes, which ends with this pass.
        front->m_interCloseCallback = nullptr;
    }
}

}  // namespace
}  // namespace kit
