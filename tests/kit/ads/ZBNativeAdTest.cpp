/*
 * Tests the native ad shown inside a rectangle of the game's screen. Loading and showing pass to
 * the host only when a unit id is set and review mode is off, and a show also needs a rectangle of
 * which some part is on the screen. Analytics and attribution events are recorded beside the host
 * calls, so the tests can see that a refused show reports nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/KitFixture.h"
#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBNativeAd.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBStaticParams.h"
#include "kit/sdk/ZBSDKManager.h"
#include "platform/render/Screen.h"
#include "platform/services/HostStandIn.h"
#include "platform/services/Services.h"

namespace kit {
namespace {

using platform::Rect;
using platform::Services;

class ZBNativeAdTest : public kittest::KitTest {
protected:
    // Owned by Services; kept here to set options and to read what is on display.
    platform::HostStandIn* host = nullptr;
    // events holds the analytics names and adjust the attribution names, kept apart because
    // loading reports to the first and showing to the second.
    std::vector<std::string> events, adjust;
    std::map<std::string, std::string> remote;

    void SetUp() override {
        KitTest::SetUp();
        Services::Reset();
        // Restores the default screen, as the rectangles in these tests are measured against it.
        platform::Screen::Reset();
        auto standIn = std::make_unique<platform::HostStandIn>(platform::HostOptions{}, Services::Recorder());
        host = standIn.get();
        host->options().nativeLoadLatency = 0;
        Services::SetHost(std::move(standIn));
        ZBStaticParams::NativeUnitId = "native-unit";
        ZBAdsHooks& hooks = ZBAdsHooks::Get();
        // Starts from an empty set instead of the kit's analytics, so nothing but the three hooks
        // below is filled in.
        hooks = {};
        hooks.trackEvent = [this](std::string_view name, const nlohmann::ordered_json&) { events.emplace_back(name); };
        hooks.adjTrackEvent = [this](ZBAdjustEvent e) { adjust.push_back(AdjustEventName(e)); };
        hooks.getRemoteConfigStr = [this](std::string_view key, std::string_view def) {
            auto it = remote.find(std::string(key));
            return it == remote.end() ? std::string(def) : it->second;
        };
    }
    void TearDown() override {
        // The host's thread must be quiet before the hooks that capture this fixture are replaced.
        host->WaitIdle();
        ZBStaticParams::ResetToDefaults();
        ZBAdsHooks::Get() = ZBAdsHooks::KitAnalytics();
        Services::Reset();
        KitTest::TearDown();
    }
    ZBNativeAd* Native() { return ZBNativeAd::Instance(); }
    std::size_t HostCalls(const char* call) { return Services::Recorder().Count("host", call); }
};

TEST_F(ZBNativeAdTest, LoadsShowsInItsRectangleAndGoes) {
    Native()->LoadNative();
    host->WaitIdle();
    // No frame has run yet: the load event is recorded without waiting for one.
    EXPECT_EQ(events, std::vector<std::string>{ZBNativeAd::NativeLoadEvent});
    // The game's road: the facade.
    ZBSDKManager* sdk = ZBSDKManager::Instance();
    ASSERT_TRUE(sdk->IsNativeAdReady());
    sdk->ShowNative(Rect(100, 200, 600, 400), nullptr, "home");
    const auto ads = host->Ads();
    EXPECT_TRUE(ads.nativeShown);
    // The slot runs from x 100 to 700, well inside the screen, so its width arrives uncut.
    EXPECT_EQ(ads.nativeRect.width, 600);
    EXPECT_EQ(adjust, std::vector<std::string>{"NA_Show"});
    sdk->RemoveNative();
    EXPECT_FALSE(host->Ads().nativeShown);
}

TEST_F(ZBNativeAdTest, NothingInReviewModeOrWithoutAUnit) {
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        // The host claims to have an ad, so a false readiness below can come only from the kit's
        // own conditions.
        host->options().nativeReady = true;
        if (c == 0) remote[ZBInnerStaticSting::ReviewModeKey] = "Review";
        else ZBStaticParams::NativeUnitId = "";
        Native()->LoadNative();
        Native()->ShowNative(Rect(0, 0, 100, 100), nullptr, "home");
        EXPECT_FALSE(Native()->IsNativeReady());
        // The request must stop before the host, not merely be ignored by it.
        EXPECT_EQ(HostCalls("LoadNative"), 0u);
        EXPECT_EQ(HostCalls("ShowNative"), 0u);
        EXPECT_TRUE(adjust.empty()) << "no attribution event for nothing shown";
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(ZBNativeAdTest, SlotsOffTheScreenAreCutOrRefused) {
    // slot is what the game asks for; shown is the visible part, or nullopt when nothing may be
    // shown.
    struct Case {
        Rect slot;
        std::optional<Rect> shown;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In the second case x runs from -50 to 250 and is cut to 0..250, so the width is 250; y runs
    // from 1800 to 2100 and is cut at 1920, so the height is 120. The third slot begins beyond
    // 1080 and the fourth ends at -400, so nothing of them is left. Sizes of zero or less are
    // refused, and so is NaN, which ordinary range comparisons do not catch.
    const Case cases[] = {
        {Rect(100, 100, 200, 100), Rect(100, 100, 200, 100)},
        {Rect(-50, 1800, 300, 300), Rect(0, 1800, 250, 120)},  // cut to the 1080x1920 screen
        {Rect(2000, 100, 200, 100), std::nullopt},
        {Rect(-500, -500, 100, 100), std::nullopt},
        {Rect(10, 10, 0, 100), std::nullopt},
        {Rect(10, 10, -20, 100), std::nullopt},
        {Rect(nan, 10, 20, 100), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = ZBNativeAd::OnScreen(c.slot, 1080, 1920);
        // After this both optionals agree, so the skip below also guards the reads of c.shown.
        ASSERT_EQ(got.has_value(), c.shown.has_value()) << c.slot.x << "," << c.slot.y;
        if (!got) continue;
        EXPECT_FLOAT_EQ(got->x, c.shown->x);
        EXPECT_FLOAT_EQ(got->y, c.shown->y);
        EXPECT_FLOAT_EQ(got->width, c.shown->width);
        EXPECT_FLOAT_EQ(got->height, c.shown->height);
    }
    // With an ad ready, the rectangle is the one thing that can stop the show.
    host->options().nativeReady = true;
    Native()->ShowNative(Rect(5000, 5000, 10, 10), nullptr, "home");
    EXPECT_EQ(HostCalls("ShowNative"), 0u) << "nothing of it is on the screen";
    EXPECT_TRUE(adjust.empty());
}

}  // namespace
}  // namespace kit
