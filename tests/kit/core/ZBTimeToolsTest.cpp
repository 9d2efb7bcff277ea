/*
 * Pins the time helpers to UTC with fixed timestamps, so the results depend on neither the host's
 * time zone nor today's date. Only the last check of the clock test reads the real time.
 */
#include "kit/core/ZBTimeTools.h"

#include <gtest/gtest.h>

#include "kit/KitFixture.h"

namespace kit {
namespace {

using ZBTimeToolsTest = kittest::KitTest;

TEST_F(ZBTimeToolsTest, DayDifferencesFollowUtcCalendarDates) {
    const std::int64_t lateEvening = 1704067199;  // 2023-12-31 23:59:59 UTC
    struct Case { std::int64_t a, b; int days; };
    // Days count the midnights crossed, not spans of 24 hours: one second over midnight gives 1,
    // while 86398 seconds inside 2024-01-01 give 0.
    const Case cases[] = {
        {lateEvening, lateEvening + 1, 1},
        {lateEvening - 1, lateEvening, 0},
        {lateEvening + 1, lateEvening + 86399, 0},
        {lateEvening + 86400, lateEvening, -1},
        {-1, 0, 1},  // 1969-12-31 23:59:59 to 1970-01-01
        {0, 86400 * 366, 366},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZBTimeTools::GetDaysBetweenTimestamps(c.a, c.b), c.days) << c.a << " " << c.b;
        // The seconds are whole days too: one second over midnight yields 86400, not 1.
        EXPECT_EQ(ZBTimeTools::GetSecondBetweenTimestamps(c.a, c.b), c.days * 86400) << c.a << " " << c.b;
    }
}

TEST_F(ZBTimeToolsTest, FormatsInUtc) {
    const std::int64_t t = 1709302245;  // 2024-03-01 14:10:45 UTC
    EXPECT_EQ(ZBTimeTools::FormatDateTime(t, "yyyy-MM-dd HH:mm:ss"), "2024-03-01 14:10:45");
    EXPECT_EQ(ZBTimeTools::FormatDateTime(t, "yyyyMMdd"), "20240301");
    EXPECT_EQ(ZBTimeTools::FormatDateTime(t, "d/M/yy h:m tt"), "1/3/24 2:10 PM");
    EXPECT_EQ(ZBTimeTools::FormatDateTime(t, "'day' dd \\a\\t HH"), "day 01 at 14");
    EXPECT_EQ(ZBTimeTools::FormatDateTime(0, "yyyy-MM-dd HH:mm:ss.fff"), "1970-01-01 00:00:00.000");
    EXPECT_EQ(ZBTimeTools::FormatDateTime(-1, "yyyy-MM-dd HH:mm:ss"), "1969-12-31 23:59:59");
}

TEST_F(ZBTimeToolsTest, TheClockCanBeSetAndRestored) {
    ZBTimeTools::SetClock([] { return std::int64_t{42}; });
    EXPECT_EQ(ZBTimeTools::GetCurrentTimestamp(), 42);
    ZBTimeTools::SetClock(nullptr);
    // 1700000000 falls in November 2023, so a present-day clock passes and a leftover 42 fails.
    EXPECT_GT(ZBTimeTools::GetCurrentTimestamp(), 1700000000);
}

}  // namespace
}  // namespace kit
