#pragma once
#include <cstdint>

namespace kit {

/// The rewarded front's wait for an ad: one tick at once and then one a
/// second, giving up on tick w + 1 for a wait of w seconds (at once for 0).
/// Main thread only.
///
///   remote w | ticks that wait | gives up on tick | loading view
///   0        | none            | 1                | none
///   3        | 1, 2, 3         | 4                | 3 s
///   < 0      | as kMaxWaitSeconds                 | kMaxWaitSeconds
///   > kMax   | as kMaxWaitSeconds                 | kMaxWaitSeconds
class RewardWait {
public:
    /// A negative remote wait would never end; it and anything longer wait this long.
    static constexpr std::int32_t kMaxWaitSeconds = 60;

    /// What one tick asks the front to do.
    enum class Step {
        Idle,         // no wait runs (a late tick): nothing
        ShowReady,    // a rewarded ad is ready: show it; the wait is over
        Fallback,     // an interstitial stands in for it; the wait is over
        KeepWaiting,  // load again and wait for the next tick
        GiveUp,       // no ad: the failure callback; the wait is over
    };

    /// The seconds a remote wait lasts: negative or above kMaxWaitSeconds gives
    /// kMaxWaitSeconds.
    static std::int32_t BoundedWaitSeconds(std::int32_t remoteWaitSeconds);

    /// Starts a wait (replacing any running one): ticks from 0, limit = the
    /// bounded seconds + 1. Returns the bounded seconds (0: no loading view).
    std::int32_t Start(std::int32_t remoteWaitSeconds);
    /// Counts one tick. `interstitialReady` matters only with the fallback on.
    Step Tick(bool rewardReady, bool fallbackOn, bool interstitialReady);

    bool waiting() const { return waiting_; }
    /// Ticks of the current wait; 0 when none runs.
    std::int32_t waitTicks() const { return waitTicks_; }
    /// The bounded seconds + 1 of the last wait started.
    std::int32_t waitLimit() const { return waitLimit_; }

private:
    Step End(Step step);

    std::int32_t waitTicks_ = 0;
    std::int32_t waitLimit_ = 0;
    bool waiting_ = false;
};

}  // namespace kit
