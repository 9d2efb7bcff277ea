#include "kit/ads/ZBRewardAd.h"

#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBInterstitialAd.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBTimeTools.h"
#include "kit/core/ZBTools.h"

namespace kit {

void ZBRewardAd::CallRewardCallback(bool earned) {
    auto callback = std::move(m_rewardCallback);
    m_rewardCallback = nullptr;
    if (callback) callback(earned);
}

void ZBRewardAd::CallShowFailCallback() {
    auto callback = std::move(m_showFailCallback);
    m_showFailCallback = nullptr;
    if (callback) callback();
}

void ZBRewardAd::ResetIvTime() { ZBInterstitialAd::Instance()->videoStartTime = ZBInterstitialAd::Now(); }

void ZBRewardAd::TrackImpression(std::string_view network, std::string_view placement, double revenue) {
    using S = ZBInnerStaticSting;
    const int count = ZBTools::GetPrefsInt(S::RvShowCountKey, 0) + 1;
    ZBTools::SavePrefsInt(S::RvShowCountKey, count);
    if (!ZBTools::HasKey(S::FirstShowRvTimeKey))
        ZBTools::SavePrefsInt(S::FirstShowRvTimeKey, static_cast<int>(ZBTimeTools::GetCurrentTimestamp()));
    ZBAdsHooks::TrackEvent(S::EventRvImpression, {{S::ParamPosition, mRVPos},
                                                  {S::ParamNetwork, network},
                                                  {S::ParamPlacement, placement},
                                                  {S::ParamRevenue, revenue},
                                                  {S::ParamFirstShowSeconds, ZBTools::GetFirstShowRvTime()},
                                                  {S::ParamShowCount, count}});
    ZBAdsHooks::SetUserProperty(S::RvShowCountProperty, count);
    ZBAdsHooks::AdjTrackEvent(ZBAdjustEvent::RV_Show);
    ++mShowVideoTimes;
    ZBAdsHooks::AdjRvShowTimeEvent(mShowVideoTimes);
    ZBAdsHooks::HideRewardLoadingView();
}

bool ZBRewardAd::FallbackSwitchOn() {
    return ZBAdsHooks::GetRemoteConfigStr(ZBInnerStaticSting::RvToIvFallbackKey, ZBInnerStaticSting::SwitchOff) ==
           ZBInnerStaticSting::SwitchOn;
}

}  // namespace kit
