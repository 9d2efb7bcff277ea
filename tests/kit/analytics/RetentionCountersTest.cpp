#include "kit/analytics/RetentionCounters.h"

#include <gtest/gtest.h>

namespace kit {

namespace {
LocalDateTime At(int y, int m, int d, int h = 12) {
    return LocalDateTime::FromUnix(DaysFromCivil(y, m, d) * 86400 + h * 3600, 0);
}
}  // namespace

TEST(RetentionCounters, FridaySaturdaySundayCountThreeDaysTwoWeekend) {
    RetentionCounters c{4, 1};
    std::string last = At(2026, 12, 31).Format();  // Thursday
    for (int day : {1, 2, 3}) {  // 2027-01-01 is a Friday
        EXPECT_TRUE(c.CountLogin(last, At(2027, 1, day)));
        last = At(2027, 1, day).Format();
    }
    EXPECT_EQ(c.loginDays, 7);
    EXPECT_EQ(c.weekendLoginDays, 3);
}

TEST(RetentionCounters, SameDayOrUnreadableLastLoginAddsNothing) {
    RetentionCounters c;
    EXPECT_FALSE(c.CountLogin(RetentionCounters::kDefaultLastLogin, At(2027, 1, 2)));  // first run ever
    EXPECT_FALSE(c.CountLogin("garbage", At(2027, 1, 2)));
    EXPECT_FALSE(c.CountLogin(At(2027, 1, 2, 1).Format(), At(2027, 1, 2, 23)));
    EXPECT_EQ(c.loginDays, -1);
    EXPECT_EQ(c.weekendLoginDays, 0);
}

TEST(RetentionCounters, MinutesRoundToTwoDecimalsTiesToEven) {
    EXPECT_DOUBLE_EQ(RetentionCounters::Minutes(90), 1.5);
    EXPECT_DOUBLE_EQ(RetentionCounters::Minutes(0), 0);
    EXPECT_DOUBLE_EQ(RetentionCounters::Minutes(100), 1.67);
    EXPECT_DOUBLE_EQ(RetentionCounters::Minutes(3), 0.05);
}

TEST(RetentionCounters, ActiveTimeOnSaturdayAndWeekday) {
    RetentionCounters c;
    c.AddActive(90, true);
    EXPECT_EQ(c.activeSeconds, 90);
    EXPECT_EQ(c.weekendActiveSeconds, 90);
    c.AddActive(30, false);
    EXPECT_EQ(c.activeSeconds, 120);
    EXPECT_EQ(c.weekendActiveSeconds, 90);
    c.activeSeconds = 2147483600;
    c.AddActive(1000, false);
    EXPECT_EQ(c.activeSeconds, 2147483647);
}

TEST(ActiveTimeMark, EachLossCountsOnlyItsOwnSpan) {
    ActiveTimeMark mark(5.0);
    EXPECT_EQ(mark.Take(95.4), 90);  // 90 s after start-up
    EXPECT_EQ(mark.Take(100.0), 5);  // 95 to 100: the 0.4 s left over is not lost
    EXPECT_EQ(mark.Take(100.5), 0);
    EXPECT_EQ(mark.Take(50), 0);  // a clock going back adds nothing
}

TEST(GameTimeClock, FocusLossAddsNeverOverwrites) {
    GameTimeClock clock{100, 1000};  // 100 s from earlier runs, this open at 1000
    EXPECT_EQ(clock.GameTime(1030), 130);
    clock.Suspend(1030);
    EXPECT_EQ(clock.accumulated, 130);
    clock.Suspend(1040);  // a second loss without a resume: the 10 s are added once
    EXPECT_EQ(clock.accumulated, 140);
    clock.Resume(2000);
    EXPECT_EQ(clock.GameTime(2005), 145);
}

}  // namespace kit
