#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kit {

/// Timestamps (seconds since 1970-01-01 00:00 UTC) and their differences by
/// UTC calendar day. Thread-safe.
class ZBTimeTools {
public:
    ZBTimeTools() = delete;

    static std::int64_t GetCurrentTimestamp();
    /// `timestamp` in UTC written with a date pattern: yyyy yy MM M dd d HH H hh h
    /// mm m ss s fff tt, text in '...' or after '\' as it stands, anything else copied.
    static std::string FormatDateTime(std::int64_t timestamp, std::string_view format);
    /// UTC calendar date of timestamp2 minus that of timestamp1, in days.
    static int GetDaysBetweenTimestamps(std::int64_t timestamp1, std::int64_t timestamp2);
    /// The same day difference in seconds (days x 86400).
    static int GetSecondBetweenTimestamps(std::int64_t timestamp1, std::int64_t timestamp2);

    /// The clock GetCurrentTimestamp reads: the system clock unless set (tests,
    /// the kit lab); a null clock restores the system clock.
    using Clock = std::function<std::int64_t()>;
    static void SetClock(Clock clock);
};

}  // namespace kit
