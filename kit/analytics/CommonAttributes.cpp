/*
 * Turns the first-open and current times into a day interval, and such an interval into a
 * parameter object of yes/no texts. Build gets its flags from NewUserValue and DayValue, and no
 * state is kept between calls.
 */
#include "kit/analytics/CommonAttributes.h"

#include <climits>

#include "kit/analytics/AnalyticsTexts.h"

namespace kit {

namespace {
// Rounds down for times before 1970 as well: -1 gives (-1 - 86399) / 86400 = -1, where plain
// division would give day 0.
std::int64_t UtcDay(std::int64_t t) { return t >= 0 ? t / 86400 : (t - 86399) / 86400; }
}  // namespace

int CommonAttributes::IntervalDays(std::int64_t firstOpenUnix, std::int64_t nowUnix) {
    std::int64_t d = UtcDay(nowUnix) - UtcDay(firstOpenUnix);
    if (d > INT_MAX) return INT_MAX;
    if (d < INT_MIN) return INT_MIN;
    return static_cast<int>(d);
}

const char* CommonAttributes::DayValue(int day, int intervalDays) {
    return static_cast<long long>(intervalDays) < static_cast<long long>(day) - 1 ? texts::kNo : texts::kYes;
}

const char* CommonAttributes::NewUserValue(int intervalDays) { return intervalDays == 0 ? texts::kYes : texts::kNo; }

ParamMap CommonAttributes::Build(int intervalDays, const std::string& abGroupValue) {
    ParamMap m = ParamMap::object();
    m[texts::kNewUserKey] = NewUserValue(intervalDays);
    for (int d : kFlagDays) m[texts::kDayFlagKeyPrefix + std::to_string(d)] = DayValue(d, intervalDays);
    m[texts::kAbGroupRemoteKey] = abGroupValue;
    m[texts::kKitNameKey] = texts::kKitNameValue;
    return m;
}

}  // namespace kit
