#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AdmobStandInFixture.h"
#include "kit/ads/AdmobResponse.h"
#include "kit/ads/ZBAdmobBanner.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBStaticParams.h"
#include "kit/sdk/ZBSDKManager.h"
#include "platform/render/Screen.h"

namespace kit {
namespace {

using S = ZBInnerStaticSting;
using Type = ZBAdsManager::ZBBannerType;
using platform::AdmobAdPosition;

class ZBAdmobBannerTest : public AdmobStandInTest {
protected:
    std::vector<std::pair<bool, platform::Vector2>> sizes;  // what the close-button listener heard

    void SetUp() override {
        AdmobStandInTest::SetUp();
        ZBStaticParams::AdmobBannerId = "banner-normal";
        ZBStaticParams::AdmobCollapsibleBannerId = "banner-collapsible";
        // The size cases below count on the screen that this restores, 1080x1920.
        platform::Screen::Reset();
        ZBSDKManager::Instance()->OnBannerCustomCloseBtnDisplayChanged = [this](bool shown, platform::Vector2 size) {
            sizes.emplace_back(shown, size);
        };
    }
    void TearDown() override {
        // The listener captures this fixture and must not outlive it.
        ZBSDKManager::Instance()->OnBannerCustomCloseBtnDisplayChanged = nullptr;
        // Keeps the banner ids set above from reaching later tests.
        ZBStaticParams::ResetToDefaults();
        AdmobStandInTest::TearDown();
    }
    ZBAdmobBanner* Banner() { return ZBAdmobBanner::Instance(); }
    // Returns the state as a copy, so call it again after each step; nullopt means that no view
    // exists for the unit.
    std::optional<platform::AdmobStandIn::BannerState> StateOf(const std::string& unit) {
        for (const auto& b : admob->Banners())
            if (b.unit == unit) return b;
        return std::nullopt;
    }
};

TEST_F(ZBAdmobBannerTest, BothSlotsLoadHiddenAndReportOnlyOnTheMainThread) {
    InstallAdmob();
    Banner()->SetBanner();
    admob->WaitIdle();
    EXPECT_FALSE(Banner()->IsReadyBanner(Type::Normal)) << "the loaded event waits for the main thread";
    Pump(0);
    EXPECT_TRUE(Banner()->IsReadyBanner(Type::Normal));
    EXPECT_TRUE(Banner()->IsReadyBanner(Type::Collapsible));
    EXPECT_EQ(Events(S::EventBannerLoadSuccess), 2);
    EXPECT_FALSE(eventOffMainThread);
    for (const char* unit : {"banner-normal", "banner-collapsible"}) {
        ASSERT_TRUE(StateOf(unit)) << unit;
        EXPECT_TRUE(StateOf(unit)->loaded);
        EXPECT_FALSE(StateOf(unit)->visible) << unit << " stays hidden until shown";
    }
    EXPECT_TRUE(StateOf("banner-collapsible")->collapsible) << "its request carries the collapsible extra";
    EXPECT_FALSE(StateOf("banner-normal")->collapsible);
    // Loading alone earns nothing; revenue comes with an impression.
    EXPECT_EQ(Banner()->GetBannerRevenue(), 0);
}

TEST_F(ZBAdmobBannerTest, EachSlotRetriesOnItsOwnSchedule) {
    InstallAdmob(R"("units": {"banner-normal": {"fill": "never", "loadLatency": 0}})");
    Banner()->SetBanner();
    // The normal slot fails at 0 s and retries after 2, 4 and 8 s: loads at 0, 2, 6 and 14 s.
    const std::vector<std::pair<double, std::size_t>> loadsBy = {{1.9, 1}, {2.2, 2}, {5.9, 2}, {6.2, 3}, {13.9, 3}, {14.2, 4}};
    double now = 0;
    for (const auto& [t, loads] : loadsBy) {
        // A pump may run past its target by part of a frame. Measuring from the actual time keeps
        // these overshoots from adding up over the steps.
        Pump(t - now);
        now = platform::Time::time();
        EXPECT_EQ(CountFor("BannerLoadAd", "banner-normal"), loads) << "by " << t << " s";
    }
    // The loads at 0, 2, 6 and 14 s all failed, which makes four attempts; the next retry waits 16
    // s and is due only at about 30 s.
    EXPECT_EQ(Banner()->normalRetry.retryAttempt(), 4);
    EXPECT_EQ(CountFor("BannerLoadAd", "banner-collapsible"), 1u) << "the collapsible slot filled at once";
    EXPECT_EQ(Banner()->collapsibleRetry.retryAttempt(), 0);
    EXPECT_TRUE(Banner()->IsReadyBanner(Type::Collapsible));
    EXPECT_FALSE(Banner()->IsReadyBanner(Type::Normal));
}

struct RefreshCase {
    const char* value;      // the remote period; null: absent
    std::size_t loadsBy65;  // per slot
};
class ZBAdmobBannerRefresh : public ZBAdmobBannerTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(ZBAdmobBannerRefresh, ReloadsBothSlotsEveryPeriod) {
    // For null the key stays out of remote altogether, which is a different case from a text that
    // is no usable number.
    if (GetParam().value) remote[S::BannerManualRefreshKey] = GetParam().value;
    InstallAdmob();
    Banner()->SetBanner();
    // Just short of the first 30 s period, so each case has made only its initial load.
    Pump(29);
    EXPECT_EQ(CountFor("BannerLoadAd", "banner-normal"), 1u);
    Pump(36);
    EXPECT_EQ(CountFor("BannerLoadAd", "banner-normal"), GetParam().loadsBy65);
    EXPECT_EQ(CountFor("BannerLoadAd", "banner-collapsible"), GetParam().loadsBy65);
}

// A period of 30 gives loads at 0, 30 and 60 s, three by 65 s. Absent, zero, negative and
// non-numeric values switch the refresh off and leave the single first load.
INSTANTIATE_TEST_SUITE_P(Periods, ZBAdmobBannerRefresh,
                         ::testing::Values(RefreshCase{nullptr, 1}, RefreshCase{"0", 1}, RefreshCase{"-5", 1},
                                           RefreshCase{"ten", 1}, RefreshCase{"30", 3}));

TEST_F(ZBAdmobBannerTest, ARefreshNeverHidesAShownBanner) {
    remote[S::BannerManualRefreshKey] = "5";
    InstallAdmob();
    Banner()->SetBanner();
    Pump(0);
    Banner()->ShowBanner(Type::Normal, AdmobAdPosition::Bottom);
    // Passes one 5 s period, so each slot has loaded twice: at the start and at the refresh.
    Pump(6);
    EXPECT_EQ(CountFor("BannerLoadAd", "banner-normal"), 2u);
    EXPECT_TRUE(StateOf("banner-normal")->visible);
    EXPECT_FALSE(StateOf("banner-collapsible")->visible) << "the hidden slot's reload keeps it hidden";
    Banner()->HideBanner();
    EXPECT_FALSE(StateOf("banner-normal")->visible);
}

TEST_F(ZBAdmobBannerTest, ShowingTheNormalSlotTracksItsEventsAndReportsItsSize) {
    InstallAdmob();
    Banner()->SetBanner();
    Pump(0);
    // Drops the events from loading, so that the indexes below count from ShowBanner.
    events.clear();
    Banner()->ShowBanner(Type::Normal, AdmobAdPosition::Top);
    Pump(0);
    // Stops the test here if events are missing, since the next lines index into the list.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0].name, S::EventBannerShown1);
    EXPECT_EQ(events[1].name, S::EventBannerShown2);
    EXPECT_EQ(events[2].name, S::EventBannerDisplay);
    EXPECT_EQ(events[2].params[S::ParamBannerSlot], S::BannerSlotNormal);
    EXPECT_EQ(events[2].params[S::ParamBannerCollapsible], S::TextNo);
    EXPECT_EQ(StateOf("banner-normal")->position, AdmobAdPosition::Top);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_TRUE(sizes[0].first);
    EXPECT_FLOAT_EQ(sizes[0].second.x, 960);  // 320x50 at 3 pixels per dp
    EXPECT_FLOAT_EQ(sizes[0].second.y, 150);
    // Its impression is paid once: revenue event, attribution event, key event.
    EXPECT_EQ(Events(ZBAdmobBanner::BannerRevenueEvent), 1);
    ASSERT_EQ(keyEvents.size(), 1u);
    EXPECT_EQ(keyEvents[0].first, 3);
    // The revenue passes through a float, and 0.002f widened to double is not the double 0.002; a
    // plain literal would fail this comparison.
    EXPECT_DOUBLE_EQ(keyEvents[0].second, static_cast<double>(0.002f));
    EXPECT_EQ(adjust, std::vector<std::string>{"Banner_Show"});
}

TEST_F(ZBAdmobBannerTest, ACollapsibleBannerReportsItsSizeOnlyOnceFoldedBack) {
    InstallAdmob();
    Banner()->SetBanner();
    Pump(0);
    events.clear();
    Banner()->ShowBanner(Type::Collapsible, AdmobAdPosition::Bottom);
    // No frame is pumped in between: the display event is sent during ShowBanner itself.
    ASSERT_EQ(Events(S::EventBannerDisplay), 1);
    EXPECT_EQ(events[2].params[S::ParamBannerSlot], S::BannerSlotCollapsible);
    EXPECT_EQ(events[2].params[S::ParamBannerCollapsible], S::TextYes);
    EXPECT_TRUE(sizes.empty()) << "an expanded banner has no banner size yet";
    Pump(0);  // the stand-in folds it back at once (no close delay)
    // Folding back is what triggers the report, and it comes once.
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_FLOAT_EQ(sizes[0].second.y, 150);
}

struct SizeCase {
    const char* density;
    bool reported;
    float w, h;
};
class ZBAdmobBannerSizes : public ZBAdmobBannerTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ZBAdmobBannerSizes, NothingIsOnlyLoggedAndPastTheScreenIsTheScreen) {
    // The density is spliced in as a raw JSON number.
    InstallAdmob(std::string(R"("density": )") + GetParam().density);
    Banner()->SetBanner();
    Pump(0);
    Banner()->ShowBanner(Type::Normal, AdmobAdPosition::Bottom);
    // A size of nothing never reaches the listener.
    ASSERT_EQ(sizes.size(), GetParam().reported ? 1u : 0u);
    if (!GetParam().reported) return;
    EXPECT_FLOAT_EQ(sizes[0].second.x, GetParam().w);
    EXPECT_FLOAT_EQ(sizes[0].second.y, GetParam().h);
}

// Density 0 makes the 320x50 banner 0x0 pixels, which is not reported. Density 1000 would make it
// 320000x50000, which is cut to the screen in both directions.
INSTANTIATE_TEST_SUITE_P(Densities, ZBAdmobBannerSizes,
                         ::testing::Values(SizeCase{"0", false, 0, 0}, SizeCase{"1000", true, 1080, 1920}));

TEST_F(ZBAdmobBannerTest, ReadyStaysAfterDestroyAndAViewMadeAgainStillReportsAndRetries) {
    // Each second load fills: the 1st and 3rd fail, the 2nd and 4th succeed.
    InstallAdmob(R"("units": {"banner-normal": {"fill": {"every": 2}, "loadLatency": 0}})");
    Banner()->SetBanner();  // the first load does not fill
    Pump(3);                // the retry at 2 s does
    ASSERT_TRUE(Banner()->IsReadyBanner(Type::Normal));
    Banner()->DestoryBanner();
    // Readiness records that a load succeeded, not that a view exists, so a true result does not
    // promise that ShowBanner will display something.
    EXPECT_TRUE(Banner()->IsReadyBanner(Type::Normal));
    EXPECT_TRUE(admob->Banners().empty());
    // Taken as a baseline, so that the check below sees only this ShowBanner call.
    const std::size_t shows = Count("BannerShow");
    Banner()->ShowBanner(Type::Normal, AdmobAdPosition::Bottom);
    EXPECT_EQ(Count("BannerShow"), shows) << "no view, nothing shown";

    // A later load makes the view again, with its listeners: its failure is
    // retried and its revenue reported.
    Banner()->LoadNormalBanner();  // the 3rd load: no fill
    Pump(2.5);                     // the retry (4th) fills
    EXPECT_EQ(CountFor("BannerLoadAd", "banner-normal"), 4u);
    // The 3rd load's failure had raised the count to 1, and the fill set it back to 0.
    EXPECT_EQ(Banner()->normalRetry.retryAttempt(), 0);
    Banner()->ShowBanner(Type::Normal, AdmobAdPosition::Bottom);
    Pump(0);
    // Only the show on the new view is paid. With its listeners not attached again, this would
    // stay at 0.
    EXPECT_EQ(Events(ZBAdmobBanner::BannerRevenueEvent), 1);
}

TEST_F(ZBAdmobBannerTest, EmptyUnitsMakeNoViews) {
    ZBStaticParams::AdmobCollapsibleBannerId = "";
    InstallAdmob();
    Banner()->SetBanner();
    Pump(0);
    EXPECT_EQ(CountFor("CreateBannerView", "banner-normal"), 1u);
    // The total equals the normal slot's own count, so no view was created for the other slot.
    EXPECT_EQ(Count("CreateBannerView"), 1u);
    EXPECT_FALSE(Banner()->IsReadyBanner(Type::Collapsible));
    // Showing a slot that has no view is ignored and makes no call to the network.
    Banner()->ShowBanner(Type::Collapsible, AdmobAdPosition::Bottom);
    EXPECT_EQ(Count("BannerShow"), 0u);
}

TEST(AdmobResponse, PlacementPath) {
    struct Case {
        const char* text;
        std::optional<std::string> placement;
    };
    // nullopt is kept for a response that has a loadedAdapter but no placementId below it. A
    // response without loadedAdapter, a text that does not parse and a document that is not an
    // object all give a present value instead.
    const Case cases[] = {
        {R"({"loadedAdapter": {"credentials": {"placementId": "p-1"}}})", "p-1"},
        {R"({"loadedAdapter": {"credentials": {}}})", std::nullopt},
        {R"({"loadedAdapter": {}})", std::nullopt},
        {R"({"responseId": "x"})", ""},
        {"not json", ""},
        {"[1, 2]", ""},
    };
    // Comparing the optionals themselves keeps a missing placement apart from a present one.
    for (const Case& c : cases) EXPECT_EQ(AdmobResponse::ParsePlacement(c.text), c.placement) << c.text;
}

}  // namespace
}  // namespace kit
