#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "kit/analytics/AnalyticsParams.h"

namespace kit {

/// The attributes merged into every routed event, and the retention values
/// they carry: all derived from the days between the UTC dates of the first
/// open and now.
class CommonAttributes {
public:
    /// The day flags, in their order in the attributes.
    static constexpr std::array<int, 7> kFlagDays{2, 3, 7, 15, 30, 45, 60};

    /// Whole days between the UTC calendar dates of `firstOpenUnix` and
    /// `nowUnix`: 0 on the first day; from 1970-01-01 when the first open is 0.
    static int IntervalDays(std::int64_t firstOpenUnix, std::int64_t nowUnix);
    /// Day flag `day`: affirmative from interval day `day` - 1 on.
    ///   interval 0: all "no"; 1: d2; 2: d2, d3; 6: d2, d3, d7; 59: all.
    static const char* DayValue(int day, int intervalDays);
    /// New-user flag: affirmative on interval day 0 only.
    static const char* NewUserValue(int intervalDays);
    /// The ten attributes, in order: new-user flag, the seven day flags, the
    /// A/B group remote value, the kit's fixed pair.
    static ParamMap Build(int intervalDays, const std::string& abGroupValue);
};

}  // namespace kit
