/*
 * Supplies the current time in seconds, formats timestamps as UTC text and measures distances in
 * calendar days. Formatting and day counting share one floor-based day number, so they agree on
 * where a day begins, also before 1970. The only shared state is the replaceable clock, guarded by
 * a mutex.
 */
#include "kit/core/ZBTimeTools.h"

#include <chrono>
#include <mutex>

namespace kit {
namespace {

std::mutex clockMutex;
ZBTimeTools::Clock clockSource;

// Days since 1970-01-01 of a timestamp's UTC date (floor, also before 1970).
std::int64_t DayNumber(std::int64_t t) { return t >= 0 ? t / 86400 : -((-t + 86399) / 86400); }

struct Civil {
    std::int64_t year;
    unsigned month, day, hour, minute, second;
};

Civil ToCivil(std::int64_t t) {
    const std::int64_t days = DayNumber(t);
    // Floored days keep this within 0 to 86399: t = -1 gives day -1 and second 86399, so 23:59:59.
    const std::int64_t secs = t - days * 86400;
    const auto ymd = std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{days}}};
    return {static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
            static_cast<unsigned>(secs / 3600), static_cast<unsigned>(secs / 60 % 60), static_cast<unsigned>(secs % 60)};
}

// The sign is put on after padding and does not count towards the width: -5 at width 2 gives
// "-05".
std::string Pad(std::int64_t v, std::size_t width) {
    std::string s = std::to_string(v < 0 ? -v : v);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return v < 0 ? "-" + s : s;
}

}  // namespace

std::int64_t ZBTimeTools::GetCurrentTimestamp() {
    Clock c;
    {
        std::lock_guard lock(clockMutex);
        // The clock is copied so that it runs outside the lock; one that calls SetClock would
        // otherwise deadlock.
        c = clockSource;
    }
    if (c) return c();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void ZBTimeTools::SetClock(Clock clock) {
    std::lock_guard lock(clockMutex);
    clockSource = std::move(clock);
}

std::string ZBTimeTools::FormatDateTime(std::int64_t timestamp, std::string_view format) {
    const Civil c = ToCivil(timestamp);
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        const char ch = format[i];
        if (ch == '\'' || ch == '"') {
            // Quoted text is copied without its quotes; an unclosed quote takes the rest of the
            // format.
            const std::size_t end = format.find(ch, i + 1);
            out += format.substr(i + 1, (end == std::string_view::npos ? format.size() : end) - i - 1);
            i = end == std::string_view::npos ? format.size() : end + 1;
            continue;
        }
        if (ch == '\\') {
            // A backslash at the very end adds nothing.
            if (i + 1 < format.size()) out += format[i + 1];
            i += 2;
            continue;
        }
        std::size_t n = 1;
        while (i + n < format.size() && format[i + n] == ch) ++n;
        // Hours 0 and 12 both show as 12, and 13 as 1.
        const unsigned hour12 = c.hour % 12 == 0 ? 12 : c.hour % 12;
        switch (ch) {
            // For 2024, "yy" gives 24, "yyy" gives 2024 and "yyyyy" gives 02024.
            case 'y': out += n <= 2 ? Pad(c.year % 100, n) : Pad(c.year, n); break;
            // The width stops at two, so "MMM" still gives a number such as 03, not a month name.
            case 'M': out += Pad(c.month, std::min<std::size_t>(n, 2)); break;
            case 'd': out += Pad(c.day, std::min<std::size_t>(n, 2)); break;
            case 'H': out += Pad(c.hour, std::min<std::size_t>(n, 2)); break;
            case 'h': out += Pad(hour12, std::min<std::size_t>(n, 2)); break;
            case 'm': out += Pad(c.minute, std::min<std::size_t>(n, 2)); break;
            case 's': out += Pad(c.second, std::min<std::size_t>(n, 2)); break;
            case 'f': out += std::string(n, '0'); break;  // whole seconds only
            case 't': out += std::string(c.hour < 12 ? "AM" : "PM").substr(0, n == 1 ? 1 : 2); break;
            default: out += std::string(n, ch); break;
        }
        i += n;
    }
    return out;
}

// Counts UTC midnights crossed, not full 24-hour spans: 86399 to 86400 is 1 day. An earlier second
// timestamp gives a negative count.
int ZBTimeTools::GetDaysBetweenTimestamps(std::int64_t timestamp1, std::int64_t timestamp2) {
    return static_cast<int>(DayNumber(timestamp2) - DayNumber(timestamp1));
}

// Built from whole days, so 10 and 20, both on day 0, give 0.
int ZBTimeTools::GetSecondBetweenTimestamps(std::int64_t timestamp1, std::int64_t timestamp2) {
    return static_cast<int>(static_cast<std::int64_t>(GetDaysBetweenTimestamps(timestamp1, timestamp2)) * 86400);
}

}  // namespace kit
