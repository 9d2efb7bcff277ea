#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "kit/core/ZBSingleton.h"

namespace kit {

/// The rewarded front. This part holds what the network adapters share when a
/// rewarded ad starts and ends. Main thread only.
class ZBRewardAd : public ZBSingleton<ZBRewardAd> {
public:
    /// An interstitial is on screen in place of the rewarded ad (the fallback).
    bool m_sendReward = false;
    /// The caller's reward callback; called at most once, then cleared.
    std::function<void(bool)> m_rewardCallback;
    /// The caller's failure callback; called at most once, then cleared.
    std::function<void()> m_showFailCallback;
    std::string mRVPos;
    /// The network reported the reward as earned.
    bool mIsReward = false;
    /// Rewarded ads started since the process began.
    std::int32_t mShowVideoTimes = 0;

    /// Calls the reward callback with `earned` when set, clearing it first.
    void CallRewardCallback(bool earned);
    /// Calls the failure callback when set, clearing it first.
    void CallShowFailCallback();
    /// The interstitial interval counts from now (a rewarded ad closed).
    void ResetIvTime();
    /// The impression steps every adapter runs when its rewarded ad starts: the
    /// stored show count (and the first show's time), the impression event, the
    /// user property, the attribution events, and the loading view hidden.
    void TrackImpression(std::string_view network, std::string_view placement, double revenue);

    /// The rewarded-to-interstitial fallback switch (remote, off by default).
    static bool FallbackSwitchOn();
};

}  // namespace kit
