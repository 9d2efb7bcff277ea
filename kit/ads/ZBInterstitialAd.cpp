#include "kit/ads/ZBInterstitialAd.h"

#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBRewardAd.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBTools.h"
#include "platform/engine/Time.h"

namespace kit {

float ZBInterstitialAd::Now() { return static_cast<float>(platform::Time::realtimeSinceStartup()); }

void ZBInterstitialAd::CallCloseCallback(bool shown) {
    auto callback = std::move(m_interCloseCallback);
    m_interCloseCallback = nullptr;
    if (callback) callback(shown);
}

void ZBInterstitialAd::SaveCurrentTimeInterVal(ZBIVADType type) { adTypeTimeInterVal[type] = Now(); }

float ZBInterstitialAd::GetCurrentTimeInterVal(ZBIVADType type) const {
    auto it = adTypeTimeInterVal.find(type);
    return it == adTypeTimeInterVal.end() ? 0.0f : it->second;
}

void ZBInterstitialAd::TrackImpression(std::string_view network, std::string_view placement, double revenue) {
    using S = ZBInnerStaticSting;
    ZBRewardAd* reward = ZBRewardAd::Instance();
    const std::string position =
        reward->m_sendReward ? std::string(S::RvToIvPositionPrefix) + reward->mRVPos : mIVPos;
    ZBAdsHooks::TrackEvent(S::EventIvImpression, {{S::ParamIvPosition, position},
                                                  {S::ParamNetwork, network},
                                                  {S::ParamPlacement, placement},
                                                  {S::ParamRevenue, revenue}});
    const int count = ZBTools::GetPrefsInt(S::IvShowCountKey, 0) + 1;
    ZBTools::SavePrefsInt(S::IvShowCountKey, count);
    ZBAdsHooks::SetUserProperty(S::IvShowCountProperty, count);
    ZBAdsHooks::AdjTrackEvent(ZBAdjustEvent::IV_Show);
    ZBAdsHooks::HideRewardLoadingView();
}

void ZBInterstitialAd::OnInterstitialClosed() {
    ZBRewardAd* reward = ZBRewardAd::Instance();
    if (reward->m_sendReward && ZBRewardAd::FallbackSwitchOn()) {
        reward->m_sendReward = false;
        reward->CallRewardCallback(true);
    } else {
        CallCloseCallback(true);
        if (currentShowIVADType != ZBIVADType::Null) SaveCurrentTimeInterVal(currentShowIVADType);
        currentShowIVADType = ZBIVADType::Null;
    }
    videoStartTime = Now();
}

}  // namespace kit
