#include <gtest/gtest.h>

#include "MaxStandInFixture.h"
#include "kit/ads/ZBMAXBanner.h"
#include "kit/core/ZBStaticParams.h"
#include "platform/services/MaxStandIn.h"

namespace kit {
namespace {

class ZBMAXBannerTest : public MaxStandInTest {
protected:
    // Collects revenue from key events of type 3 alone; other types are ignored, so they can't
    // disturb the expected list.
    std::vector<double> keyRevenue;  // banner key events
    int revenueReports = 0;

    void SetUp() override {
        MaxStandInTest::SetUp();
        ZBStaticParams::MaxBannerId = "max-banner";
        ZBAdsHooks& hooks = ZBAdsHooks::Get();
        hooks.trackMaxRevenue = [this](const platform::MaxAdInfo&) { ++revenueReports; };
        hooks.logKeyEvent = [this](int type, double revenue) {
            if (type == 3) keyRevenue.push_back(revenue);
        };
    }
    void TearDown() override {
        // The unit id is static and would otherwise stay set for later tests.
        ZBStaticParams::MaxBannerId = "";
        MaxStandInTest::TearDown();
    }
    void Install(const char* units) {
        InstallMax(units);
        ZBMAXBanner::Instance()->SetBannerCallback();
    }
};

TEST_F(ZBMAXBannerTest, LoadsAtTheBottomAndShowsWhereAsked) {
    Install("{}");
    ZBMAXBanner* banner = ZBMAXBanner::Instance();
    banner->LoadBanner();
    max->WaitIdle();
    EXPECT_FALSE(banner->IsBannerReady()) << "the loaded event waits for the main thread";
    Pump(0);
    ASSERT_TRUE(banner->IsBannerReady());
    // Loading already fixes a position, which ShowBanner then overrides with the one it is given.
    EXPECT_EQ(max->Banner("max-banner")->position, ZBMAXBanner::BottomCenter);
    banner->ShowBanner(ZBMAXBanner::TopCenter);
    EXPECT_TRUE(max->Banner("max-banner")->shown);
    EXPECT_EQ(max->Banner("max-banner")->position, ZBMAXBanner::TopCenter);
    banner->HideBanner();
    EXPECT_FALSE(max->Banner("max-banner")->shown);
}

TEST_F(ZBMAXBannerTest, EachPaidImpressionIsReportedOnce) {
    Install("{}");
    ZBMAXBanner* banner = ZBMAXBanner::Instance();
    banner->LoadBanner();
    Pump(0);
    banner->ShowBanner(ZBMAXBanner::BottomCenter);  // paid once
    Pump(0);
    banner->HideBanner();
    banner->ShowBanner(ZBMAXBanner::BottomCenter);  // paid again
    Pump(0);
    // Two paid events: two reports; a show never repeats the last one.
    EXPECT_EQ(revenueReports, 2);
    // Two impressions at 0.002 each. A show that reported the stored ad info again would make the
    // list longer.
    EXPECT_EQ(keyRevenue, (std::vector<double>{0.002, 0.002}));
    EXPECT_TRUE(banner->lastBannerAdInfo);
}

TEST_F(ZBMAXBannerTest, FailedLoadsRetryAfterTwoFourAndEightSeconds) {
    Install(R"({"max-banner": {"fill": "never", "loadLatency": 0}})");
    ZBMAXBanner::Instance()->LoadBanner();
    // Just short of the first retry at 2 s; the next 0.3 s bring the clock to 2.2 s and the second
    // request.
    Pump(1.9);
    EXPECT_EQ(Count("CreateBanner"), 1u);
    Pump(0.3);
    EXPECT_EQ(Count("CreateBanner"), 2u);
    // The clock reaches 14.2 s. The waits add up to 2, 2 + 4 = 6 and 6 + 8 = 14, so two more
    // requests fall in this span.
    Pump(12);  // 6 s and 14 s
    EXPECT_EQ(Count("CreateBanner"), 4u);
    // Counts failures, not retries made: the fourth request, at 14 s, has failed too.
    EXPECT_EQ(ZBMAXBanner::Instance()->retry.retryAttempt(), 4);
    EXPECT_FALSE(ZBMAXBanner::Instance()->IsBannerReady());
}

}  // namespace
}  // namespace kit
