#pragma once
#include <cstdint>
#include <optional>

namespace kit {

/// Seconds before a unit loads again after a failed load, `n` counting the
/// failures since its last success from 0 (a negative `n` counts as 0):
/// 2 ^ min(6, n + 1).
///   n:  0  1  2   3   4   5   6   7 ...
///   s:  2, 4, 8, 16, 32, 64, 64, 64
double LoadRetryDelaySeconds(std::int32_t n);

/// The failure count of one ad unit and its one pending retry. A load that
/// fails while a retry is already waiting (the front asked for a load in the
/// meantime) neither counts nor starts a second chain of retries.
class LoadRetry {
public:
    /// A load failed: the delay to schedule the retry after, or nullopt while
    /// one is pending.
    std::optional<double> OnLoadFailed();
    /// The scheduled retry is running: the next failure may schedule again.
    void OnRetryDue() { pending_ = false; }
    /// A load succeeded: the next failure waits 2 s again.
    void OnLoaded() { retryAttempt_ = 0; }

    /// Failures since the last success.
    std::int32_t retryAttempt() const { return retryAttempt_; }
    bool retryPending() const { return pending_; }

private:
    std::int32_t retryAttempt_ = 0;
    bool pending_ = false;
};

}  // namespace kit
