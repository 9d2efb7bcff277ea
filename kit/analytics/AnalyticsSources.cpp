/*
 * Supplies the real machine's clock, draws and locale as replaceable functions, and converts
 * between Unix seconds, calendar fields and text without the C library's calendar calls. FromUnix
 * expects the offset that utcOffset gives for the same moment, and from there on works in local
 * time. DaysFromCivil runs the opposite way, and Parse uses it to find the weekday of a date read
 * from text.
 */
#include "kit/analytics/AnalyticsSources.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

namespace kit {

namespace {
// The first variable that is set and not empty decides, even when it names no region; later ones
// are then not asked. "de_DE.UTF-8" gives "de", or "DE" for the region.
std::string LocalePart(bool region) {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* n : names) {
        const char* v = std::getenv(n);
        if (!v || !*v) continue;
        std::string s = v;  // ll_CC.encoding
        auto dot = s.find('.');
        if (dot != std::string::npos) s.resize(dot);
        auto us = s.find('_');
        if (region) return us == std::string::npos ? std::string() : s.substr(us + 1);
        return s.substr(0, us);
    }
    return {};
}
}  // namespace

AnalyticsSources AnalyticsSources::Default() {
    AnalyticsSources s;
    s.unixNow = [] {
        return static_cast<std::int64_t>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    };
    // Set once, on the first call of Default(), and shared by the sources of later calls. The
    // steady clock keeps realtime from jumping when the wall clock is changed.
    static const auto start = std::chrono::steady_clock::now();
    s.realtime = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    s.utcOffset = [](std::int64_t t) {
        std::time_t tt = static_cast<std::time_t>(t);
        std::tm local{};
        localtime_r(&tt, &local);
        return static_cast<int>(local.tm_gmtoff);
    };
    s.randomInt = [] {
        // One generator per thread, so draws on different threads need no lock.
        thread_local std::mt19937 rng{std::random_device{}()};
        return std::uniform_int_distribution<int>(0, 99)(rng);
    };
    s.language = [] { return LocalePart(false); };
    s.region = [] { return LocalePart(true); };
    return s;
}

std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, which puts the leap day last: January and February belong to
    // the year before. For 1970-01-01 y is 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 *
    // 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

LocalDateTime LocalDateTime::FromUnix(std::int64_t unixSeconds, int utcOffsetSeconds) {
    std::int64_t t = unixSeconds + utcOffsetSeconds;
    // Rounds down, not towards zero, so that secs stays in 0..86399: t = -1 gives day -1 and
    // second 86399, which is 1969-12-31 23:59:59.
    std::int64_t days = t >= 0 ? t / 86400 : (t - 86399) / 86400;
    std::int64_t secs = t - days * 86400;
    LocalDateTime out;
    out.hour = static_cast<int>(secs / 3600);
    out.minute = static_cast<int>(secs % 3600 / 60);
    out.second = static_cast<int>(secs % 60);
    // Day 0 was a Thursday, hence the 4; adding 7 keeps days before 1970 in 0..6.
    out.weekday = static_cast<int>(((days + 4) % 7 + 7) % 7);
    // civil_from_days
    std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing, which keeps yoe in 0..399. On the era's last day,
    // doe 146096, the sum is 145999 and yoe 399; without the last term it would be 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    out.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Needs out.month already set: January and February go back to the next calendar year.
    out.year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (out.month <= 2));
    return out;
}

std::string LocalDateTime::Format() const {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::string LocalDateTime::FormatDay() const {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

bool LocalDateTime::Parse(const std::string& text, LocalDateTime& out) {
    // Exact pattern: 19 characters, digits where the pattern has them.
    static const char pattern[] = "dddd-dd-dd dd:dd:dd";
    if (text.size() != 19) return false;
    for (std::size_t i = 0; i < 19; ++i) {
        if (pattern[i] == 'd' ? (text[i] < '0' || text[i] > '9') : text[i] != pattern[i]) return false;
    }
    // The pattern check has left only digits in these places, so stoi cannot throw.
    auto num = [&](std::size_t at, std::size_t n) { return std::stoi(text.substr(at, n)); };
    LocalDateTime v;
    v.year = num(0, 4), v.month = num(5, 2), v.day = num(8, 2);
    v.hour = num(11, 2), v.minute = num(14, 2), v.second = num(17, 2);
    static const int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (v.year < 1 || v.month < 1 || v.month > 12 || v.day < 1 || v.day > monthDays[v.month - 1]) return false;
    bool leap = (v.year % 4 == 0 && v.year % 100 != 0) || v.year % 400 == 0;
    // The table allows 29 days in February; this refuses 1900-02-29 and lets 2000-02-29 through.
    if (v.month == 2 && v.day == 29 && !leap) return false;
    if (v.hour > 23 || v.minute > 59 || v.second > 59) return false;
    std::int64_t days = DaysFromCivil(v.year, v.month, v.day);
    v.weekday = static_cast<int>(((days + 4) % 7 + 7) % 7);
    // Written only after every check, so a refused text leaves out as it was.
    out = v;
    return true;
}

}  // namespace kit
