/*
 * Steps the login-day and active-time counters and measures time spans from clock readings passed
 * in as arguments. Sums are widened to long long and clamped, so a counter stays at the int limit
 * instead of overflowing.
 */
#include "kit/analytics/RetentionCounters.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace kit {

namespace {
int ClampInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
}  // namespace

bool RetentionCounters::CountLogin(const std::string& storedLastLogin, const LocalDateTime& now) {
    LocalDateTime last;
    if (!LocalDateTime::Parse(storedLastLogin, last)) last = now;
    if (!NewLoginDay(last, now)) return false;
    // loginDays starts at -1, so the first day counted brings it to 0.
    loginDays = Next(loginDays);
    if (now.IsWeekend()) weekendLoginDays = Next(weekendLoginDays);
    return true;
}

bool RetentionCounters::NewLoginDay(const LocalDateTime& last, const LocalDateTime& now) {
    return last.FormatDay() != now.FormatDay();
}

int RetentionCounters::Next(int count) { return ClampInt(static_cast<long long>(count) + 1); }

void RetentionCounters::AddActive(int seconds, bool weekend) {
    activeSeconds = ClampInt(static_cast<long long>(activeSeconds) + seconds);
    if (weekend) weekendActiveSeconds = ClampInt(static_cast<long long>(weekendActiveSeconds) + seconds);
}

double RetentionCounters::Minutes(int seconds) {
    float minutes = static_cast<float>(seconds) / 60.0f;
    // nearbyint uses the default rounding mode, ties to even.
    return std::nearbyint(static_cast<double>(minutes) * 100.0) / 100.0;
}

int ActiveTimeMark::Take(double nowRealtime) {
    double span = nowRealtime - mark_;
    // Written as a negation so that a NaN span also returns 0.
    if (!(span > 0)) return 0;
    // With the mark at 10.0 and now at 12.7, this returns 2 and the mark moves to 12.0.
    int whole = span >= INT_MAX ? INT_MAX : static_cast<int>(span);
    // Only whole seconds move the mark: the fraction left counts next time.
    mark_ += whole;
    return whole;
}

int GameTimeClock::GameTime(std::int64_t now) const {
    long long t = static_cast<long long>(accumulated) + (now - openStart);
    return ClampInt(std::max(0LL, t));
}

void GameTimeClock::Suspend(std::int64_t now) {
    // With 100 accumulated and a start at 1000, suspending at 1030 stores 130. A clock that was
    // set back adds nothing, but the start still moves to it.
    if (now > openStart) accumulated = ClampInt(static_cast<long long>(accumulated) + (now - openStart));
    openStart = now;
}

}  // namespace kit
