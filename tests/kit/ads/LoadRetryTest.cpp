/*
 * Checks LoadRetry without any timer: the test plays the scheduler itself, calling OnRetryDue
 * where a real wait would end.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "kit/ads/LoadRetry.h"

namespace kit {
namespace {

TEST(LoadRetry, DelayFollowsItsTable) {
    struct Case {
        std::int32_t n;
        double seconds;
    };
    // The delay is 2^(n+1) seconds, held at 64 from n = 5 on; negative n counts as 0. The extreme
    // values show that no n overflows the doubling.
    const Case cases[] = {{0, 2},  {1, 4},  {2, 8},   {3, 16}, {4, 32}, {5, 64},
                          {6, 64}, {7, 64}, {100, 64}, {std::numeric_limits<std::int32_t>::max(), 64},
                          {-1, 2}, {std::numeric_limits<std::int32_t>::min(), 2}};
    for (const Case& c : cases) EXPECT_EQ(LoadRetryDelaySeconds(c.n), c.seconds) << "n = " << c.n;
}

TEST(LoadRetry, EachFailedRetryWaitsLongerUntilASuccessResetsIt) {
    LoadRetry retry;
    std::vector<double> delays;
    for (int i = 0; i < 8; ++i) {
        // A missing delay would appear in the list as -1.
        delays.push_back(retry.OnLoadFailed().value_or(-1));
        // Ends the pending retry; without it the next failure would return no delay.
        retry.OnRetryDue();
    }
    EXPECT_EQ(delays, (std::vector<double>{2, 4, 8, 16, 32, 64, 64, 64}));
    EXPECT_EQ(retry.retryAttempt(), 8);

    retry.OnLoaded();
    EXPECT_EQ(retry.retryAttempt(), 0);
    EXPECT_EQ(retry.OnLoadFailed(), 2.0);
}

TEST(LoadRetry, AFailureWhileARetryWaitsStartsNoSecondChain) {
    LoadRetry retry;
    EXPECT_EQ(retry.OnLoadFailed(), 2.0);
    // The front asked for more loads before the retry ran; they failed too.
    EXPECT_EQ(retry.OnLoadFailed(), std::nullopt);
    EXPECT_EQ(retry.OnLoadFailed(), std::nullopt);
    // Three failures in one wait count as a single attempt, so the next delay does not jump ahead.
    EXPECT_EQ(retry.retryAttempt(), 1);
    EXPECT_TRUE(retry.retryPending());

    // A success in the meantime resets the count; the waiting retry still runs once.
    retry.OnLoaded();
    EXPECT_TRUE(retry.retryPending());
    retry.OnRetryDue();
    EXPECT_EQ(retry.OnLoadFailed(), 2.0);
}

}  // namespace
}  // namespace kit
