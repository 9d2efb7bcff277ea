#pragma once
#include <string>
#include <vector>

#include "platform/render/DebugGui.h"
#include "platform/services/AdUnitScript.h"
#include "platform/services/AdmobClient.h"

namespace kitlab {

/// The ads the networks' stand-ins have on the phone's screen, drawn in the
/// lab's window as a phone would show them: a full-screen ad as an overlay
/// naming its network, unit, type and revenue, with its close button (and, for
/// a rewarded ad, the countdown that earns the reward); banners as strips at
/// their position and size; the native ad as a panel in its rectangle; the H5
/// ad as a page over everything. Drawn from what the stand-ins report, each
/// pass, over the demo scene and the lab's buttons. Main thread.
class KitAdsScreen {
public:
    KitAdsScreen();
    ~KitAdsScreen();
    KitAdsScreen(const KitAdsScreen&) = delete;
    KitAdsScreen& operator=(const KitAdsScreen&) = delete;

    /// A full-screen ad of a network ("MAX", "AdMob", "TopOn") or the host's H5 ad ("H5").
    struct FullScreen {
        std::string client;
        platform::AdOnScreen ad;
    };
    /// A banner or native ad: where it sits on the frame, and what it says.
    struct Placed {
        std::string client;
        std::string unit;
        platform::GuiRect rect;
        std::string caption;
    };
    /// Everything on screen, in drawing order within each list; frame pixels from the top-left.
    struct Frame {
        std::vector<Placed> banners;
        std::vector<Placed> natives;
        std::vector<FullScreen> fullScreen;
    };
    /// Reads what the installed stand-ins show, laid out on a frame of this size.
    static Frame Read(float width, float height);
    /// A full-screen ad is on screen now: it takes the touches (the lab's buttons wait).
    static bool TakesTheScreen();

    /// A banner of `width` x `height` pixels at an AdMob-like anchor, cut to the frame
    /// (a banner wider or taller than the frame fills it; one of no size is empty).
    static platform::GuiRect Anchored(platform::AdmobAdPosition anchor, float width, float height, float frameWidth,
                                      float frameHeight);
    /// The anchor of a MAX-like banner position (1 top centre ... 7 bottom centre).
    static platform::AdmobAdPosition MaxAnchor(int position);
    /// A host rectangle (pixels from the bottom-left) on the frame, cut to it; empty when off it.
    static platform::GuiRect FromBottomLeft(float x, float y, float width, float height, float frameWidth,
                                            float frameHeight);

    /// The close button of a full-screen ad, at the top right of a frame `width` wide.
    static platform::GuiRect CloseButton(float width) { return {width - 220, 20, 190, 100}; }

    void Draw(platform::DebugGui& gui);

private:
    int drawer_ = 0;
};

}  // namespace kitlab
