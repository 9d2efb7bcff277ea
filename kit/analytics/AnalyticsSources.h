#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace kit {

/// Where the analytics side gets the outside world: the clock, draws, the
/// device's language and region and its time zone. Tests set a Saturday, a
/// Chinese device or a draw of 29; Default() is the real machine.
struct AnalyticsSources {
    /// Unix time, seconds.
    std::function<std::int64_t()> unixNow;
    /// Seconds since the application started (the engine's real time).
    std::function<double()> realtime;
    /// The local time zone's offset from UTC at a Unix time, seconds.
    std::function<int(std::int64_t)> utcOffset;
    /// A uniform whole number 0..99.
    std::function<int()> randomInt;
    /// The device language, as an ISO code ("zh", "en", ...).
    std::function<std::string()> language;
    /// The device region, as an ISO country code ("DE", "CN", ...).
    std::function<std::string()> region;

    static AnalyticsSources Default();
};

/// A local calendar date and time, from a Unix time and an offset.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    /// 0 Sunday .. 6 Saturday.
    int weekday = 4;

    static LocalDateTime FromUnix(std::int64_t unixSeconds, int utcOffsetSeconds);
    bool IsWeekend() const { return weekday == 0 || weekday == 6; }
    /// "yyyy-MM-dd HH:mm:ss".
    std::string Format() const;
    /// "yyyy-MM-dd".
    std::string FormatDay() const;
    /// Exactly "yyyy-MM-dd HH:mm:ss" with a real date; nothing else.
    static bool Parse(const std::string& text, LocalDateTime& out);
};

/// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int year, int month, int day);

}  // namespace kit
