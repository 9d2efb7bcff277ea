#include "kit/ads/ZBH5Ad.h"

#include <cmath>
#include <utility>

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
constexpr int kInterstitial = static_cast<int>(ZBAdsManager::ADType::Interstitial);
constexpr int kRewarded = static_cast<int>(ZBAdsManager::ADType::Reward);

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
    h5Type_ = type;
    h5Played_ = false;
    h5AdPos = adPos;
    // The host reports only to what is bound, and a game may show H5 ads before the kit starts.
    ZBNativeInterfaceiOS::BindHost();
    if (ZBAdsHooks::ShowH5Ads(type)) return;
    // The host will never report this ad: answer the request here.
    ZBDebugger::LogError("H5 ad show refused by the host; type " + std::to_string(type));
    // The front's failure takes the request, gives the focus back, then answers.
    h5OnScreen = false;
    h5Type_ = 0;
    if (type == kRewarded) {
        OnRewardAdCloseCallback = nullptr;
        auto fail = std::move(OnRewardPlayFailCallback);
        OnRewardPlayFailCallback = nullptr;
        ZBRewardAd::Instance()->CallShowFailCallback();
        if (fail) fail();  // the same request's: nothing when the front answered it
    } else {
        auto close = std::move(OnInterAdCloseCallback);
        OnInterAdCloseCallback = nullptr;
        ZBInterstitialAd::Instance()->OnInterstitialShowFailed();
        if (close) close(false);
    }
}

void ZBH5Ad::SetRewardH5AdCallback() { ZBNativeInterfaceiOS::BindHost(); }
void ZBH5Ad::SetInterH5AdCallback() { ZBNativeInterfaceiOS::BindHost(); }
void ZBH5Ad::SetH5AdEventCallback() { ZBNativeInterfaceiOS::BindHost(); }

bool ZBH5Ad::EndShow(int type) {
    if (!h5OnScreen || h5Type_ != type) return false;
    h5OnScreen = false;
    h5Type_ = 0;
    h5Played_ = false;
    ZBAdsManager::Instance()->ResumeGame();
    return true;
}

void ZBH5Ad::OnInterStartPlay(double revenue) {
    // Only our interstitial's first start is an impression.
    if (!h5OnScreen || h5Type_ != kInterstitial || std::exchange(h5Played_, true)) return;
    const double r = std::isfinite(revenue) && revenue >= 0 ? revenue : 0;
    ZBInterstitialAd::Instance()->TrackImpression(S::H5PlatformText, "", r);
    ZBAdsHooks::TrackH5Revenue(r, S::H5FormatInterstitial);
    ZBAdsHooks::LogKeyEvent(kKeyEventH5, r);
}

void ZBH5Ad::OnRewardStartPlay(double revenue) {
    if (!h5OnScreen || h5Type_ != kRewarded || std::exchange(h5Played_, true)) return;
    const double r = std::isfinite(revenue) && revenue >= 0 ? revenue : 0;
    ZBRewardAd::Instance()->TrackImpression(S::H5PlatformText, "", r);
    ZBAdsHooks::TrackH5Revenue(r, S::H5FormatRewarded);
    ZBAdsHooks::TrackEvent(S::EventRewardEarned);
    ZBAdsHooks::LogKeyEvent(kKeyEventH5, r);
}

// Each end takes its request's callbacks before the focus comes back: the
// game may ask for its next ad from its focus listener.
void ZBH5Ad::OnRewardPlayFail() {
    if (!h5OnScreen || h5Type_ != kRewarded) return;
    auto fail = std::move(OnRewardPlayFailCallback);
    OnRewardPlayFailCallback = nullptr;
    OnRewardAdCloseCallback = nullptr;
    // Focus comes back even when the request's callback is gone.
    EndShow(kRewarded);
    if (!fail) return;
    ZBAdsHooks::TrackEvent(S::EventRvShowFailure);
    ZBAdsHooks::TrackEvent(S::EventH5Failure);
    fail();
}

void ZBH5Ad::OnRewardAdClose(bool isReward) {
    const bool played = h5Played_;
    if (!h5OnScreen || h5Type_ != kRewarded) return;
    auto answer = std::move(OnRewardAdCloseCallback);
    OnRewardAdCloseCallback = nullptr;
    OnRewardPlayFailCallback = nullptr;
    EndShow(kRewarded);
    if (!answer) return;
    ZBAdsHooks::InitAdjust();
    ZBRewardAd::Instance()->ResetIvTime();
    answer(isReward && played);
}

void ZBH5Ad::OnInterAdClose() {
    const bool played = h5Played_;
    if (!h5OnScreen || h5Type_ != kInterstitial) return;
    ZBRewardAd* reward = ZBRewardAd::Instance();
    ZBInterstitialAd* front = ZBInterstitialAd::Instance();
    auto close = std::move(OnInterAdCloseCallback);
    OnInterAdCloseCallback = nullptr;
    if (!played) {
        // The host reports a show that failed as a close: nothing played, so
        // nothing was shown. The front's failure gives the focus back.
        h5OnScreen = false;
        h5Type_ = 0;
        ZBAdsHooks::TrackEvent(S::EventIvShowFailure);
        front->OnInterstitialShowFailed();
        if (close) close(false);  // the same request's: nothing when the front answered it
        return;
    }
    // An H5 interstitial shown for a rewarded request earns its reward, even
    // when the fallback switch turned off while it was on screen.
    const bool forReward = std::exchange(reward->m_sendReward, false);
    std::function<void(bool)> answer = std::move(close);
    if (forReward) {
        answer = std::move(reward->m_rewardCallback);
        reward->m_rewardCallback = nullptr;
        reward->m_showFailCallback = nullptr;
    }
    EndShow(kInterstitial);
    if (!answer) return;
    if (!forReward) {
        if (front->currentShowIVADType != ZBIVADType::Null) front->SaveCurrentTimeInterVal(front->currentShowIVADType);
        front->currentShowIVADType = ZBIVADType::Null;
    }
    ZBAdsHooks::InitAdjust();
    front->videoStartTime = ZBInterstitialAd::Now();
    // Last: the caller may ask for its next ad from here.
    answer(true);
}

bool ZBH5Ad::H5AdsReady() { return ZBAdsHooks::H5AdsReady(); }

double ZBH5Ad::GetCurrentAdRevenue() { return ZBAdsHooks::GetCurrentAdRevenue(); }

}  // namespace kit
