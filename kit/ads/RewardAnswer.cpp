#include "kit/ads/RewardAnswer.h"

#include <utility>

#include "kit/ads/ZBRewardAd.h"

namespace kit {

void RewardAnswer::OnShow(const ZBRewardAd& front) { onScreen_ = Show{front.m_rewardCallback, front.requestId, false}; }

void RewardAnswer::OnRewardEarned() {
    if (onScreen_) onScreen_->earned = true;
    else if (closed_) closed_->earned = true;
}

void RewardAnswer::OnClosed(ZBRewardAd& front) {
    if (closed_) Answer(front);
    closed_ = std::move(onScreen_);
    onScreen_.reset();
}

void RewardAnswer::Answer(ZBRewardAd& front) {
    if (!closed_) return;
    Show show = std::move(*closed_);
    closed_.reset();
    front.mIsReward = false;
    if (front.requestId == show.request && front.m_rewardCallback) {
        front.CallRewardCallback(show.earned);
        return;
    }
    // A later request holds the front now; this one's copy answers it (once: the copies share their answer).
    if (show.reward) show.reward(show.earned);
}

}  // namespace kit
