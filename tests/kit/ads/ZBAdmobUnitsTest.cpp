// The AdMob interstitial and rewarded units against the AdMob-like stand-in:
// load retries, the shortcut questions the fronts ask, the price they give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsStandInFixture.h"
#include "kit/ads/ZBAdmobInter.h"
#include "kit/ads/ZBAdmobReward.h"
#include "kit/core/ZBInnerStaticSting.h"

namespace kit {
namespace {

using S = ZBInnerStaticSting;
using ADType = ZBAdsManager::ADType;

std::string Settings(const std::string& admobUnits, const std::string& admobOptions = "") {
    return R"({"admob": {"initLatency": 0)" + admobOptions +
           R"(, "defaultUnit": {"loadLatency": 0, "closeDelay": 0.1, "ecpm": 2}, "units": )" + admobUnits + R"(},
               "max": {"defaultUnit": {"fill": "never", "loadLatency": 0}},
               "topon": {"defaultUnit": {"fill": "never", "loadLatency": 0}}})";
}

class ZBAdmobUnitsTest : public AdsStandInTest {};

TEST_F(ZBAdmobUnitsTest, FailedLoadsRetryAfterTwoFourEightSixteenSecondsAndASuccessStartsAgainAtTwo) {
    remote[S::BiddingKey] = "off";
    std::vector<double> t;  // game times of the interstitial load requests
    // The hook notes the game time of each interstitial load request; the gaps between
    // neighbouring entries are the retry delays.
    ZBAdsHooks::Get().trackEvent = [&](std::string_view name, const nlohmann::ordered_json&) {
        if (name == S::EventIvLoadStart) t.push_back(platform::Time::time());
    };
    // Loads 1 to 4 fail, the fifth fills, the sixth (after the show) fails again.
    Install(Settings(R"({"admob-iv": {"fill": {"every": 5}, "loadLatency": 0, "closeDelay": 0.1}})"));
    // The four delays add up to 2 + 4 + 8 + 16 = 30 seconds, so 31 is just enough for the fifth
    // load to go out and fill.
    Pump(31);
    ASSERT_TRUE(ZBAdmobManager::IsReadyInter());
    // The fill has put the counter back to 0, which is what makes the next failure wait 2 seconds
    // and not 32.
    EXPECT_EQ(ZBAdmobInter::Instance()->retry.retryAttempt(), 0);
    ZBAdmobManager::ShowInter();
    Pump(3);
    // Five requests lead to the first fill, the sixth follows the show, and the seventh is its
    // retry 2 seconds later. The retry after that would wait 4 more seconds, beyond the 3 pumped.
    ASSERT_EQ(t.size(), 7u);
    const double expected[] = {2, 4, 8, 16};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(t[i + 1] - t[i], expected[i], 0.05) << "retry " << i + 1;
    EXPECT_NEAR(t[6] - t[5], 2, 0.05) << "a success starts the delays again";
}

TEST_F(ZBAdmobUnitsTest, TheReshowShortcutCountsFromTheClientStartThenFromEachClose) {
    remote[S::BiddingKey] = "off";
    Install(Settings("{}"));
    ZBAdsManager* ads = ZBAdsManager::Instance();
    struct Case {
        std::int32_t reshow;
        double after;  // seconds since the last close (or the client start)
        bool due;
    };
    // A reshow time of -1 is never due, however long the wait, and 0 is due at once. With 5, a
    // wait of 3 seconds is too short and 6 is enough.
    const Case cases[] = {{-1, 100, false}, {0, 0.1, true}, {5, 3, false}, {5, 6, true}};
    for (const ADType type : {ADType::Interstitial, ADType::Reward}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ZBAdsManager::MemberName(type)) + " reshow " + std::to_string(c.reshow) +
                         " after " + std::to_string(c.after));
            ads->admob_reshow_in_sec = c.reshow;
            // Both units get the present moment as their last close, so each case measures its own
            // wait without having to show an ad.
            const float base = ZBInterstitialAd::Now();
            ZBAdmobInter::Instance()->reshowInSecIv = base;
            ZBAdmobReward::Instance()->reshowInSecRv = base;
            Pump(c.after);
            EXPECT_EQ(ZBAdmobManager::GetReshowInSec(type), c.due);
        }
    }
    // The reshow time is still 5 with 6 seconds gone, enough for the two other types, so the
    // refusal here comes from the ad type alone.
    EXPECT_FALSE(ZBAdmobManager::GetReshowInSec(ADType::Banner));

    // A close restarts the count.
    ads->admob_reshow_in_sec = 5;
    Pump(6);
    ASSERT_TRUE(ZBAdmobManager::GetReshowInSec(ADType::Interstitial));
    ZBAdmobManager::ShowInter();
    // The ad closes after 0.1 seconds, which leaves about 0.4 seconds since the close, well short
    // of the 5 required.
    Pump(0.5);
    EXPECT_FALSE(ZBAdmobManager::GetReshowInSec(ADType::Interstitial));
}

TEST_F(ZBAdmobUnitsTest, FirstShowTurnsFalseAtTheFirstShowRequestEvenWhenItFails) {
    remote[S::BiddingKey] = "off";
    Install(Settings(R"({"admob-iv": {"loadLatency": 0, "showFailures": 1}})"));
    EXPECT_TRUE(ZBAdmobManager::GetfirstShow(ADType::Interstitial));
    std::vector<bool> closes;
    ZBInterstitialAd::Instance()->m_interCloseCallback = [&](bool shown) { closes.push_back(shown); };
    // Pausing comes before the show, as the pause is what the end of the show must undo: `focus`
    // has to read false, then true, even though no ad appeared.
    ZBAdsManager::Instance()->PauseGame();
    ZBAdmobManager::ShowInter();
    Pump(0.5);
    EXPECT_FALSE(ZBAdmobManager::GetfirstShow(ADType::Interstitial));
    // The flag is kept per ad type, so an interstitial request leaves the rewarded one untouched.
    EXPECT_TRUE(ZBAdmobManager::GetfirstShow(ADType::Reward));
    // A failed show still answers the close callback, exactly once and with false, so a caller
    // waiting for it can go on.
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(Events(S::EventIvShowFailure), 1);
}

TEST_F(ZBAdmobUnitsTest, ThePriceIsThePreviousPaidValueOrWithFirstPriceTheEcpmReadAtLoad) {
    remote[S::BiddingKey] = "off";
    struct Case {
        const char* what;
        const char* firstPrice;
        const char* options;
        double fresh;      // a unit just loaded, before any paid impression
        double afterShow;  // the next ad of the unit, after one paid impression
    };
    // The stand-in's ecpm 2 is 0.002 per impression.
    const Case cases[] = {
        {"first price off: the last paid value", "off", "", 0, 0.002},
        {"first price on: the eCPM read at load", "on", "", 0.002, 0.002},
        {"first price on, eCPM unreadable", "on", R"(, "ecpmReadable": false)", -1, -1},
    };
    // An eCPM is the price of a thousand impressions, so 2 / 1000 = 0.002 for one. With the first
    // price off, a unit that has not been paid yet answers 0; an unreadable eCPM answers -1, even
    // after a paid impression.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The switch is set before Install because the ads load there, and the first price is read
        // at load.
        remote[ZBAdmobManager::firstPriceKey] = c.firstPrice;
        Install(Settings("{}", c.options));
        EXPECT_NEAR(ZBAdmobManager::GetInterRevenue(), c.fresh, 1e-6);
        EXPECT_NEAR(ZBAdmobManager::GetRewardRevenue(), c.fresh, 1e-6);
        ZBAdsManager::Instance()->PauseGame();
        ZBAdmobManager::ShowInter();
        // Half a second covers the close after 0.1 seconds and the immediate reload, so the price
        // below is that of the next ad and not of the one just shown.
        Pump(0.5);
        ASSERT_TRUE(ZBAdmobManager::IsReadyInter());
        EXPECT_NEAR(ZBAdmobManager::GetInterRevenue(), c.afterShow, 1e-6);
        // Each case needs units without a paid impression behind them, or `fresh` would be
        // measured against the previous case's payment.
        Restart();
    }
}

}  // namespace
}  // namespace kit
