/*
 * Checks how ZBAdmobTools turns AdMob amounts, counted in millionths of a currency unit, into
 * prices and text. A small ad class hands back a chosen raw price, so each getter can be tried
 * with a paid, a zero and an unreadable ad, and with no ad at all. The getters answer -1 when
 * there is no price to give, which keeps a real price of 0 apart from a missing one.
 */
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
    // 1500000 micros / 1000000 = 1.5, while -1 is passed on as -1 and not scaled to -0.000001.
    PricedAd priced(1500000), free(0), unreadable(-1);
    EXPECT_DOUBLE_EQ(ZBAdmobTools::GetInterstitialAdEcpm(&priced), 1.5);
    EXPECT_DOUBLE_EQ(ZBAdmobTools::GetRewardedAdEcpm(&free), 0);
    // Capturing starts after the two good reads, so the messages found below belong to the failing
    // ones.
    platform::LogCapture log;
    EXPECT_DOUBLE_EQ(ZBAdmobTools::GetRewardedAdEcpm(&unreadable), -1);
    EXPECT_TRUE(log.Contains("rewarded ad's price cannot be read"));
    EXPECT_DOUBLE_EQ(ZBAdmobTools::GetAppOpenAdEcpm(nullptr), -1);
    EXPECT_TRUE(log.Contains("no app-open ad"));
}

TEST_F(ZBAdmobToolsTest, PaidValuesAreWrittenInCurrencyUnits) {
    const struct {
        std::int64_t micros;
        const char* currency;
        const char* text;
    } cases[] = {
        {10000, "USD", "0.01 USD"},          // a typical rewarded impression
        {1500000, "EUR", "1.50 EUR"},
        {0, "USD", "0.00 USD"},
        {1, "USD", "0.000001 USD"},          // the smallest value the client reports
        {123456789, "", "123.456789"},       // no currency given: the number alone
        {-250000, "USD", "-0.25 USD"},
    };
    // At least two decimals are written and up to six when needed: 1500000 gives 1.50, and 1 gives
    // 0.000001. An empty currency code leaves no trailing space.
    for (const auto& c : cases) {
        platform::AdmobAdValue value;
        value.valueMicros = c.micros;
        value.currencyCode = c.currency;
        EXPECT_EQ(ZBAdmobTools::PaidText(value), c.text) << c.micros;
    }
}

}  // namespace
}  // namespace kit
