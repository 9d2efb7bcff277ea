#pragma once
#include <memory>

#include "kit/ads/LoadRetry.h"
#include "kit/core/ZBSingleton.h"
#include "platform/services/AdmobClient.h"

namespace kit {

/// The AdMob interstitial unit (ZBStaticParams::AdmobInterstitialId): one held
/// ad, its revenue figures, and the shared close and failure steps. Every
/// completion and ad event is handed to the main thread before it touches any
/// state, and an ad ends once (a repeated close or failure event is ignored).
/// Main thread only.
class ZBAdmobInter : public ZBSingleton<ZBAdmobInter> {
public:
    /// No interstitial asked to show since the process started.
    bool ivFirstShow = true;
    /// Clock of the last close (or of the client's start).
    float reshowInSecIv = 0;
    /// The last ad that loaded; kept after its show until a later load replaces it.
    std::shared_ptr<platform::IAdmobAd> interstitialAd;
    /// The last paid value, currency units.
    double paidRevenue = 0;
    /// The held ad's eCPM; 0 from the start of each load, -1 when unreadable.
    double ecpmRevenue = 0;
    float loadStartTime = 0;
    LoadRetry retry;

    static void Register();

    void LoadInter();
    bool IsReadyInter();
    /// Shows the held ad; without one the request ends as a failed show.
    void ShowInter();
    /// ecpmRevenue with the first-price switch on, else paidRevenue.
    double GetInterRevenue();
    /// By name: the pending retry runs.
    void RetryLoadInter();

private:
    /// Whether the held ad is on screen (shared with its event handlers).
    std::shared_ptr<bool> heldOnScreen_;
    void OnLoaded(std::shared_ptr<platform::IAdmobAd> ad, std::optional<platform::AdmobError> error);
    void OnFailedToShow(const std::string& why);
};

}  // namespace kit
