#include "kit/ads/LoadRetry.h"

#include <algorithm>
#include <cmath>

namespace kit {

double LoadRetryDelaySeconds(std::int32_t n) {
    const std::int32_t exponent = std::min<std::int64_t>(6, std::max<std::int64_t>(0, n) + 1);
    return std::ldexp(1.0, exponent);
}

std::optional<double> LoadRetry::OnLoadFailed() {
    if (pending_) return std::nullopt;
    const double delay = LoadRetryDelaySeconds(retryAttempt_);
    if (retryAttempt_ < 1000) ++retryAttempt_;  // the delay is capped long before; the count never wraps
    pending_ = true;
    return delay;
}

}  // namespace kit
