#pragma once
#include <optional>
#include <string>

#include "kit/ads/LoadRetry.h"
#include "kit/ads/RewardAnswer.h"
#include "kit/core/ZBSingleton.h"
#include "platform/services/MaxClient.h"

namespace kit {

/// The MAX rewarded units: main, spare and review (ZBStaticParams ids; an
/// empty spare or review id means that unit is not used). Every client event
/// is handed to the main thread before it touches any state; the reward
/// reaches the caller 0.25 s after the close, with the flag the reward event
/// set. Main thread only.
class ZBMaxReward : public ZBSingleton<ZBMaxReward> {
public:
    /// Load failures since the last success of any unit, and its one pending retry.
    LoadRetry retry;
    float loadStartTime = 0;
    std::optional<platform::MaxAdInfo> rewardAdInfo;
    std::optional<platform::MaxAdInfo> spareRewardAdInfo;

    /// Registers the type and the methods the engine calls by name; done once
    /// when the program starts.
    static void Register();

    void SetRewardCallback();
    /// Requests the main unit and, when set, the spare unit.
    void LoadReward();
    /// Requests the review unit when it is set.
    void LoadReviewReward();
    bool IsRewardReady();
    bool IsSpareRewardReady();
    bool IsReviewRewardReady();
    /// Revenue of the unit's last loaded ad while it is ready; -1 otherwise.
    double GetRewardRevenue();
    double GetSpareRewardRevenue();
    void ShowReward();
    void ShowSpareReward();
    void ShowReviewReward();
    /// By name, 0.25 s after a close: hands the reward flag to the caller.
    void OnReward();
    /// By name: the pending retry runs.
    void RetryLoadReward();

    // The client's events, on the main thread.
    void OnRewardedAdLoadedEvent(const std::string& adunit, const platform::MaxAdInfo& adInfo);
    void OnRewardedAdLoadFailedEvent(const std::string& adunit, const platform::MaxErrorInfo& error);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adunit, const platform::MaxErrorInfo& error,
                                          const platform::MaxAdInfo& adInfo);
    void OnRewardedAdDisplayedEvent(const std::string& adunit, const platform::MaxAdInfo& adInfo);
    void OnRewardedAdHiddenEvent(const std::string& adunit, const platform::MaxAdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adunit, const platform::MaxAdInfo& adInfo);
    void OnRewardedRevenue(const std::string& adunit, const platform::MaxAdInfo& adInfo);

private:
    /// The failed unit was the review unit: its retry loads it again, not the mediated ones.
    bool retryReview_ = false;
    /// A rewarded ad was asked to show and has not ended (its first hidden or
    /// display-failed event ends it).
    bool showing_ = false;
    /// The request each show answers, and its flag.
    RewardAnswer answer_;
};

}  // namespace kit
