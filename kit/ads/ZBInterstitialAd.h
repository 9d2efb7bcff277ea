#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "kit/ads/ZBIVADType.h"
#include "kit/core/ZBSingleton.h"

namespace kit {

/// The interstitial front. This part holds what the network adapters share
/// when an interstitial starts and ends: the caller's close callback, the
/// position, the slot on screen and the time the last full-screen ad closed.
/// Main thread only.
class ZBInterstitialAd : public ZBSingleton<ZBInterstitialAd> {
public:
    /// The caller's close callback: true when an ad was shown and closed, false
    /// when none could be shown. Called at most once, then cleared (CallCloseCallback).
    std::function<void(bool)> m_interCloseCallback;
    /// The ad position of the current request (an analytics parameter).
    std::string mIVPos;
    /// Per slot, when its last interstitial closed (seconds since start-up).
    std::map<ZBIVADType, float> adTypeTimeInterVal;
    /// The slot whose ad is on screen; Null when none.
    ZBIVADType currentShowIVADType = ZBIVADType::Null;
    /// When the last full-screen ad (interstitial or rewarded) closed, seconds
    /// since start-up (unscaled); 0 until one has.
    float videoStartTime = 0;

    /// Calls the close callback with `shown` when it is set, clearing it first,
    /// so a late or repeated network event cannot call it again.
    void CallCloseCallback(bool shown);
    void SaveCurrentTimeInterVal(ZBIVADType type);
    /// The stored close time of `type`, 0 when none.
    float GetCurrentTimeInterVal(ZBIVADType type) const;

    /// The impression steps every adapter runs when its interstitial starts:
    /// the impression event (its position: the fallback prefix and the rewarded
    /// position while an interstitial stands in for a rewarded ad), the stored
    /// show count and its user property, the attribution event, and the
    /// loading view hidden.
    void TrackImpression(std::string_view network, std::string_view placement, double revenue);

    /// The close steps every adapter runs when its interstitial closes: the
    /// reward of a rewarded ad it stood in for (while the fallback switch is on),
    /// else the close callback with true and the slot's close time; then the
    /// interval starts again. Game focus and the reload are the adapter's.
    void OnInterstitialClosed();

    /// Seconds since start-up, real time: the clock of the intervals.
    static float Now();
};

}  // namespace kit
