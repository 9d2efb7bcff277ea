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

    /// Makes sure the instance exists and registers with the host for its H5
    /// reports (the three registrations below).
    void InitSdk();
    // The host reports its H5 ads through the iOS entry points on this platform:
    // each registration hands them to the host.
    void SetRewardH5AdCallback();
    void SetInterH5AdCallback();
    void SetH5AdEventCallback();
    /// Asks the host for an H5 ad of `type` (1 interstitial, 2 rewarded) at
    /// `adPos`; the game loses focus first (once: a front that took it already
    /// is not heard twice). The host's reports are bound first, so a show
    /// before the kit's start is answered too. When the host refuses the call,
    /// the game gets focus back at once and the request's failure answer is
    /// given (interstitial: close false; rewarded: the failure callback).
    void ShowH5Ads(const std::string& adPos, int type);

    /// An H5 ad can be shown (false when the host cannot say).
    static bool H5AdsReady();
    /// The ready H5 ad's revenue; -1 when the host cannot say.
    static double GetCurrentAdRevenue();

    // The host's H5 events, on the main thread; each counts only for an H5 ad
    // of its type on screen. Each close or failure gives the game's focus
    // back, even when the request's callback is gone; the callbacks are
    // called once and cleared.
    void OnInterStartPlay(double revenue);
    void OnRewardStartPlay(double revenue);
    void OnRewardPlayFail();
    /// The reward is paid only for an ad that started playing.
    void OnRewardAdClose(bool isReward);
    /// The host reports a failed interstitial as a close: one that never
    /// started playing answers as a failure (false). An interstitial shown for
    /// a rewarded request (the fallback flag set) gives the reward when it
    /// played and clears the flag; otherwise the close callback hears true.
    void OnInterAdClose();
    void OnRewardH5AdCallback(const std::string&) {}
    void OnInterH5AdCallback(const std::string&) {}
    void OnH5AdEvent(const std::string&) {}

    /// An H5 ad holds the game's focus (from the show request to its close or failure).
    bool h5OnScreen = false;

private:
    /// Ends the show of an H5 ad of `type` on screen: focus back; false when none was.
    bool EndShow(int type);
    /// The type of the H5 ad on screen, and whether the host reported it playing.
    int h5Type_ = 0;
    bool h5Played_ = false;
};

}  // namespace kit
