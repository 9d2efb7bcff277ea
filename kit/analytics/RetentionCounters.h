#pragma once
#include <cstdint>
#include <string>

#include "kit/analytics/AnalyticsSources.h"

namespace kit {

/// The login-day, weekend and active-time counters, as pure steps over their
/// stored values (the manager reads and writes the preferences).
struct RetentionCounters {
    /// The stored last-login text before anything was stored; it does not
    /// parse, so the first run counts as already logged in today.
    static constexpr const char* kDefaultLastLogin = "never";

    int loginDays = -1;
    int weekendLoginDays = 0;
    int activeSeconds = 0;
    int weekendActiveSeconds = 0;

    /// One ThinkingData start: a login day when the stored last login (a
    /// text that does not parse counts as `now`) falls on another local day
    /// than `now`, and a weekend login day when that day is a weekend.
    /// Returns whether a day was added.
    bool CountLogin(const std::string& storedLastLogin, const LocalDateTime& now);
    /// Whether `now` falls on another local day than `last`.
    static bool NewLoginDay(const LocalDateTime& last, const LocalDateTime& now);
    /// `count` + 1, staying at the largest int.
    static int Next(int count);

    /// Adds `seconds` of active time, also to the weekend total on a weekend.
    void AddActive(int seconds, bool weekend);

    /// Minutes as the user properties carry them: total / 60 as a 32-bit
    /// float, rounded to 2 decimals, ties to even (90 s -> 1.5).
    static double Minutes(int seconds);
};

/// The active-time mark: every addition measures from the last one, so no
/// span of a run is counted twice when the app loses focus several times.
class ActiveTimeMark {
public:
    explicit ActiveTimeMark(double startRealtime = 0) : mark_(startRealtime) {}
    /// Whole seconds since the mark (never negative); moves the mark on by them.
    int Take(double nowRealtime);
    double mark() const { return mark_; }

private:
    double mark_;
};

/// Game time across runs, for attribution: accumulated seconds of earlier
/// opens plus the seconds since this open started.
struct GameTimeClock {
    int accumulated = 0;
    std::int64_t openStart = 0;

    /// accumulated + now - openStart (clamped to 32 bits, never negative).
    int GameTime(std::int64_t now) const;
    /// Focus loss or quit: adds the time since the open started to the
    /// accumulated time and moves the open's start to now, so a second loss
    /// without a resume adds nothing twice.
    void Suspend(std::int64_t now);
    /// Resume: this open starts now.
    void Resume(std::int64_t now) { openStart = now; }
};

}  // namespace kit
