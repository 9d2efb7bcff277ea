#include "kit/ads/ZBH5Ad.h"

#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBAdsManager.h"
#include "kit/ads/ZBInterstitialAd.h"
#include "kit/ads/ZBRewardAd.h"
#include "kit/core/ZBDebugger.h"

namespace kit {

namespace {

template <typename F, typename... Args>
void CallAndClear(F& callback, Args... args) {
    auto f = std::move(callback);
    callback = nullptr;
    if (f) f(args...);
}

}  // namespace

void ZBH5Ad::InitSdk() { ZBDebugger::LogDebug("H5 ads ready for the host's events"); }

void ZBH5Ad::ShowH5Ads(const std::string& adPos, int type) {
    ZBAdsManager* ads = ZBAdsManager::Instance();
    ads->PauseGame();
    h5AdPos = adPos;
    if (ZBAdsHooks::ShowH5Ads(type)) return;
    // The host will never report this ad: answer the request here.
    ZBDebugger::LogError("H5 ad show refused by the host; type " + std::to_string(type));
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

bool ZBH5Ad::H5AdsReady() { return ZBAdsHooks::H5AdsReady(); }

double ZBH5Ad::GetCurrentAdRevenue() { return ZBAdsHooks::GetCurrentAdRevenue(); }

}  // namespace kit
