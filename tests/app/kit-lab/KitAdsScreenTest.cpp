// The kit lab's drawing of the ads on screen, from what the installed stand-ins
// report, on a recording debug UI (no window needed).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <thread>

#include "app/kit-lab/KitAdsScreen.h"
#include "platform/render/DebugGui.h"
#include "platform/services/AdmobStandIn.h"
#include "platform/services/HostStandIn.h"
#include "platform/services/MaxStandIn.h"
#include "platform/services/Services.h"

namespace {

using kitlab::KitAdsScreen;
using platform::AdmobAdPosition;
using platform::GuiRect;
using Kind = platform::RecordingDebugGui::Widget::Kind;

// The frame the expected rectangles are worked out on. In frame coordinates y grows downward, so
// an ad at the bottom has y = kH - height.
constexpr float kW = 1080, kH = 1920;

// Pure geometry with no services installed. A centred axis is (frame - size) / 2 and a far edge is
// frame - size: a 960x150 banner at the bottom centre lands at x = (1080 - 960) / 2 = 60, y = 1920
// - 150 = 1770.
TEST(KitAdsScreen, PlacesBannersAndNativeRectanglesOnTheFrameAndCutsBadSizes) {
    struct Case {
        const char* what;
        AdmobAdPosition anchor;
        float width, height;
        GuiRect want;
    };
    // NaN compares false with everything, so a plain "size <= 0" test would let it through; it has
    // to give the empty rectangle just as zero and negative sizes do.
    const float huge = 1e9f, nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : std::initializer_list<Case>{
             {"bottom centre", AdmobAdPosition::Bottom, 960, 150, {60, 1770, 960, 150}},
             {"top centre", AdmobAdPosition::Top, 960, 150, {60, 0, 960, 150}},
             {"top right", AdmobAdPosition::TopRight, 300, 100, {780, 0, 300, 100}},
             {"bottom left", AdmobAdPosition::BottomLeft, 300, 100, {0, 1820, 300, 100}},
             {"centre", AdmobAdPosition::Center, 300, 100, {390, 910, 300, 100}},
             {"no size", AdmobAdPosition::Bottom, 0, 150, {}},
             {"negative", AdmobAdPosition::Bottom, 960, -5, {}},
             {"not a number", AdmobAdPosition::Bottom, nan, 150, {}},
             {"huge: fills the frame", AdmobAdPosition::Bottom, huge, huge, {0, 0, kW, kH}},
         }) {
        EXPECT_EQ(KitAdsScreen::Anchored(c.anchor, c.width, c.height, kW, kH), c.want) << c.what;
    }
    // MAX positions are integer codes; 7 is also the one the banner in the drawing test is created
    // with.
    EXPECT_EQ(KitAdsScreen::MaxAnchor(7), AdmobAdPosition::Bottom);
    EXPECT_EQ(KitAdsScreen::MaxAnchor(1), AdmobAdPosition::Top);

    // The host's rectangles count from the bottom-left; off the frame they are cut, or empty.
    EXPECT_EQ(KitAdsScreen::FromBottomLeft(100, 200, 400, 300, kW, kH), (GuiRect{100, 1420, 400, 300}));
    // Cut on two sides: the rectangle spans x -100 to 300 and, from the bottom, y -100 to 200.
    // What remains is 300 wide and 200 high, with its top at 1920 - 200 = 1720.
    EXPECT_EQ(KitAdsScreen::FromBottomLeft(-100, -100, 400, 300, kW, kH), (GuiRect{0, 1720, 300, 200}));
    EXPECT_EQ(KitAdsScreen::FromBottomLeft(2000, 100, 400, 300, kW, kH), GuiRect{});
    EXPECT_EQ(KitAdsScreen::FromBottomLeft(nan, 100, 400, 300, kW, kH), GuiRect{});
}

// The installed services are shared by the whole process, so they are reset on both sides of each
// test to keep one test's ads out of the next.
class KitAdsScreenStandIns : public ::testing::Test {
protected:
    void SetUp() override { platform::Services::Reset(); }
    void TearDown() override { platform::Services::Reset(); }
    // Finds the first label, in drawing order, that begins with `start`; a match later in the text
    // doesn't count. The pointer refers to the gui's own widget, so use it before gui.Clear().
    static const platform::RecordingDebugGui::Widget* Labelled(const platform::RecordingDebugGui& gui,
                                                              const std::string& start) {
        for (const auto& w : gui.widgets())
            if (w.kind == Kind::Label && w.text.rfind(start, 0) == 0) return &w;
        return nullptr;
    }
};

TEST_F(KitAdsScreenStandIns, DrawsBannersTheNativePanelAndTheH5PageWhoseCloseButtonEndsIt) {
    platform::MaxOptions maxOptions;
    maxOptions.scripts.defaultUnit.loadLatency = 0;
    platform::Services::SetMax(std::make_unique<platform::MaxStandIn>(maxOptions, platform::Services::Recorder()));
    platform::AdmobOptions admobOptions;
    admobOptions.scripts.defaultUnit.loadLatency = 0;
    admobOptions.scripts.defaultUnit.closeDelay = 60;  // the collapsible banner stays expanded
    platform::Services::SetAdmob(std::make_unique<platform::AdmobStandIn>(admobOptions, platform::Services::Recorder()));
    platform::HostOptions hostOptions;
    hostOptions.h5Ready = true;
    hostOptions.h5Revenue = 0.25;
    // Long enough that the page won't close by itself during the test; the close counted below
    // comes from the button.
    hostOptions.h5CloseDelay = 60;
    hostOptions.nativeLoadLatency = 0;
    auto hostOwned = std::make_unique<platform::HostStandIn>(hostOptions, platform::Services::Recorder());
    // Taken before the move, since ownership then passes to Services; it stays usable until the
    // host is replaced or reset.
    platform::HostStandIn* host = hostOwned.get();
    platform::Services::SetHost(std::move(hostOwned));
    // Atomic because the host's thread increments it while the test thread polls it.
    std::atomic<int> h5Closes = 0;
    platform::HostAdCallbacks callbacks;
    callbacks.interClose = [&] { ++h5Closes; };
    host->SetAdCallbacks(callbacks);

    auto& max = dynamic_cast<platform::MaxStandIn&>(platform::Services::Max());
    auto& admob = dynamic_cast<platform::AdmobStandIn&>(platform::Services::Admob());
    max.CreateBanner("max-banner", 7);
    max.WaitIdle();
    max.ShowBanner("max-banner");
    auto collapsible = admob.CreateBannerView("admob-banner", platform::AdmobAdSize::Banner(), AdmobAdPosition::Top);
    platform::AdmobAdRequest request;
    request.extras[platform::AdmobAdRequest::kCollapsibleKey] = "top";
    collapsible->LoadAd(request);
    admob.WaitIdle();
    collapsible->Show();
    ASSERT_TRUE(host->LoadNative("native-unit").ok());
    host->WaitIdle();
    // Measured from the bottom-left: the top edge becomes 1920 - 400 - 500 = 1020 in the drawn
    // rectangle.
    ASSERT_TRUE(host->ShowNative({40, 400, 1000, 500}, "Main Camera", "home").ok());

    // Never called directly: its drawing arrives through DebugGui::DrawAll, so it has to stay
    // alive for every draw below.
    KitAdsScreen screen;
    platform::RecordingDebugGui gui(kW, kH);
    EXPECT_FALSE(KitAdsScreen::TakesTheScreen());
    platform::DebugGui::DrawAll(gui);
    const auto* maxBanner = Labelled(gui, "MAX banner");
    ASSERT_TRUE(maxBanner);
    EXPECT_EQ(maxBanner->rect, (GuiRect{60, 1770, 960, 150})) << "the standard banner at the bottom centre";
    const auto* admobBanner = Labelled(gui, "AdMob collapsible banner, expanded");
    ASSERT_TRUE(admobBanner);
    EXPECT_EQ(admobBanner->rect, (GuiRect{60, 0, 960, 750})) << "expanded to its taller size, at the top";
    const auto* native = Labelled(gui, "Native ad");
    ASSERT_TRUE(native);
    EXPECT_EQ(native->rect, (GuiRect{40, 1020, 1000, 500}));
    EXPECT_FALSE(gui.Find(Kind::Button, "Close")) << "no full-screen ad: nothing to close";

    ASSERT_TRUE(host->ShowH5Ads(1).ok());
    EXPECT_TRUE(KitAdsScreen::TakesTheScreen());
    // Drops the first pass's widgets, so the checks see this draw alone and back() is the last
    // thing drawn now.
    gui.Clear();
    platform::DebugGui::DrawAll(gui);
    EXPECT_TRUE(gui.Find(Kind::Label, "H5 page"));
    EXPECT_TRUE(gui.Find(Kind::Label, "Interstitial H5 ad"));
    EXPECT_TRUE(gui.Find(Kind::Label, "Revenue: 0.2500"));
    ASSERT_TRUE(gui.Find(Kind::Button, "Close"));
    EXPECT_EQ(gui.widgets().back().text, "Close") << "the page is drawn over the banners and the native ad";

    // The press takes effect in the next draw, when the button is drawn again and reports it;
    // without that DrawAll the page would stay open.
    gui.Press("Close");
    gui.Clear();
    platform::DebugGui::DrawAll(gui);
    // The close comes from the host's thread (waiting for it all would wait out the page's minute).
    for (int i = 0; i < 500 && h5Closes == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait gives up after 500 x 10 ms = 5 s, so a lost close fails here with 0 instead of
    // hanging.
    EXPECT_EQ(h5Closes, 1);
    EXPECT_FALSE(KitAdsScreen::TakesTheScreen());
    collapsible->Destroy();
}

}  // namespace
