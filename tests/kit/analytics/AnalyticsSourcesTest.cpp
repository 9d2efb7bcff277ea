/*
 * Checks the calendar arithmetic behind LocalDateTime, from Unix seconds plus an offset to date,
 * time and weekday, and its strict text parser.
 */
#include "kit/analytics/AnalyticsSources.h"

#include <gtest/gtest.h>

namespace kit {

TEST(LocalDateTime, FromUnixWithOffsets) {
    // 2026-12-26 23:30:00 UTC is a Saturday.
    const std::int64_t t = DaysFromCivil(2026, 12, 26) * 86400 + 23 * 3600 + 30 * 60;
    LocalDateTime utc = LocalDateTime::FromUnix(t, 0);
    EXPECT_EQ(utc.Format(), "2026-12-26 23:30:00");
    EXPECT_EQ(utc.weekday, 6);
    EXPECT_TRUE(utc.IsWeekend());
    // 23:30 plus eight hours is 07:30 the next day, so date and weekday (0 is Sunday) both roll
    // over.
    LocalDateTime shanghai = LocalDateTime::FromUnix(t, 8 * 3600);
    EXPECT_EQ(shanghai.FormatDay(), "2026-12-27");
    EXPECT_EQ(shanghai.weekday, 0);
    LocalDateTime newYork = LocalDateTime::FromUnix(t, -5 * 3600);
    EXPECT_EQ(newYork.Format(), "2026-12-26 18:30:00");
    // Needs rounding down: second -1 is day -1 at 86399 s, where division truncating towards zero
    // would pick day 0.
    EXPECT_EQ(LocalDateTime::FromUnix(-1, 0).Format(), "1969-12-31 23:59:59");
    EXPECT_EQ(LocalDateTime::FromUnix(-1, 0).weekday, 3);
}

TEST(LocalDateTime, ParseIsExact) {
    LocalDateTime v;
    ASSERT_TRUE(LocalDateTime::Parse("2024-02-29 08:05:09", v));
    EXPECT_EQ(v.Format(), "2024-02-29 08:05:09");
    EXPECT_EQ(v.weekday, 4);
    // Covers a leap day in a common year, month 13, hour 24, a wrong separator, a trailing space
    // and full-width digits.
    for (const char* bad : {"", "never", "2023-02-29 08:05:09", "2024-13-01 00:00:00", "2024-01-01 24:00:00",
                            "2024-01-01T00:00:00", "2024-01-01 00:00:00 ", "２０２４-01-01 00:00:00"})
        EXPECT_FALSE(LocalDateTime::Parse(bad, v)) << bad;
}

}  // namespace kit
