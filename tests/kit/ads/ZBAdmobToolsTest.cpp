#include <gtest/gtest.h>

#include "kit/KitFixture.h"
#include "kit/ads/ZBAdmobTools.h"
#include "platform/core/Log.h"

namespace kit {
namespace {

/// An ad whose price reads as given (-1: unreadable).
class PricedAd : public platform::IAdmobAd {
public:
    explicit PricedAd(std::int64_t micros) : micros_(micros) {}
    platform::AdmobFormat format() const override { return platform::AdmobFormat::Interstitial; }
    bool CanShowAd() override { return true; }
    void Show(std::function<void()>) override {}
    void Destroy() override {}
    platform::AdmobResponseInfo GetResponseInfo() override { return {}; }
    void SetEvents(platform::AdmobAdEvents) override {}
    std::int64_t ReadEcpmMicros() override { return micros_; }

private:
    std::int64_t micros_;
};

class ZBAdmobToolsTest : public kittest::KitTest {};

TEST_F(ZBAdmobToolsTest, ReadsThePriceInCurrencyUnitsOrMinusOne) {
    DebugLogOn();
    PricedAd priced(1500000), free(0), unreadable(-1);
    EXPECT_DOUBLE_EQ(ZBAdmobTools::GetInterstitialAdEcpm(&priced), 1.5);
    EXPECT_DOUBLE_EQ(ZBAdmobTools::GetRewardedAdEcpm(&free), 0);
    platform::LogCapture log;
    EXPECT_DOUBLE_EQ(ZBAdmobTools::GetRewardedAdEcpm(&unreadable), -1);
    EXPECT_TRUE(log.Contains("rewarded ad's price cannot be read"));
    EXPECT_DOUBLE_EQ(ZBAdmobTools::GetAppOpenAdEcpm(nullptr), -1);
    EXPECT_TRUE(log.Contains("no app-open ad"));
}

}  // namespace
}  // namespace kit
