#pragma once
#include <functional>
#include <string>

#include "kit/core/ZBSingleton.h"

namespace kit {

/// The host app's H5 (web) ads as a fourth source for the full-screen fronts:
/// readiness, price and show go to the host's native side; the host reports
/// back when an H5 ad starts, fails and closes. Main thread only.
class ZBH5Ad : public ZBSingleton<ZBH5Ad> {
public:
    /// The position of the last show request.
    std::string h5AdPos;

    /// Set by the fronts at every request; the H5 close and failure handlers
    /// call them once and clear them.
    static inline std::function<void(bool)> OnRewardAdCloseCallback;
    static inline std::function<void()> OnRewardPlayFailCallback;
    static inline std::function<void(bool)> OnInterAdCloseCallback;

    /// Makes sure the instance exists (the host's callbacks need no registration here).
    void InitSdk();
    /// Asks the host for an H5 ad of `type` (1 interstitial, 2 rewarded) at
    /// `adPos`; the game loses focus first. When the host refuses the call,
    /// the game gets focus back at once and the request's failure answer is
    /// given (interstitial: close false; rewarded: the failure callback).
    void ShowH5Ads(const std::string& adPos, int type);

    /// An H5 ad can be shown (false when the host cannot say).
    static bool H5AdsReady();
    /// The ready H5 ad's revenue; -1 when the host cannot say.
    static double GetCurrentAdRevenue();
};

}  // namespace kit
