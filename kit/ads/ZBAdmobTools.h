#pragma once
#include <string>
#include <string_view>

#include "platform/services/AdmobClient.h"

namespace kit {

/// The eCPM of a loaded AdMob ad, in currency units per impression: the
/// client's price of the ad, in millionths, divided by 1,000,000. Any failure
/// (no ad, a price the client cannot read) gives -1 and one kit log line.
/// Static; called where the load completion is handled.
class ZBAdmobTools {
public:
    ZBAdmobTools() = delete;

    static double GetInterstitialAdEcpm(platform::IAdmobAd* interstitialAd);
    static double GetRewardedAdEcpm(platform::IAdmobAd* rewardedAd);
    static double GetAppOpenAdEcpm(platform::IAdmobAd* appOpenAd);
    /// The common read; `kind` names the ad kind in the log line.
    static double GetEcpm(platform::IAdmobAd* ad, std::string_view kind);
    /// A paid event's value for log lines: currency units, not the client's millionths ("0.01 USD").
    static std::string PaidText(const platform::AdmobAdValue& value);
};

}  // namespace kit
