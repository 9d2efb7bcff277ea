// The TopOn units against the TopOn-like stand-in: the client's one start,
// and what each close or failure answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsStandInFixture.h"
#include "kit/core/ZBInnerStaticSting.h"

namespace kit {
namespace {

using S = ZBInnerStaticSting;

// Only TopOn can fill with these settings, so the other networks cannot answer in its place.
// `toponUnits` is a JSON object of units that differ from the default.
std::string Settings(const std::string& toponUnits) {
    return R"({"topon": {"defaultUnit": {"loadLatency": 0, "closeDelay": 0.1, "ecpm": 3}, "units": )" + toponUnits +
           R"(}, "max": {"defaultUnit": {"fill": "never", "loadLatency": 0}},
               "admob": {"initLatency": 0, "defaultUnit": {"fill": "never", "loadLatency": 0}}})";
}

class ZBAnythinkUnitsTest : public AdsStandInTest {
protected:
    // Each answer is appended or counted, not just remembered as the last one, so a callback that
    // runs twice for one show is noticed.
    std::vector<bool> closes, rewards;
    int failures = 0;

    void HoldCallbacks() {
        ZBInterstitialAd::Instance()->m_interCloseCallback = [this](bool shown) { closes.push_back(shown); };
        ZBRewardAd* front = ZBRewardAd::Instance();
        front->m_rewardCallback = [this](bool earned) { rewards.push_back(earned); };
        front->m_showFailCallback = [this] { ++failures; };
    }
};

TEST_F(ZBAnythinkUnitsTest, BiddingOffAtTheStartKeepsTheClientUnstartedForTheProcess) {
    remote[S::BiddingKey] = "off";
    Install(Settings("{}"));
    // The switch comes back on only after the start, to show that the decision taken there is not
    // made again when an ad is requested.
    remote[S::BiddingKey] = "on";
    EXPECT_FALSE(ZBAnythinkManager::Instance()->m_isInitTopOn);
    ZBAnythinkManager::LoadInter();
    ZBAnythinkManager::LoadReward();
    Pump(0.5);
    // The load requests above reach the client neither as a start nor as units to load.
    EXPECT_EQ(platform::Services::Recorder().Count("topon", "Init"), 0u);
    EXPECT_EQ(platform::Services::Recorder().Count("topon", "AddAutoLoadUnits"), 0u);
    EXPECT_FALSE(ZBAnythinkManager::IsReadyInter());
    EXPECT_FALSE(ZBAnythinkManager::IsReadyReward());
}

TEST_F(ZBAnythinkUnitsTest, EachShowEndsOnceWithTheAnswerOfHowItEnded) {
    struct Case {
        const char* what;
        std::string units;
        bool rewarded;
        std::vector<bool> closes, rewards;
        int failures;
    };
    // Interstitials answer through the close callback, rewarded ads through the reward or the
    // failure callback, never through two of them. A reward that arrives after the close still
    // gives a single true, so the close alone must not be answered with false straight away.
    const Case cases[] = {
        {"interstitial closed", "{}", false, {true}, {}, 0},
        {"interstitial failed to show", R"({"topon-iv": {"loadLatency": 0, "showFailures": 1}})", false, {false}, {}, 0},
        {"rewarded, reward then close", "{}", true, {}, {true}, 0},
        {"rewarded, closed early", R"({"topon-rv": {"loadLatency": 0, "closeDelay": 0.1, "reward": false}})", true,
         {}, {false}, 0},
        {"rewarded, reward after the close", R"({"topon-rv": {"loadLatency": 0, "closeDelay": 0.1, "rewardAfterClose": true}})",
         true, {}, {true}, 0},
        {"rewarded failed to play", R"({"topon-rv": {"loadLatency": 0, "showFailures": 1}})", true, {}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Install(Settings(c.units));
        closes.clear();
        rewards.clear();
        failures = 0;
        focus.clear();
        HoldCallbacks();
        // The pause accounts for the false in `focus`; the single true after it shows that the
        // game was resumed once, also when the show failed.
        ZBAdsManager::Instance()->PauseGame();
        if (c.rewarded) ZBAnythinkManager::ShowReward();
        else ZBAnythinkManager::ShowInter();
        Pump(1);
        EXPECT_EQ(closes, c.closes);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(focus, (std::vector<bool>{false, true}));
        // The earned mark must be down after each show, or the next rewarded ad closed early could
        // count as earned.
        EXPECT_FALSE(ZBRewardAd::Instance()->mIsReward);
        Restart();
    }
}

TEST_F(ZBAnythinkUnitsTest, AnInterstitialStandingInForARewardedAdQueuesTheRewardAndLeavesTheSlotAlone) {
    remote[S::RvToIvFallbackKey] = S::SwitchOn;
    Install(Settings("{}"));
    HoldCallbacks();
    ZBInterstitialAd* inter = ZBInterstitialAd::Instance();
    // This flag marks the coming interstitial as a replacement for a rewarded ad. Its end must
    // then answer the reward callback instead of the close callback, and lower the flag so that
    // the next interstitial is an ordinary one.
    ZBRewardAd::Instance()->m_sendReward = true;
    // A slot is named on purpose: an ordinary close would be entered under IV3, so the zero
    // interval below has something to disprove.
    inter->currentShowIVADType = ZBIVADType::IV3;
    ZBAdsManager::Instance()->PauseGame();
    ZBAnythinkManager::ShowInter();
    Pump(1);
    EXPECT_EQ(rewards, std::vector<bool>{true});
    EXPECT_TRUE(closes.empty());
    EXPECT_FALSE(ZBRewardAd::Instance()->m_sendReward);
    EXPECT_EQ(inter->GetCurrentTimeInterVal(ZBIVADType::IV3), 0.0f) << "no interval bookkeeping for a stand-in";
    // The general start time is still set, unlike the slot's own interval.
    EXPECT_GT(inter->videoStartTime, 0.0f);
}

}  // namespace
}  // namespace kit
