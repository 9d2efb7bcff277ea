/*
 * Steps RewardWait by hand, one Tick for each second of waiting, and compares the steps it
 * returns. Start sets the length, Tick takes whether a rewarded ad is ready, whether the fallback
 * is on and whether an interstitial is ready, and a step other than KeepWaiting ends the wait.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "kit/ads/RewardWait.h"

namespace kit {
namespace {

using Step = RewardWait::Step;

std::string Name(Step s) {
    switch (s) {
        case Step::Idle: return "idle";
        case Step::ShowReady: return "show";
        case Step::Fallback: return "fallback";
        case Step::KeepWaiting: return "wait";
        case Step::GiveUp: return "give up";
    }
    return "?";
}

/// Ticks until the wait ends (or `cap` ticks), no ad ever ready.
std::vector<std::string> TicksWithoutAd(RewardWait& wait, int cap = 200) {
    // The cap stops a wait that never ends from hanging the test; the list then fails the
    // comparison instead.
    std::vector<std::string> steps;
    while (wait.waiting() && static_cast<int>(steps.size()) < cap) steps.push_back(Name(wait.Tick(false, false, false)));
    return steps;
}

TEST(RewardWait, WaitsItsSecondsThenGivesUp) {
    struct Case {
        std::int32_t remote;
        std::int32_t seconds;  // the loading view's, and the ticks that wait
    };
    // Zero is a real setting and gives up on the first tick, whereas negative and too large values
    // become the maximum wait.
    const Case cases[] = {{0, 0},
                          {3, 3},
                          {60, 60},
                          {61, RewardWait::kMaxWaitSeconds},
                          {-1, RewardWait::kMaxWaitSeconds},
                          {std::numeric_limits<std::int32_t>::min(), RewardWait::kMaxWaitSeconds},
                          {std::numeric_limits<std::int32_t>::max(), RewardWait::kMaxWaitSeconds}};
    for (const Case& c : cases) {
        RewardWait wait;
        EXPECT_EQ(wait.Start(c.remote), c.seconds) << c.remote;
        // The limit is the number of the tick that gives up: for 3 s, ticks 1 to 3 wait and tick 4
        // ends it.
        EXPECT_EQ(wait.waitLimit(), c.seconds + 1);
        std::vector<std::string> expected(static_cast<std::size_t>(c.seconds), "wait");
        expected.push_back("give up");
        EXPECT_EQ(TicksWithoutAd(wait), expected) << "remote wait " << c.remote;
        EXPECT_EQ(wait.waitTicks(), 0);
        EXPECT_EQ(wait.Tick(true, true, true), Step::Idle) << "a late tick after the end does nothing";
    }
}

TEST(RewardWait, EndsEarlyOnARewardedAdOrAnInterstitialStandIn) {
    struct Case {
        const char* what;
        bool fallbackOn;
        bool rewardOnTick2, interOnTick2;
        Step second;
    };
    // The flags for ready ads apply on the second tick only, so the first must keep waiting even
    // with the fallback on.
    const Case cases[] = {
        {"rewarded ready", false, true, false, Step::ShowReady},
        {"rewarded ready beats the fallback", true, true, true, Step::ShowReady},
        {"fallback on, interstitial ready", true, false, true, Step::Fallback},
        {"fallback off ignores the interstitial", false, false, true, Step::KeepWaiting},
    };
    for (const Case& c : cases) {
        RewardWait wait;
        wait.Start(3);
        EXPECT_EQ(wait.Tick(false, c.fallbackOn, false), Step::KeepWaiting) << c.what;
        EXPECT_EQ(wait.Tick(c.rewardOnTick2, c.fallbackOn, c.interOnTick2), c.second) << c.what;
        // Showing an ad or falling back closes the wait at once, though its 3 s are not over.
        EXPECT_EQ(wait.waiting(), c.second == Step::KeepWaiting) << c.what;
    }
}

TEST(RewardWait, ANewRequestStartsItsTicksAfresh) {
    RewardWait wait;
    wait.Start(3);
    // Two of the three waiting ticks are used up here; a wait carried over would have one left.
    wait.Tick(false, false, false);
    wait.Tick(false, false, false);
    EXPECT_EQ(wait.waitTicks(), 2);
    // The second request replaces the first wait: a full 3 s again, not 1.
    wait.Start(3);
    EXPECT_EQ(wait.waitTicks(), 0);
    // The new wait runs its full length: three waiting ticks, then the fourth gives up.
    EXPECT_EQ(TicksWithoutAd(wait), (std::vector<std::string>{"wait", "wait", "wait", "give up"}));
}

}  // namespace
}  // namespace kit
