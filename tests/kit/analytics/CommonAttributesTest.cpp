/*
 * Checks the attributes built from a user's install age and test group. IntervalDays turns two
 * Unix times into a day count, and Build turns such a count into the new-user flag, the retention
 * flags and the fixed entries around them.
 */
#include "kit/analytics/CommonAttributes.h"

#include <gtest/gtest.h>

#include "kit/analytics/AnalyticsSources.h"

namespace kit {

TEST(CommonAttributes, IntervalDaysCountUtcDates) {
    const std::int64_t day = 86400, first = DaysFromCivil(2026, 12, 1) * day + 23 * 3600;  // 23:00 UTC
    EXPECT_EQ(CommonAttributes::IntervalDays(first, first), 0);
    // One hour later, yet a full day in the count, because dates are compared rather than elapsed
    // time divided by 86400.
    EXPECT_EQ(CommonAttributes::IntervalDays(first, first + 3600), 1);  // past midnight UTC
    EXPECT_EQ(CommonAttributes::IntervalDays(first, first + 6 * day), 6);
    EXPECT_EQ(CommonAttributes::IntervalDays(0, 3 * day + 5), 3);  // no first open: since 1970
    // A clock set back before the first open gives a negative count; it isn't clamped to 0.
    EXPECT_EQ(CommonAttributes::IntervalDays(first, first - day), -1);
}

TEST(CommonAttributes, DayFlagsOnATableOfInstallAges) {
    // interval day -> flags d2 d3 d7 d15 d30 d45 d60, new user
    struct Row { int interval; const char* flags; bool newUser; };
    // The install day is day 1, so flag dN turns on at interval N-1 and stays on: d60 is off at
    // 58, on at 59 and still on at 400.
    const Row rows[] = {
        {0, "-------", true}, {1, "+------", false}, {2, "++-----", false}, {6, "+++----", false},
        {14, "++++---", false}, {29, "+++++--", false}, {44, "++++++-", false}, {58, "++++++-", false},
        {59, "+++++++", false}, {400, "+++++++", false},
    };
    for (const Row& r : rows) {
        ParamMap m = CommonAttributes::Build(r.interval, "B");
        std::string flags;
        for (int d : CommonAttributes::kFlagDays) flags += m["retained_d" + std::to_string(d)] == "yes" ? '+' : '-';
        EXPECT_EQ(flags, r.flags) << "interval " << r.interval;
        EXPECT_EQ(m["is_new_user"], r.newUser ? "yes" : "no") << "interval " << r.interval;
    }
}

TEST(CommonAttributes, TenEntriesInOrder) {
    ParamMap m = CommonAttributes::Build(0, "groupA");
    // An ASSERT, so that a shorter map ends the test before keys[9] is read.
    ASSERT_EQ(m.size(), 10u);
    std::vector<std::string> keys;
    for (const auto& [k, v] : m.items()) keys.push_back(k);
    EXPECT_EQ(keys.front(), "is_new_user");
    EXPECT_EQ(keys[1], "retained_d2");
    EXPECT_EQ(keys[7], "retained_d60");
    EXPECT_EQ(keys[8], "ab_group");
    EXPECT_EQ(m["ab_group"], "groupA");
    EXPECT_EQ(keys[9], "kit");
}

}  // namespace kit
