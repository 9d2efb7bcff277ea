#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "kit/ads/AdRoute.h"
#include "kit/ads/RewardWait.h"
#include "kit/core/ZBSingleton.h"

namespace kit {

/// The rewarded front: a request of the game from the button press to the
/// reward. It shows an ad at once when one is ready, else waits for one (a
/// tick a second behind the host's loading view), may fall back to an
/// interstitial, and gives up with the failure callback and an optional
/// toast. It also holds what the network adapters share when a rewarded ad
/// starts and ends. Main thread only.
///
/// Every request is answered exactly once: the reward callback (true: earned,
/// false: closed without it) or the failure callback (no ad could be shown).
class ZBRewardAd : public ZBSingleton<ZBRewardAd> {
public:
    /// An interstitial is on screen in place of the rewarded ad (the fallback).
    bool m_sendReward = false;
    /// The caller's reward callback; called at most once, then cleared.
    std::function<void(bool)> m_rewardCallback;
    /// The caller's failure callback; called at most once, then cleared.
    std::function<void()> m_showFailCallback;
    /// Show a toast when the wait gives up; its text (empty: the default).
    bool useSDKToast = false;
    std::string toastContent;
    std::string mRVPos;
    /// The network reported the reward as earned.
    bool mIsReward = false;
    /// Rewarded ads started since the process began.
    std::int32_t mShowVideoTimes = 0;
    /// Counts the requests, so an ad's late answer reaches its own request only.
    std::uint64_t requestId = 0;
    /// The wait of the current request.
    RewardWait wait;

    /// Registers the type and its by-name tick; done once when the program starts.
    static void Register();

    /// The request. A request made while an earlier one still waits ends the
    /// earlier one with its failure callback.
    void ShowRewardedAd(const std::string& adPos, std::function<void(bool)> rewardCallback,
                        std::function<void()> showFailCallback, bool useSdkToast, const std::string& toast);
    bool IsRewardedAdReady();
    void LoadRewardedAd();
    /// One tick of the wait (by name, once a second).
    void CheckRvIvStatus();
    /// The show routes (AdRoute's table): bidding off goes to AdMob, else a
    /// priority platform, else the price route; the other two enter the table
    /// at the priority and the price rule.
    void CheckRevenueShowReward();
    void ShowPriorReward();
    void ShowBiddingReward();
    /// No network could show: focus back, the failure callback, a reload.
    void DoFailCallback();

    /// Calls the reward callback with `earned` when set; the request is answered
    /// (both callbacks cleared).
    void CallRewardCallback(bool earned);
    /// Calls the failure callback when set; the request is answered. A show
    /// that held the game's focus gives it back between taking the request and
    /// answering it (a game asking again from its focus listener makes a new one).
    void CallShowFailCallback();
    /// The interstitial interval counts from now (a rewarded ad closed).
    void ResetIvTime();
    /// The impression steps every adapter runs when its rewarded ad starts: the
    /// stored show count (and the first show's time), the impression event, the
    /// user property, the attribution events, and the loading view hidden.
    void TrackImpression(std::string_view network, std::string_view placement, double revenue);

    /// The rewarded-to-interstitial fallback switch (remote, off by default).
    static bool FallbackSwitchOn();
    /// The give-up toast: `toastContent`, or the default in the device's language.
    std::string GiveUpToastText() const;

private:
    /// The one routing (AdRoute) over the live networks, then the dispatch.
    void Route(const AdRoute::Probe& probe);
    void Dispatch(AdRoute::Target target, AdRoute::Way way);
    void EndWait();
    /// A ready ad takes the screen: the review unit in review mode, else the show routes.
    void ShowReadyAd();
};

}  // namespace kit
