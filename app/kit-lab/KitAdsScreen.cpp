#include "app/kit-lab/KitAdsScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/services/AdmobStandIn.h"
#include "platform/services/HostStandIn.h"
#include "platform/services/MaxStandIn.h"
#include "platform/services/Services.h"
#include "platform/services/TopOnStandIn.h"

namespace kitlab {

namespace {

using platform::Color;
using platform::GuiRect;
using platform::GuiStyle;

constexpr const char* kMax = "MAX";
constexpr const char* kAdmob = "AdMob";
constexpr const char* kTopOn = "TopOn";
constexpr const char* kH5 = "H5";

/// The MAX-like client reports no banner size: the standard 320 x 50 banner,
/// at the pixels per point of a phone 360 points wide.
constexpr float kMaxBannerPoints[2] = {320, 50};
constexpr float kPhonePoints = 360;

const Color kShade{0.04f, 0.04f, 0.07f, 0.94f};
const Color kCard{0.22f, 0.2f, 0.34f, 1};
const Color kBanner{0.96f, 0.74f, 0.18f, 1};
const Color kNative{0.3f, 0.68f, 0.45f, 1};
const Color kPage{0.96f, 0.95f, 0.9f, 1};
const Color kPageBar{0.93f, 0.45f, 0.12f, 1};
const Color kDark{0.08f, 0.08f, 0.1f, 1};

platform::MaxStandIn* Max() { return dynamic_cast<platform::MaxStandIn*>(&platform::Services::Max()); }
platform::AdmobStandIn* Admob() { return dynamic_cast<platform::AdmobStandIn*>(&platform::Services::Admob()); }
platform::TopOnStandIn* TopOn() { return dynamic_cast<platform::TopOnStandIn*>(&platform::Services::TopOn()); }
platform::HostStandIn* Host() { return dynamic_cast<platform::HostStandIn*>(&platform::Services::Host()); }

/// The ad's kind from the client's own format name.
std::string Kind(const std::string& format) {
    // Lower-cased so that "REWARDED" and "rewarded" match alike. "rew" is tested first, so
    // "rewarded_interstitial" is Rewarded; a name with neither part, or an empty one, counts as
    // Interstitial.
    std::string f = format;
    std::transform(f.begin(), f.end(), f.begin(), [](unsigned char c) { return std::tolower(c); });
    if (f.find("rew") != std::string::npos) return "Rewarded";
    if (f.find("app") != std::string::npos) return "App-open";
    return "Interstitial";
}

std::string Size(const GuiRect& r) {
    return std::to_string(std::lround(r.width)) + " x " + std::to_string(std::lround(r.height));
}

std::string Money(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

/// The countdown line: a rewarded ad earns its reward when it runs out.
std::string Countdown(const platform::AdOnScreen& ad) {
    // Rounded up, so 0.2 s left still reads 1 s and the end text shows only once no time is left.
    const long seconds = std::lround(std::ceil(ad.secondsLeft));
    if (ad.earnsReward) return seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned";
    return seconds > 0 ? "Closes in " + std::to_string(seconds) + " s" : "Closing";
}

GuiStyle Text(float size, Color color, bool centred = false, bool bold = false) {
    GuiStyle s;
    s.fontSize = size;
    s.textColor = color;
    s.bold = bold;
    s.align = centred ? GuiStyle::Align::Center : GuiStyle::Align::TopLeft;
    return s;
}

// The part of the rectangle inside the frame: x -20 and width 100 become x 0 and width 80. No
// overlap gives the empty rectangle.
GuiRect Cut(GuiRect r, float frameWidth, float frameHeight) {
    const float left = std::max(0.0f, r.x), top = std::max(0.0f, r.y);
    const float right = std::min(frameWidth, r.x + r.width), bottom = std::min(frameHeight, r.y + r.height);
    if (!(right > left && bottom > top)) return {};
    return {left, top, right - left, bottom - top};
}

bool Empty(const GuiRect& r) { return !(r.width > 0 && r.height > 0); }

}  // namespace

KitAdsScreen::KitAdsScreen() {
    // The drawer holds this object's address, so the destructor must remove it before the object
    // goes.
    drawer_ = platform::DebugGui::AddDrawer([this](platform::DebugGui& gui) { Draw(gui); });
}

KitAdsScreen::~KitAdsScreen() { platform::DebugGui::RemoveDrawer(drawer_); }

GuiRect KitAdsScreen::Anchored(platform::AdmobAdPosition anchor, float width, float height, float frameWidth,
                               float frameHeight) {
    using P = platform::AdmobAdPosition;
    // Written as a negated test so that a NaN size fails it too.
    if (!(width > 0 && height > 0) || !std::isfinite(width) || !std::isfinite(height)) return {};
    width = std::min(width, frameWidth);
    height = std::min(height, frameHeight);
    // Starts at top centre, and each test below moves one axis. On a 1080 x 1920 frame a 960 x 150
    // banner gets x 60, and a bottom anchor gives y 1770. The size is clamped first, so x and y
    // never go negative.
    float x = (frameWidth - width) / 2, y = 0;
    if (anchor == P::TopLeft || anchor == P::BottomLeft) x = 0;
    if (anchor == P::TopRight || anchor == P::BottomRight) x = frameWidth - width;
    if (anchor == P::Bottom || anchor == P::BottomLeft || anchor == P::BottomRight) y = frameHeight - height;
    if (anchor == P::Center) y = (frameHeight - height) / 2;
    return {x, y, width, height};
}

// Positions up to 4 go to the top and from 5 to the bottom, so a number outside 1 to 7 still gets
// an anchor.
platform::AdmobAdPosition KitAdsScreen::MaxAnchor(int position) {
    // The client names 1 top centre and 7 bottom centre; the rows between go by their half.
    return position >= 5 ? platform::AdmobAdPosition::Bottom : platform::AdmobAdPosition::Top;
}

// Flips the y axis: with y 100 and height 300 on a frame 1920 high, the top edge lands at 1920 -
// 400 = 1520.
GuiRect KitAdsScreen::FromBottomLeft(float x, float y, float width, float height, float frameWidth,
                                     float frameHeight) {
    // Cut would not catch a NaN: std::max(0.0f, NaN) gives 0 and std::min(frameWidth, NaN) gives
    // frameWidth, so the result would span the whole frame.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height)) return {};
    return Cut({x, frameHeight - (y + height), width, height}, frameWidth, frameHeight);
}

// The order of clients here decides which full-screen ad Draw puts on top, since it takes the last
// one: H5 before TopOn, then AdMob, then MAX.
KitAdsScreen::Frame KitAdsScreen::Read(float width, float height) {
    Frame frame;
    if (platform::MaxStandIn* max = Max()) {
        // A frame 1080 wide has 3 pixels per point, so the banner is 960 x 150.
        const float scale = width / kPhonePoints;
        for (const auto& [unit, view] : max->Banners()) {
            if (!view.loaded || !view.shown) continue;
            const GuiRect r = Anchored(MaxAnchor(view.position), kMaxBannerPoints[0] * scale,
                                       kMaxBannerPoints[1] * scale, width, height);
            if (!Empty(r)) frame.banners.push_back({kMax, unit, r, "MAX banner " + Size(r) + "\n" + unit});
        }
        for (const platform::AdOnScreen& ad : max->FullScreenAds()) frame.fullScreen.push_back({kMax, ad});
    }
    if (platform::AdmobStandIn* admob = Admob()) {
        for (const auto& b : admob->Banners()) {
            if (!b.loaded || !b.visible) continue;
            // Width and height are used as frame pixels here, with no scaling from points.
            const GuiRect r = Anchored(b.position, b.width, b.height, width, height);
            if (Empty(r)) continue;
            std::string kind = b.collapsible ? (b.expanded ? "AdMob collapsible banner, expanded " : "AdMob collapsible banner ")
                                             : "AdMob banner ";
            frame.banners.push_back({kAdmob, b.unit, r, kind + Size(r) + "\n" + b.unit});
        }
        for (const platform::AdOnScreen& ad : admob->FullScreenAds()) frame.fullScreen.push_back({kAdmob, ad});
    }
    if (platform::TopOnStandIn* topOn = TopOn()) {
        for (const platform::AdOnScreen& ad : topOn->FullScreenAds()) frame.fullScreen.push_back({kTopOn, ad});
    }
    if (platform::HostStandIn* host = Host()) {
        const platform::HostStandIn::AdsOnScreen ads = host->Ads();
        if (ads.nativeShown) {
            const auto& n = ads.nativeRect;
            const GuiRect r = FromBottomLeft(n.x, n.y, n.width, n.height, width, height);
            if (!Empty(r)) frame.natives.push_back({"Host", "", r,
                                                    "Native ad " + Size(r) + "\n" + ads.nativePosition});
        }
        // Zero means no H5 ad, 2 a rewarded one and other values an interstitial. The host's
        // fields are copied into an AdOnScreen so that Draw handles this ad like the networks'
        // ones.
        if (ads.h5Type != 0) {
            platform::AdOnScreen ad;
            ad.format = ads.h5Type == 2 ? "rewarded" : "interstitial";
            ad.unit = "H5 page";
            ad.network = "the host app";
            ad.revenue = ads.h5Revenue;
            ad.earnsReward = ads.h5EarnsReward;
            ad.secondsLeft = ads.h5SecondsLeft;
            frame.fullScreen.push_back({kH5, ad});
        }
    }
    return frame;
}

// Must ask the same four sources that fill fullScreen in Read; otherwise an overlay could be up
// while the lab's buttons still take presses.
bool KitAdsScreen::TakesTheScreen() {
    if (auto* max = Max(); max && !max->FullScreenAds().empty()) return true;
    if (auto* admob = Admob(); admob && !admob->FullScreenAds().empty()) return true;
    if (auto* topOn = TopOn(); topOn && !topOn->FullScreenAds().empty()) return true;
    auto* host = Host();
    return host && host->Ads().h5Type != 0;
}

void KitAdsScreen::Draw(platform::DebugGui& gui) {
    const float w = gui.width(), h = gui.height();
    const Frame frame = Read(w, h);
    for (const Placed& b : frame.banners) {
        gui.Box(b.rect, kBanner);
        // The caption has two lines, so its font is at most 0.4 of the height: a strip 50 high
        // gets 20, one 150 high is capped at 34.
        gui.Label(b.rect, b.caption, Text(std::min(34.0f, b.rect.height * 0.4f), kDark, true));
    }
    for (const Placed& n : frame.natives) {
        gui.Box(n.rect, kNative);
        gui.Label(n.rect, n.caption, Text(std::min(34.0f, n.rect.height * 0.3f), kDark, true));
    }
    // Returning before Block leaves presses to the lab when only banners or native ads show.
    if (frame.fullScreen.empty()) return;

    // The ad holds the screen: no press reaches what lies under it.
    gui.Block({0, 0, w, h});
    // One ad holds the screen at a time; should two be up, the later one is on top.
    const FullScreen& top = frame.fullScreen.back();
    // Refers into the local frame, whose ads are copies, so closing the ad below does not pull it
    // away.
    const platform::AdOnScreen& ad = top.ad;
    const bool page = top.client == kH5;
    const Color ink = page ? kDark : Color{1, 1, 1, 1};
    gui.Box({0, 0, w, h}, page ? kPage : kShade);
    if (page) {
        gui.Box({0, 0, w, 140}, kPageBar);
        // Ends at w - 240, clear of the close button that starts at w - 220.
        gui.Label({40, 30, w - 280, 100}, "H5 page", Text(48, {1, 1, 1, 1}, false, true));
    }
    gui.Label({0, 160, w, 100}, Kind(ad.format) + (page ? " H5 ad" : " ad"), Text(64, ink, true, true));
    const GuiRect card{90, 460, w - 180, 580};
    if (!page) gui.Box(card, kCard);
    // The unit's id may run to two lines.
    const std::pair<std::string, float> lines[] = {
        {"Network: " + top.client + (page ? "" : " (" + ad.network + ")"), 100},
        {"Unit: " + ad.unit, 150},
        {"Type: " + ad.format, 100},
        {"Revenue: " + Money(ad.revenue), 100},
    };
    // The rows start at 510, 630, 800 and 920, and the last ends at 1020, inside the card's lower
    // edge at 1040. Another row needs a taller card.
    float y = card.y + 50;
    for (const auto& [line, height] : lines) {
        gui.Label({card.x + 50, y, card.width - 100, height}, line, Text(38, ink));
        y += height + 20;
    }
    // At the top, as phones show it: the lab's answers lie over the lower half.
    gui.Label({0, 290, w, 90}, Countdown(ad), Text(56, ink, true, true));

    GuiStyle close = Text(40, kDark, true, true);
    close.background = page ? Color{0.85f, 0.85f, 0.85f, 1} : Color{1, 1, 1, 1};
    if (!gui.Button(CloseButton(w), "Close", close)) return;
    // Only the top ad's client is told to close; an ad of another client stays and shows on the
    // next pass. The last branch is left for H5.
    if (top.client == kMax) {
        if (auto* max = Max()) max->CloseFullScreenAds();
    } else if (top.client == kAdmob) {
        if (auto* admob = Admob()) admob->CloseFullScreenAds();
    } else if (top.client == kTopOn) {
        if (auto* topOn = TopOn()) topOn->CloseFullScreenAds();
    } else if (auto* host = Host()) {
        host->CloseH5Ad();
    }
}

}  // namespace kitlab
