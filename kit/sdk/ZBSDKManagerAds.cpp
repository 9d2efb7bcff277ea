// The facade's ad operations: plain forwarding to ZBAdsManager.
#include "kit/sdk/ZBSDKManager.h"

#include "kit/ads/ZBAdsManager.h"
#include "kit/ads/ZBMAXBanner.h"
#include "kit/analytics/ZBAnalyticsManager.h"

namespace kit {

void ZBSDKManager::ShowInterstitial(const std::string& adPos, ZBIVADType ivType,
                                    std::function<void(bool)> closeCallback) {
    ZBAdsManager::Instance()->ShowInterstitial(adPos, ivType, std::move(closeCallback));
}

bool ZBSDKManager::IsInterstitialReady(const std::string& adPos, ZBIVADType ivType) {
    return ZBAdsManager::Instance()->IsInterstitialReady(adPos, ivType);
}

void ZBSDKManager::ShowRewardedAd(const std::string& adPos, std::function<void(bool)> rewardCallback,
                                  std::function<void()> showFailCallback, bool useSdkToast,
                                  const std::string& toastContent) {
    ZBAdsManager::Instance()->ShowRewardedAd(adPos, std::move(rewardCallback), std::move(showFailCallback),
                                             useSdkToast, toastContent);
}

bool ZBSDKManager::IsRewardedAdReady() { return ZBAdsManager::Instance()->IsRewardedAdReady(); }

void ZBSDKManager::ShowBanner(ZBBannerType bannerType, int googlePos) {
    ZBAdsManager::Instance()->ShowBanner(bannerType, googlePos, ZBMAXBanner::BottomCenter);
}

void ZBSDKManager::HideBanner() {
    ZBAdsManager::Instance()->HideBanner();
    if (OnBannerCustomCloseBtnDisplayChanged) OnBannerCustomCloseBtnDisplayChanged(false, platform::Vector2(0, 0));
}

void ZBSDKManager::ShowNative(const platform::Rect& slot, const platform::Camera* camera, const std::string& adPos) {
    ZBAdsManager::Instance()->ShowNative(slot, camera, adPos);
}

void ZBSDKManager::RemoveNative() { ZBAdsManager::Instance()->RemoveNative(); }

bool ZBSDKManager::IsNativeAdReady() { return ZBAdsManager::Instance()->IsNativeReady(); }

void ZBSDKManager::SetLogEnable(bool enable) {
    ZBAdsManager::Instance()->SetLogEnable(enable);
    ZBAnalyticsManager::Instance()->SetLogEnable(enable);
}

}  // namespace kit
