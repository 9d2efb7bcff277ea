#include "kit/ads/ZBH5Ad.h"

#include <cmath>

#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBAdsManager.h"
#include "kit/ads/ZBInterstitialAd.h"
#include "kit/ads/ZBRewardAd.h"
#include "kit/ads/ZBNativeInterfaceiOS.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBInnerStaticSting.h"

namespace kit {

namespace {

using S = ZBInnerStaticSting;
constexpr int kKeyEventH5 = 6;

template <typename F, typename... Args>
void CallAndClear(F& callback, Args... args) {
    auto f = std::move(callback);
    callback = nullptr;
    if (f) f(args...);
}

}  // namespace

void ZBH5Ad::InitSdk() {
    SetRewardH5AdCallback();
    SetInterH5AdCallback();
    SetH5AdEventCallback();
    ZBDebugger::LogDebug("H5 ads ready for the host's events");
}

void ZBH5Ad::ShowH5Ads(const std::string& adPos, int type) {
    ZBAdsManager* ads = ZBAdsManager::Instance();
    ads->PauseGame();
    h5OnScreen = true;
    h5AdPos = adPos;
    if (ZBAdsHooks::ShowH5Ads(type)) return;
    // The host will never report this ad: answer the request here.
    ZBDebugger::LogError("H5 ad show refused by the host; type " + std::to_string(type));
    h5OnScreen = false;
    ads->ResumeGame();
    if (type == static_cast<int>(ZBAdsManager::ADType::Reward)) {
        OnRewardAdCloseCallback = nullptr;
        CallAndClear(OnRewardPlayFailCallback);
        ZBRewardAd::Instance()->CallShowFailCallback();
    } else {
        CallAndClear(OnInterAdCloseCallback, false);
        ZBInterstitialAd::Instance()->OnInterstitialShowFailed();
    }
}

void ZBH5Ad::SetRewardH5AdCallback() { ZBNativeInterfaceiOS::BindHost(); }
void ZBH5Ad::SetInterH5AdCallback() { ZBNativeInterfaceiOS::BindHost(); }
void ZBH5Ad::SetH5AdEventCallback() { ZBNativeInterfaceiOS::BindHost(); }

void ZBH5Ad::GiveFocusBack() {
    if (!h5OnScreen) return;
    h5OnScreen = false;
    ZBAdsManager::Instance()->ResumeGame();
}

void ZBH5Ad::OnInterStartPlay(double revenue) {
    const double r = std::isfinite(revenue) && revenue >= 0 ? revenue : 0;
    ZBInterstitialAd::Instance()->TrackImpression(S::H5PlatformText, "", r);
    ZBAdsHooks::TrackH5Revenue(r, S::H5FormatInterstitial);
    ZBAdsHooks::LogKeyEvent(kKeyEventH5, r);
}

void ZBH5Ad::OnRewardStartPlay(double revenue) {
    const double r = std::isfinite(revenue) && revenue >= 0 ? revenue : 0;
    ZBRewardAd::Instance()->TrackImpression(S::H5PlatformText, "", r);
    ZBAdsHooks::TrackH5Revenue(r, S::H5FormatRewarded);
    ZBAdsHooks::TrackEvent(S::EventRewardEarned);
    ZBAdsHooks::LogKeyEvent(kKeyEventH5, r);
}

void ZBH5Ad::OnRewardPlayFail() {
    // Focus comes back even when the request's callback is gone.
    GiveFocusBack();
    if (!OnRewardPlayFailCallback) return;
    OnRewardAdCloseCallback = nullptr;
    CallAndClear(OnRewardPlayFailCallback);
    ZBAdsHooks::TrackEvent(S::EventRvShowFailure);
    ZBAdsHooks::TrackEvent(S::EventH5Failure);
}

void ZBH5Ad::OnRewardAdClose(bool isReward) {
    GiveFocusBack();
    if (!OnRewardAdCloseCallback) return;
    OnRewardPlayFailCallback = nullptr;
    CallAndClear(OnRewardAdCloseCallback, isReward);
    ZBAdsHooks::InitAdjust();
    ZBRewardAd::Instance()->ResetIvTime();
}

void ZBH5Ad::OnInterAdClose() {
    GiveFocusBack();
    ZBRewardAd* reward = ZBRewardAd::Instance();
    ZBInterstitialAd* front = ZBInterstitialAd::Instance();
    if (reward->m_sendReward) {
        // An H5 interstitial shown for a rewarded request earns its reward,
        // even when the fallback switch turned off while it was on screen.
        reward->m_sendReward = false;
        reward->CallRewardCallback(true);
        OnInterAdCloseCallback = nullptr;
    } else {
        if (!OnInterAdCloseCallback) return;
        CallAndClear(OnInterAdCloseCallback, true);
        if (front->currentShowIVADType != ZBIVADType::Null) front->SaveCurrentTimeInterVal(front->currentShowIVADType);
        front->currentShowIVADType = ZBIVADType::Null;
    }
    ZBAdsHooks::InitAdjust();
    front->videoStartTime = ZBInterstitialAd::Now();
}

bool ZBH5Ad::H5AdsReady() { return ZBAdsHooks::H5AdsReady(); }

double ZBH5Ad::GetCurrentAdRevenue() { return ZBAdsHooks::GetCurrentAdRevenue(); }

}  // namespace kit
