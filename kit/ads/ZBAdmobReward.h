#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "kit/ads/LoadRetry.h"
#include "kit/core/ZBSingleton.h"
#include "platform/services/AdmobClient.h"

namespace kit {

/// The AdMob rewarded unit (ZBStaticParams::AdmobRewardedId). The reward
/// reaches the caller when the viewer earns it; an ad closed without it
/// answers false a quarter second after the close (a reward that trails the
/// close still counts). Events are handed to the main thread first; an ad
/// ends once. Main thread only.
class ZBAdmobReward : public ZBSingleton<ZBAdmobReward> {
public:
    bool rvFirstShow = true;
    float reshowInSecRv = 0;
    std::shared_ptr<platform::IAdmobAd> rewardedAd;
    double paidRevenue = 0;
    double ecpmRevenue = 0;
    float m_rvStartLoadTime = 0;
    LoadRetry retry;

    static void Register();

    void LoadReward();
    bool IsReadyReward();
    /// Shows the held ad; without one the request ends as a failed show.
    void ShowReward();
    double GetRewardRevenue();
    void RetryLoadReward();
    /// By name, 0.25 s after a close: a request its ad never rewarded hears false.
    void OnRewardCloseDue();

private:
    /// Whether the held ad is on screen (shared with its event handlers).
    std::shared_ptr<bool> heldOnScreen_;
    void OnLoaded(std::shared_ptr<platform::IAdmobAd> ad, std::optional<platform::AdmobError> error);
    void OnFailedToShow(const std::string& message);
    /// The request on screen, and the one whose ad closed: its reward callback
    /// (shared with the front: the first to answer is the only answer) and number.
    struct Request {
        std::function<void(bool)> reward;
        std::uint64_t id = 0;
    };
    /// Answers `r` with `earned` (through the front while it is still the front's request).
    static void Answer(Request r, bool earned);
    Request showing_;
    /// Closed shows whose grace has not run out, oldest first (a quick second
    /// show may close before the first one's grace ends).
    std::deque<Request> closedUnrewarded_;
};

}  // namespace kit
