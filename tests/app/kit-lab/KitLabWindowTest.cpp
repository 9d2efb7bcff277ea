// The kit lab in its window on a private Xvfb (skipped where there is no X
// display): an interstitial shown through the lab's button is drawn over the
// demo scene, and its close button gives the game its focus back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/RunGame.h"
#include "app/kit-lab/KitAdsScreen.h"
#include "app/kit-lab/KitLabPanel.h"
#include "kit/core/ZBDebugView.h"
#include "platform/net/TempDir.h"
#include "platform/render/PngTestReader.h"
#include "platform/render/TestDisplay.h"

namespace {

constexpr float kFrameH = 1920;

class KitLabWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string why = rendertest::EnsureDisplay();
        if (!why.empty()) GTEST_SKIP() << "kit-lab window tests skipped: " << why;
        // Under the sanitizers: the display's libraries (the desktop bus, the X driver
        // loaded and unloaded) keep buffers for the life of the lab's process, which
        // its leak check would report; our own code's leaks are the in-process tests' to find.
        setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir_ / name;
        std::ofstream(path) << text;
        return path;
    }
    /// A tap step on the centre of a frame rectangle (taps are in screen pixels from the bottom-left).
    static nlohmann::json Tap(double at, const platform::GuiRect& r) {
        return {{"at", at}, {"tap", {r.x + r.width / 2, kFrameH - (r.y + r.height / 2)}}};
    }
    /// Runs the lab in its window with `steps`; MAX fills and keeps its ad on screen for a minute.
    /// The kit's debug log is on, so five taps in the bottom-left corner open the debug panel.
    nlohmann::json RunWindow(const nlohmann::json& steps, const std::string& shot) {
        const std::string services = Write("services.json", R"({
            "max": {"initLatency": 0, "defaultUnit": {"loadLatency": 0.1, "closeDelay": 60, "ecpm": 12}},
            "admob": {"initLatency": 0, "defaultUnit": {"fill": "never"}},
            "topon": {"defaultUnit": {"fill": "never"}},
            "remoteconfig": {"values": {"zb_debug_log": "on"}, "activated": true},
            "host": {"certificates": [{"pem": ")" + std::string(TL_SOURCE_DIR) + R"(/data/kit-lab/debug-cert.pem"}]}})");
        auto r = apptest::RunProgram(std::string(TL_BINARY_DIR) + "/app/kit-lab/kit-lab",
                                     {"--script", Write("script.json", steps.dump()), "--services", services,
                                      "--data", std::string(TL_SOURCE_DIR) + "/data", "--save-dir", dir_ / "save",
                                      "--screenshot", shot},
                                     dir_.Path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        nlohmann::json summary = apptest::LastLine(r.out);
        EXPECT_TRUE(summary.is_object() && summary.contains("ads")) << r.out;
        return summary;
    }
    testing_support::TempDir dir_;
};

TEST_F(KitLabWindowTest, AnInterstitialShownByItsButtonIsDrawnAndItsCloseButtonGivesTheFocusBack) {
    const auto show = kitlab::KitLabPanel::ButtonOf("ShowInterstitial");
    ASSERT_TRUE(show);
    const std::string shot = dir_ / "overlay.png";
    nlohmann::json summary = RunWindow(
        {{{"at", 0}, {"call", "InitializeSdk"}}, Tap(1.5, *show), {{"at", 2.5}, {"quit", true}}}, shot);
    ASSERT_EQ(summary["ads"].size(), 1u) << summary["ads"].dump();
    EXPECT_EQ(summary["ads"][0]["op"], "ShowInterstitial");
    EXPECT_EQ(summary["ads"][0]["focus"], nlohmann::json::parse("[false]")) << "the ad is still on screen";

    std::ifstream in(shot, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const rendertest::PngImage png = rendertest::PngImage::Decode(bytes.str());
    ASSERT_TRUE(png.error.empty()) << png.error;
    ASSERT_EQ(png.width, 1080);
    auto near = [&](int x, int y, int r, int g, int b) {
        const std::uint8_t* p = png.At(x, y);
        return std::abs(p[0] - r) < 12 && std::abs(p[1] - g) < 12 && std::abs(p[2] - b) < 12;
    };
    // The ad's card over a shaded screen, the close button white at the top right;
    // the lab's own buttons are gone under the shade.
    EXPECT_TRUE(near(540, 1000, 56, 51, 87)) << "the ad's card";
    EXPECT_TRUE(near(300, 1500, 10, 10, 18) || near(300, 1500, 12, 12, 20)) << "the shade";
    const platform::GuiRect close = kitlab::KitAdsScreen::CloseButton(1080);
    EXPECT_TRUE(near(static_cast<int>(close.x + 10), static_cast<int>(close.y + 10), 255, 255, 255)) << "the close button";
    EXPECT_FALSE(near(static_cast<int>(show->x + 10), static_cast<int>(show->y + show->height / 2), 31, 115, 82)) << "the lab's buttons under the shade";

    // Pressed, the close button ends the show: the close callback, the focus back.
    summary = RunWindow({{{"at", 0}, {"call", "InitializeSdk"}},
                         Tap(1.5, *show),
                         Tap(2.5, close),
                         {{"at", 3.5}, {"quit", true}}},
                        dir_ / "closed.png");
    ASSERT_EQ(summary["ads"].size(), 1u) << summary["ads"].dump();
    EXPECT_EQ(summary["ads"][0]["focus"], nlohmann::json::parse("[false, true]"));
    ASSERT_EQ(summary["ads"][0]["callbacks"].size(), 1u) << summary["ads"][0].dump();
    EXPECT_EQ(summary["ads"][0]["callbacks"][0]["callback"], "close");
    bool closedByViewer = false;
    for (const auto& c : summary["recorded"]) closedByViewer |= c["client"] == "max" && c["call"] == "CloseFullScreenAds";
    EXPECT_TRUE(closedByViewer);
}

// The debug panel, once open, takes every press: the lab's buttons under its
// rows run nothing (a press there used to start operations), and once its
// Close has closed it the same buttons work again.
TEST_F(KitLabWindowTest, TheOpenDebugPanelTakesEveryPressUntilItIsClosed) {
    const auto toast = kitlab::KitLabPanel::ButtonOf("ShowToast");
    const auto shake = kitlab::KitLabPanel::ButtonOf("Shake");
    ASSERT_TRUE(toast && shake);
    const platform::GuiRect panel = kit::ZBDebugView::PanelRect(1080, kFrameH);
    for (const platform::GuiRect* under : {&*toast, &*shake}) {
        ASSERT_GE(under->x + under->width / 2, panel.x) << "the button lies under the panel";
    }
    // The panel's bottom row: Close, then two more buttons of the same width.
    constexpr float row = 120;  // the panel's row height
    const platform::GuiRect close{panel.x, panel.y + panel.height - row, panel.width / 3, row};

    nlohmann::json steps = {{{"at", 0}, {"call", "InitializeSdk"}}};
    for (int i = 0; i < 5; ++i) steps.push_back({{"at", 1.0 + 0.2 * i}, {"tap", {50, 50}}});
    steps.push_back(Tap(2.2, *toast));
    steps.push_back(Tap(2.4, *shake));
    auto count = [](const nlohmann::json& summary, const char* call) {
        int n = 0;
        for (const auto& c : summary["recorded"]) n += c["client"] == "host" && c["call"] == call;
        return n;
    };

    nlohmann::json open = steps;
    open.push_back({{"at", 3}, {"quit", true}});
    nlohmann::json summary = RunWindow(open, dir_ / "open.png");
    EXPECT_EQ(summary["debugPanel"]["visible"], true) << "five taps open the panel";
    EXPECT_EQ(count(summary, "ShowToast"), 0) << "a press on the panel reached the button under it";
    EXPECT_EQ(count(summary, "Shake"), 0) << "a press on the panel reached the button under it";

    nlohmann::json closed = steps;
    closed.push_back(Tap(2.6, close));
    closed.push_back(Tap(3.0, *toast));
    closed.push_back({{"at", 3.5}, {"quit", true}});
    summary = RunWindow(closed, dir_ / "closed.png");
    EXPECT_EQ(summary["debugPanel"]["visible"], false) << "its Close closes it";
    EXPECT_EQ(count(summary, "ShowToast"), 1) << "the button works again once the panel is closed";
    EXPECT_EQ(count(summary, "Shake"), 0);
}

}  // namespace
