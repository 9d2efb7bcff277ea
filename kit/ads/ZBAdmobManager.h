#pragma once
#include <functional>
#include <string>

#include "kit/ads/ZBAdsManager.h"
#include "kit/core/ZBSingleton.h"
#include "platform/services/AdmobClient.h"

namespace kit {

/// The fronts' way to the AdMob client: starts it, loads every unit once it is
/// up, answers the AdMob shortcut questions (first show, reshow time, the
/// first-price switch) and gives the revenue figure for price comparison.
/// Main thread only.
class ZBAdmobManager : public ZBSingleton<ZBAdmobManager> {
public:
    using ADType = ZBAdsManager::ADType;

    /// The remote key of the first-price switch.
    static constexpr const char* firstPriceKey = "admob_first_price";

    /// Starts the client; its completion loads the rewarded, interstitial and
    /// app-open units (banners are the banner unit's) and starts the reshow clocks.
    void InitSdk();

    /// Each starts a load unless the unit id is empty (an error line then).
    static void LoadInter();
    static void LoadReward();
    static void LoadSplash();
    static bool IsReadyInter();
    static bool IsReadyReward();
    static bool IsReadySplash();
    static void ShowInter();
    static void ShowReward();
    static void ShowSplash(ZBAdsManager::SplashType type);
    /// The eCPM read at load with the first-price switch on, else the last paid value.
    static double GetInterRevenue();
    static double GetRewardRevenue();
    static double GetSplashRevenue() { return 0; }

    // The banners (ZBAdmobBanner).
    /// Creates and loads both banner slots; run once, when the client is up.
    static void LoadBanner();
    /// The show gate: without the slot's unit id or in review mode both
    /// banners are destroyed instead; else the slot shows at `position`.
    static void ShowBanner(ZBAdsManager::ZBBannerType type, platform::AdmobAdPosition position);
    static void HideBanner();
    static void DestoryBanner();
    static bool IsReadyBanner(ZBAdsManager::ZBBannerType type);
    static double GetBannerRevenue() { return 0; }
    /// The unit has not been asked to show since the process started.
    static bool GetfirstShow(ADType type);
    /// More than admob_reshow_in_sec seconds since the unit's last close (or the
    /// client's start); false while that setting is -1.
    static bool GetReshowInSec(ADType type);
    static bool UseGoogleFirstPrice();

    /// Reports one paid impression to attribution, Firebase and ThinkingData.
    static void TrackAdImpression(const platform::AdmobAdapterResponseInfo& adapter, const platform::AdmobAdValue& value,
                                  ADType type, const std::string& placement);
    /// The placement of a response (its credentials' placement id); empty when
    /// the response cannot be read.
    std::string ParseResponseInfo(const platform::AdmobResponseInfo& responseInfo) const;
};

}  // namespace kit
