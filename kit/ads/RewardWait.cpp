/*
 * Runs a wait that is counted in ticks: Start arms it, Tick counts it towards a single final
 * answer, and End clears the state so that later ticks answer Idle until the next Start.
 */
#include "kit/ads/RewardWait.h"

namespace kit {

std::int32_t RewardWait::BoundedWaitSeconds(std::int32_t remoteWaitSeconds) {
    return remoteWaitSeconds < 0 || remoteWaitSeconds > kMaxWaitSeconds ? kMaxWaitSeconds : remoteWaitSeconds;
}

std::int32_t RewardWait::Start(std::int32_t remoteWaitSeconds) {
    const std::int32_t seconds = BoundedWaitSeconds(remoteWaitSeconds);
    waitTicks_ = 0;
    waitLimit_ = seconds + 1;
    waiting_ = true;
    return seconds;
}

RewardWait::Step RewardWait::Tick(bool rewardReady, bool fallbackOn, bool interstitialReady) {
    if (!waiting_) return Step::Idle;
    ++waitTicks_;
    // Readiness is tested before the limit, so an ad that turns up on the last tick is still used.
    if (rewardReady) return End(Step::ShowReady);
    if (fallbackOn && interstitialReady) return End(Step::Fallback);
    // At or past the limit, so no tick can step over the end.
    if (waitTicks_ >= waitLimit_) return End(Step::GiveUp);
    return Step::KeepWaiting;
}

RewardWait::Step RewardWait::End(Step step) {
    waitTicks_ = 0;
    waiting_ = false;
    return step;
}

}  // namespace kit
