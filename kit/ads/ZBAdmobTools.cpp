#include "kit/ads/ZBAdmobTools.h"

#include <string>

#include "kit/core/ZBDebugger.h"

namespace kit {

double ZBAdmobTools::GetInterstitialAdEcpm(platform::IAdmobAd* ad) { return GetEcpm(ad, "interstitial"); }
double ZBAdmobTools::GetRewardedAdEcpm(platform::IAdmobAd* ad) { return GetEcpm(ad, "rewarded"); }
double ZBAdmobTools::GetAppOpenAdEcpm(platform::IAdmobAd* ad) { return GetEcpm(ad, "app-open"); }

double ZBAdmobTools::GetEcpm(platform::IAdmobAd* ad, std::string_view kind) {
    if (!ad) {
        ZBDebugger::LogError("AdMob eCPM: no " + std::string(kind) + " ad to read");
        return -1;
    }
    const std::int64_t micros = ad->ReadEcpmMicros();
    if (micros < 0) {
        ZBDebugger::LogError("AdMob eCPM: the " + std::string(kind) + " ad's price cannot be read");
        return -1;
    }
    return static_cast<double>(micros) / 1000000.0;
}

}  // namespace kit
