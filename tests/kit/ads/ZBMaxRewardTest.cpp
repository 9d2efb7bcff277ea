/*
 * Follows MAX rewarded ads through load, show, close and reward, and checks which units
 * ZBMaxManager loads in each mode. A reward is not answered at the close but a moment later, since
 * the reward event may arrive after the close event. Focus, by contrast, returns at the close
 * itself. LoadAndShow does the front's part: it sets the callbacks, pauses the game and then asks
 * for the show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MaxStandInFixture.h"
#include "kit/ads/ZBAdsManager.h"
#include "kit/ads/ZBInterstitialAd.h"
#include "kit/ads/ZBMaxManager.h"
#include "kit/ads/ZBMaxReward.h"
#include "kit/ads/ZBRewardAd.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBTools.h"

namespace kit {
namespace {

class ZBMaxRewardTest : public MaxStandInTest {
protected:
    std::vector<bool> rewards;
    int failures = 0;
    // The show count passed to the attribution hook, one entry per call.
    std::vector<int> showTimes;

    /// Loads the main rewarded unit, then shows it as a front would.
    void LoadAndShow() {
        ZBMaxReward::Instance()->LoadReward();
        // Delivers the loaded event; without it there would be no ad to show.
        Pump(0);
        ZBRewardAd* front = ZBRewardAd::Instance();
        front->mRVPos = "double_coins";
        front->m_rewardCallback = [this](bool r) { rewards.push_back(r); };
        front->m_showFailCallback = [this] { ++failures; };
        ZBAdsHooks::Get().adjRvShowTimeEvent = [this](int n) { showTimes.push_back(n); };
        ZBAdsManager::Instance()->PauseGame();
        ZBMaxManager::ShowRewardByRevenue();
    }
};

TEST_F(ZBMaxRewardTest, TheCallerHearsTheRewardFlagAQuarterSecondAfterTheClose) {
    // The second case is the reason for the delay: the reward event follows the close, and an
    // answer given at the close would say false for an ad that was watched to its end.
    struct Case {
        const char* what;
        const char* unit;
        bool earned;
    };
    const Case cases[] = {
        {"reward then close", R"({"rv-main": {"loadLatency": 0, "closeDelay": 0}})", true},
        {"close then reward", R"({"rv-main": {"loadLatency": 0, "closeDelay": 0, "rewardAfterClose": true}})", true},
        {"closed early", R"({"rv-main": {"loadLatency": 0, "closeDelay": 0, "reward": false}})", false},
    };
    for (const Case& c : cases) {
        InstallMax(c.unit);
        rewards.clear();
        focus.clear();
        LoadAndShow();
        // Delivers the events without moving the clock: the game has its focus back, but the
        // quarter second has not passed.
        Pump(0);
        EXPECT_TRUE(rewards.empty()) << c.what << ": not at the close itself";
        EXPECT_EQ(focus, (std::vector<bool>{false, true})) << c.what;
        // 0.3 s is past the 0.25 s delay, so the answer must have come by now.
        Pump(0.3);
        EXPECT_EQ(rewards, std::vector<bool>{c.earned}) << c.what;
        EXPECT_FALSE(ZBRewardAd::Instance()->m_rewardCallback) << c.what;
        // Must be reset, or an ad closed early later on would inherit this reward. The third case
        // runs after two earned ones and would show that.
        EXPECT_FALSE(ZBRewardAd::Instance()->mIsReward) << c.what;
    }
}

TEST_F(ZBMaxRewardTest, AStartedAdCountsItsShowAndTheCloseLoadsAgain) {
    InstallMax(R"({"rv-main": {"loadLatency": 0, "closeDelay": 0}})");
    LoadAndShow();
    Pump(0.3);
    EXPECT_EQ(ZBTools::GetPrefsInt(ZBInnerStaticSting::RvShowCountKey, 0), 1);
    EXPECT_TRUE(ZBTools::HasKey(ZBInnerStaticSting::FirstShowRvTimeKey));
    EXPECT_EQ(ZBRewardAd::Instance()->mShowVideoTimes, 1);
    // The hook gets the running count and not a plain signal, so the first show passes 1.
    EXPECT_EQ(showTimes, std::vector<int>{1});
    EXPECT_EQ(Events(ZBInnerStaticSting::EventRvImpression), 1);
    EXPECT_EQ(Events(ZBInnerStaticSting::EventRewardEarned), 1);
    // The first load plus the one started by the close.
    EXPECT_EQ(Count("LoadAd"), 2u);
    EXPECT_GT(ZBInterstitialAd::Instance()->videoStartTime, 0.0f) << "the interstitial interval counts from this close";
}

TEST_F(ZBMaxRewardTest, AFailedDisplayCallsTheFailureCallbackOnceAndGivesFocusBack) {
    InstallMax(R"({"rv-main": {"loadLatency": 0, "showFailures": 1}})");
    LoadAndShow();
    // Longer than the reward delay, so a reward wrongly scheduled by the failure would have
    // arrived before the check on rewards.
    Pump(0.3);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(Events(ZBInnerStaticSting::EventRvShowFailure), 1);
    EXPECT_EQ(Count("LoadAd"), 2u);
    ZBMaxReward::Instance()->OnRewardedAdFailedToDisplayEvent("rv-main", {}, {});
    EXPECT_EQ(failures, 1) << "a second failure event finds the callback cleared";
}

TEST_F(ZBMaxRewardTest, ReviewModeLoadsTheReviewUnitWhateverTheBiddingSwitch) {
    // units lists the expected LoadAd requests in order. Review mode gives rv-review with bidding
    // on or off; otherwise bidding decides between main plus spare and nothing at all.
    struct Case {
        const char* review;
        const char* bidding;
        std::vector<std::string> units;
    };
    const Case cases[] = {
        {"Review", "on", {"rv-review"}},
        {"Review", "off", {"rv-review"}},
        {"Online", "on", {"rv-main", "rv-spare"}},
        {"Online", "off", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.review) + ", bidding " + c.bidding);
        ZBStaticParams::MaxReviewRewardedId = "rv-review";
        ZBStaticParams::MaxSpareRewardedId = "rv-spare";
        remote[ZBInnerStaticSting::ReviewModeKey] = c.review;
        remote[ZBInnerStaticSting::BiddingKey] = c.bidding;
        InstallMax("{}");
        // Drops what earlier passes and the installation recorded, so the list below holds just
        // this pass's requests.
        platform::Services::Recorder().Clear();
        ZBMaxManager::LoadReward();
        // Collected without a pump: the requests are made during LoadReward itself.
        std::vector<std::string> units;
        for (const auto& call : platform::Services::Recorder().CallsOf("max"))
            if (call.call == "LoadAd") units.push_back(call.args[1].get<std::string>());
        EXPECT_EQ(units, c.units);
    }
}

TEST_F(ZBMaxRewardTest, AFailingReviewUnitRetriesItselfNotTheMediatedUnits) {
    ZBStaticParams::MaxReviewRewardedId = "rv-review";
    // With bidding off the mediated units are not loaded, so a second request can come only from
    // the review unit's own retry.
    remote[ZBInnerStaticSting::BiddingKey] = ZBInnerStaticSting::SwitchOff;
    remote[ZBInnerStaticSting::ReviewModeKey] = "Review";
    InstallMax(R"({"rv-review": {"fill": "never", "loadLatency": 0}})");
    ZBMaxManager::LoadReward();
    // Long enough for one retry after the first failure and too short for a second one, hence
    // exactly two requests.
    Pump(3);
    std::vector<std::string> units;
    for (const auto& call : platform::Services::Recorder().CallsOf("max"))
        if (call.call == "LoadAd") units.push_back(call.args[1].get<std::string>());
    EXPECT_EQ(units, (std::vector<std::string>{"rv-review", "rv-review"}));
}

}  // namespace
}  // namespace kit
