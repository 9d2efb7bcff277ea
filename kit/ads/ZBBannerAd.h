#pragma once
#include "kit/ads/ZBAdsManager.h"
#include "kit/core/ZBSingleton.h"

namespace kit {

/// The banner front: AdMob's banner when its slot has loaded, else (with the
/// remote MAX fallback switch at exactly 1) the MAX banner. Nothing is
/// reported to the caller; the not-ready events say what was missing.
/// Main thread only.
class ZBBannerAd : public ZBSingleton<ZBBannerAd> {
public:
    /// `_googlePos` in AdMob's numbering (1 is the bottom). AdMob's banner
    /// always goes to the bottom; MAX's to the bottom centre for 1, else the top centre.
    void ShowBanner(ZBAdsManager::ZBBannerType _bannerType, int _googlePos);
    /// Hides both networks' banners.
    void HideBanner();
    /// The MAX fallback switch (remote, default 0).
    static bool MaxFallbackOn();
};

}  // namespace kit
