/*
 * Checks what ZBH5Ad does with the host's direct answers: readiness, price, and whether a show is
 * accepted. A refused show is handled inside ShowH5Ads itself, so focus and callbacks can be
 * checked right after the call, without a frame. The same callback may be held by both ZBH5Ad and
 * a front, and CallOnce is what keeps such a request to a single answer. Its sharing rule has a
 * test of its own at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "kit/KitFixture.h"
#include "kit/ads/CallOnce.h"
#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBAdsManager.h"
#include "kit/ads/ZBH5Ad.h"
#include "kit/ads/ZBInterstitialAd.h"
#include "kit/ads/ZBRewardAd.h"
#include "kit/sdk/ZBSDKManager.h"
#include "platform/services/HostStandIn.h"
#include "platform/services/Services.h"

namespace kit {
namespace {

using platform::Services;

class ZBH5AdTest : public kittest::KitTest {
protected:
    // Owned by Services after SetUp; valid until Services::Reset in TearDown.
    platform::HostStandIn* host = nullptr;
    std::vector<bool> focus;

    void SetUp() override {
        KitTest::SetUp();
        Services::Reset();
        auto standIn = std::make_unique<platform::HostStandIn>(platform::HostOptions{}, Services::Recorder());
        host = standIn.get();
        Services::SetHost(std::move(standIn));
        ZBAdsHooks::Get() = ZBAdsHooks::KitAnalytics();
        ZBSDKManager::Instance()->SetGameFocusListener = [this](bool f) { focus.push_back(f); };
    }
    void TearDown() override {
        // Static callbacks would otherwise carry lambdas over dead locals into the next test.
        ZBH5Ad::OnInterAdCloseCallback = nullptr;
        ZBH5Ad::OnRewardAdCloseCallback = nullptr;
        ZBH5Ad::OnRewardPlayFailCallback = nullptr;
        Services::Reset();
        KitTest::TearDown();
    }
};

TEST_F(ZBH5AdTest, ReadinessAndRevenueComeFromTheHost) {
    EXPECT_FALSE(ZBH5Ad::H5AdsReady());
    host->options().h5Ready = true;
    host->options().h5Revenue = 0.004;
    EXPECT_TRUE(ZBH5Ad::H5AdsReady());
    EXPECT_DOUBLE_EQ(ZBH5Ad::GetCurrentAdRevenue(), 0.004);

    // A host that cannot answer, or answers nonsense, offers no ad and no price.
    for (double bad : {-0.5, std::numeric_limits<double>::quiet_NaN()}) {
        host->options().h5Revenue = bad;
        EXPECT_EQ(ZBH5Ad::GetCurrentAdRevenue(), -1) << bad;
    }
    // Makes the named host call fail from here on, so this part stands last. h5Ready is still
    // true, so the false below comes from the failure and not from the option.
    host->options().failures.Set("H5AdsReady", "no bridge");
    host->options().failures.Set("GetCurrentAdRevenue", "no bridge");
    EXPECT_FALSE(ZBH5Ad::H5AdsReady());
    EXPECT_EQ(ZBH5Ad::GetCurrentAdRevenue(), -1);
}

TEST_F(ZBH5AdTest, AShowAsksTheHostWithTheTypeAfterTheGameLosesFocus) {
    ZBH5Ad::Instance()->ShowH5Ads("level_end", 1);
    // No frame runs in this test, so the focus is seen as lost and not yet returned.
    EXPECT_EQ(focus, std::vector<bool>{false});
    EXPECT_EQ(ZBH5Ad::Instance()->h5AdPos, "level_end");
    ASSERT_EQ(Services::Recorder().Count("host", "ShowH5Ads"), 1u);
}

TEST_F(ZBH5AdTest, AShowTheHostRefusesGivesFocusBackAndAnswersTheRequestOnce) {
    host->options().failures.Set("ShowH5Ads", "no web view");
    {  // interstitial: the close callback hears false once, through either holder
        std::vector<bool> closes;
        // The copies given to the front and to ZBH5Ad share one call. If both holders answer the
        // refusal, closes still gets a single false.
        auto once = CallOnce(std::function<void(bool)>([&](bool shown) { closes.push_back(shown); }));
        ZBInterstitialAd::Instance()->m_interCloseCallback = once;
        ZBInterstitialAd::Instance()->currentShowIVADType = ZBIVADType::IV2;
        ZBH5Ad::OnInterAdCloseCallback = once;
        ZBH5Ad::Instance()->ShowH5Ads("pause", 1);
        // Nothing is pumped before this check: the refusal is answered before ShowH5Ads returns.
        EXPECT_EQ(closes, std::vector<bool>{false});
        EXPECT_EQ(focus, (std::vector<bool>{false, true}));
        EXPECT_FALSE(ZBH5Ad::OnInterAdCloseCallback);
        EXPECT_FALSE(ZBInterstitialAd::Instance()->m_interCloseCallback);
        // The slot set to IV2 above must not stay taken by an ad that never appeared.
        EXPECT_EQ(ZBInterstitialAd::Instance()->currentShowIVADType, ZBIVADType::Null);
    }
    // Both blocks record into the same fixture list.
    focus.clear();
    {  // rewarded: the failure callback runs once and no reward can follow
        int failures = 0;
        auto once = CallOnce(std::function<void()>([&] { ++failures; }));
        ZBRewardAd::Instance()->m_showFailCallback = once;
        ZBH5Ad::OnRewardPlayFailCallback = once;
        ZBH5Ad::OnRewardAdCloseCallback = [](bool) { ADD_FAILURE() << "no reward after a refused show"; };
        ZBH5Ad::Instance()->ShowH5Ads("double_coins", 2);
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(focus, (std::vector<bool>{false, true}));
        // Cleared without a call, so a late close report finds nobody to reward.
        EXPECT_FALSE(ZBH5Ad::OnRewardAdCloseCallback);
        EXPECT_FALSE(ZBH5Ad::OnRewardPlayFailCallback);
    }
}

TEST(CallOnce, CopiesShareOneCall) {
    int calls = 0;
    // The argument is added up so that the total names the call that ran: 1 means just the first,
    // while separate calls would give 1 + 5 + 7 = 13.
    auto f = CallOnce(std::function<void(int)>([&](int v) { calls += v; }));
    auto copy = f;
    copy(1);
    f(5);
    copy(7);
    EXPECT_EQ(calls, 1);
    // An empty function stays empty when wrapped, so callers can still test whether a callback was
    // given.
    EXPECT_FALSE(CallOnce(std::function<void()>()));
}

}  // namespace
}  // namespace kit
