/*
 * Fills a banner request from the first network that has one, in a fixed order. ShowBanner asks
 * AdMob, then MAX if the remote switch allows it, and tracks an event at each stage; HideBanner
 * addresses both networks because no record is kept of which one is showing.
 */
#include "kit/ads/ZBBannerAd.h"

#include "kit/ads/ZBAdmobManager.h"
#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBMAXBanner.h"
#include "kit/ads/ZBMaxManager.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBInnerStaticSting.h"

namespace kit {

namespace {

using S = ZBInnerStaticSting;
constexpr int kAdmobBottom = 1;

}  // namespace

bool ZBBannerAd::MaxFallbackOn() { return ZBAdsHooks::GetRemoteConfigInt(S::MaxBannerFallbackKey, 0) == 1; }

void ZBBannerAd::ShowBanner(ZBAdsManager::ZBBannerType _bannerType, int _googlePos) {
    ZBAdsHooks::TrackEvent(S::EventBannerRequest);
    if (ZBAdmobManager::IsReadyBanner(_bannerType)) {
        ZBAdmobManager::ShowBanner(_bannerType, platform::AdmobAdPosition::Bottom);
        return;
    }
    ZBAdsHooks::TrackEvent(S::EventBannerNotReady);
    if (!MaxFallbackOn()) return;
    if (ZBMaxManager::IsBannerReady()) {
        const int maxPos = _googlePos == kAdmobBottom ? ZBMAXBanner::BottomCenter : ZBMAXBanner::TopCenter;
        ZBDebugger::LogDebug("Banner from MAX at position " + std::to_string(maxPos));
        ZBMaxManager::ShowBanner(maxPos);
        ZBAdsHooks::TrackEvent(S::EventBannerShown1);
        ZBAdsHooks::TrackEvent(S::EventBannerShown2);
        return;
    }
    // This is the second not-ready event of the same request: with the fallback on, two mean both
    // networks were empty, while one followed by the shown events means MAX stepped in.
    ZBAdsHooks::TrackEvent(S::EventBannerNotReady);
}

void ZBBannerAd::HideBanner() {
    ZBAdmobManager::HideBanner();
    ZBMaxManager::HideBanner();
}

}  // namespace kit
