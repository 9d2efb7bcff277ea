// The banner front through the facade, against the AdMob and MAX stand-ins:
// which network shows, where, and the events of each way.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AdsStandInFixture.h"
#include "kit/ads/ZBAdmobBanner.h"
#include "kit/ads/ZBBannerAd.h"
#include "kit/ads/ZBMAXBanner.h"
#include "kit/core/ZBInnerStaticSting.h"

namespace kit {
namespace {

using S = ZBInnerStaticSting;
using Type = ZBBannerType;

class ZBBannerAdTest : public AdsStandInTest {
protected:
    std::vector<std::pair<bool, platform::Vector2>> closeButton;

    void SetUp() override {
        AdsStandInTest::SetUp();
        ZBStaticParams::AdmobBannerId = "banner-normal";
        ZBStaticParams::AdmobCollapsibleBannerId = "banner-collapsible";
        ZBStaticParams::MaxBannerId = "max-banner";
    }
    void TearDown() override {
        // The listener lives on the shared manager but captures this fixture, so it is removed
        // before the fixture goes away.
        ZBSDKManager::Instance()->OnBannerCustomCloseBtnDisplayChanged = nullptr;
        AdsStandInTest::TearDown();
        ZBStaticParams::ResetToDefaults();
    }
    /// Both networks started; `admobFills` / `maxFills` say whether their banners load.
    void Start(bool admobFills, bool maxFills) {
        const std::string never = R"({"fill": "never", "loadLatency": 0})";
        // An empty object leaves the units on the default, which fills. For AdMob both banners
        // have to be named, since a collapsible one that still loaded would count as ready.
        std::string admobUnits = admobFills ? "{}" : R"({"banner-normal": )" + never + R"(, "banner-collapsible": )" + never + "}";
        std::string maxUnits = maxFills ? "{}" : R"({"max-banner": )" + never + "}";
        Install(R"({"max": {"defaultUnit": {"loadLatency": 0}, "units": )" + maxUnits +
                R"(}, "admob": {"initLatency": 0, "defaultUnit": {"loadLatency": 0}, "units": )" + admobUnits + "}}");
        // Drops the events of the start, so the tests compare only what their own calls cause.
        events.clear();
    }
    // A cast to a reference throws if another service is installed, so a wrong setup ends the test
    // here instead of reading a null pointer.
    platform::MaxStandIn& Max() { return dynamic_cast<platform::MaxStandIn&>(platform::Services::Max()); }
    // An empty result means that no banner exists for the unit, which is different from one that
    // exists but is hidden.
    std::optional<platform::AdmobStandIn::BannerState> Admob(const std::string& unit) {
        for (const auto& b : dynamic_cast<platform::AdmobStandIn&>(platform::Services::Admob()).Banners())
            if (b.unit == unit) return b;
        return std::nullopt;
    }
};

TEST_F(ZBBannerAdTest, AdmobFirstElseMaxByTheSwitchAtItsPosition) {
    struct Case {
        const char* name;
        bool admobFills, maxFills;
        const char* fallback;  // the MAX fallback switch; nullptr: its default
        Type type;
        int googlePos;
        const char* admobShown;  // the AdMob slot on screen, or nullptr
        std::optional<int> maxAt;  // the MAX banner on screen at this position
        std::vector<std::string> events;
    };
    const std::string req = S::EventBannerRequest, notReady = S::EventBannerNotReady, shown1 = S::EventBannerShown1,
                      shown2 = S::EventBannerShown2, display = S::EventBannerDisplay;
    // Position 1 is the bottom and 0 the top, but only MAX follows it: the collapsible AdMob
    // banner stays at the bottom with 0. Each network asked without success adds one not-ready
    // event, so two of them mean that MAX was tried as well, and a single one with the switch off
    // means that it was not. The display event belongs to the AdMob way only.
    const Case cases[] = {
        {"AdMob collapsible, always at the bottom", true, true, "1", Type::Collapsible, 0, "banner-collapsible",
         std::nullopt, {req, shown1, shown2, display}},
        {"AdMob normal", true, true, nullptr, Type::Normal, 1, "banner-normal", std::nullopt, {req, shown1, shown2, display}},
        {"MAX at the bottom centre", false, true, "1", Type::Normal, 1, nullptr, ZBMAXBanner::BottomCenter,
         {req, notReady, shown1, shown2}},
        {"MAX at the top centre", false, true, "1", Type::Normal, 0, nullptr, ZBMAXBanner::TopCenter,
         {req, notReady, shown1, shown2}},
        {"switch off", false, true, "0", Type::Normal, 1, nullptr, std::nullopt, {req, notReady}},
        {"switch at its default", false, true, nullptr, Type::Normal, 1, nullptr, std::nullopt, {req, notReady}},
        {"switch 2 is not on", false, true, "2", Type::Normal, 1, nullptr, std::nullopt, {req, notReady}},
        {"neither ready", false, false, "1", Type::Normal, 1, nullptr, std::nullopt, {req, notReady, notReady}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarting and clearing the remote values first keeps one case's banners and switch out
        // of the next.
        Restart();
        remote.clear();
        // With nullptr the key stays absent, which tests the default and not an explicit off.
        if (c.fallback) remote[S::MaxBannerFallbackKey] = c.fallback;
        Start(c.admobFills, c.maxFills);
        ZBSDKManager::Instance()->ShowBanner(c.type, c.googlePos);
        Pump(0);
        std::vector<std::string> got;  // the front's events; a shown AdMob banner's paid one follows them
        for (const auto& e : events)
            if (e != ZBAdmobBanner::BannerRevenueEvent) got.push_back(e);
        EXPECT_EQ(got, c.events);
        for (const char* unit : {"banner-normal", "banner-collapsible"}) {
            auto state = Admob(unit);
            ASSERT_TRUE(state) << unit;
            // Both AdMob units are looked at in each case, so showing the wrong one, or both,
            // fails too.
            const bool expected = c.admobShown && std::string(c.admobShown) == unit;
            EXPECT_EQ(state->visible, expected) << unit;
            if (expected) {
                EXPECT_EQ(state->position, platform::AdmobAdPosition::Bottom);
            }
        }
        auto max = Max().Banner("max-banner");
        if (c.maxAt) {
            ASSERT_TRUE(max);
            EXPECT_TRUE(max->shown);
            EXPECT_EQ(max->position, *c.maxAt);
        } else {
            // Either state will do: a MAX banner that was never created, or one that is loaded but
            // not on screen.
            EXPECT_TRUE(!max || !max->shown);
        }
    }
}

TEST_F(ZBBannerAdTest, HideBannerHidesBothAndTellsTheCloseButtonWhenListened) {
    remote[S::MaxBannerFallbackKey] = "1";
    Start(true, true);
    // No listener: only hidden.
    ZBSDKManager::Instance()->ShowBanner(Type::Normal, 1);
    // Hiding has to work with no listener set; the empty callback must not be called.
    ZBSDKManager::Instance()->HideBanner();
    EXPECT_FALSE(Admob("banner-normal")->visible);
    ZBSDKManager::Instance()->OnBannerCustomCloseBtnDisplayChanged = [this](bool shown, platform::Vector2 size) {
        closeButton.emplace_back(shown, size);
    };
    ZBSDKManager::Instance()->ShowBanner(Type::Normal, 1);
    // The MAX unit is called directly because the front picks one network per request and would
    // not bring up both.
    ZBMAXBanner::Instance()->ShowBanner(ZBMAXBanner::BottomCenter);  // both on screen at once
    ZBSDKManager::Instance()->HideBanner();
    EXPECT_FALSE(Admob("banner-normal")->visible);
    EXPECT_FALSE(Max().Banner("max-banner")->shown);
    // One call comes from showing, with true and the banner's size, and one from hiding, with
    // false and a size of zero. Hiding two banners still tells the listener only once.
    ASSERT_EQ(closeButton.size(), 2u);
    EXPECT_TRUE(closeButton[0].first) << "the shown AdMob banner's size";
    EXPECT_FALSE(closeButton[1].first);
    EXPECT_EQ(closeButton[1].second.x, 0);
    EXPECT_EQ(closeButton[1].second.y, 0);
}

TEST_F(ZBBannerAdTest, ReviewModeTakesTheAdmobBannersDownInsteadOfShowingThem) {
    Start(true, true);
    // Review mode is switched on after the start, so both banners are already loaded and there is
    // something to take down.
    remote[S::ReviewModeKey] = "Review";
    ZBSDKManager::Instance()->ShowBanner(Type::Collapsible, 1);
    Pump(0);
    // An empty state means the banner is gone, not merely hidden. The ready flag checked below is
    // still true, so in this mode it does not prove that a banner exists.
    EXPECT_FALSE(Admob("banner-normal"));
    EXPECT_FALSE(Admob("banner-collapsible"));
    EXPECT_TRUE(ZBAdmobBanner::Instance()->IsReadyBanner(Type::Collapsible)) << "the ready flags stay";
}

}  // namespace
}  // namespace kit
