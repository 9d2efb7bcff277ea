// ZBAnalyticsManager: user properties, common attributes, retention counters, device id.
#include "kit/analytics/AnalyticsTexts.h"
#include "kit/analytics/CommonAttributes.h"
#include "kit/analytics/ZBAnalyticsManager.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBTools.h"
#include "platform/crypto/Crypto.h"
#include "platform/services/Services.h"

namespace kit {

namespace {
// Reads the clock once and asks for the offset at that same instant. Both come from Sources(), as
// do the other time readings here, so the dates and day counts follow one clock.
LocalDateTime LocalNow() {
    auto& s = ZBAnalyticsManager::Sources();
    const std::int64_t now = s.unixNow();
    return LocalDateTime::FromUnix(now, s.utcOffset(now));
}
}  // namespace

void ZBAnalyticsManager::SetUserProperties(const ParamMap& properties, bool setOnce) {
    if (!TDConfigured("SetUserProperties")) return;
    // With setOnce the service keeps the first value it got for a property; otherwise the new
    // value replaces the old one.
    if (setOnce) UserSetOnce(properties);
    else platform::Services::ThinkingData().UserSet(properties);
}

void ZBAnalyticsManager::UserSetOnce(const ParamMap& properties) {
    platform::Services::ThinkingData().UserSetOnce(properties);
}

void ZBAnalyticsManager::SetSuperProperties(const ParamMap& properties) {
    if (!TDConfigured("SetSuperProperties")) return;
    platform::Services::ThinkingData().SetSuperProperties(properties);
}

void ZBAnalyticsManager::SetUserId(const std::string& userId) {
    if (!TDConfigured("SetUserId")) return;
    platform::Services::ThinkingData().Login(userId);
}

void ZBAnalyticsManager::SetInnerUserRegisterTimeProperties() {
    if (!TDConfigured("SetInnerUserRegisterTimeProperties")) return;
    // Sent as set-once, so calling this on a later start doesn't move the registration time. It
    // goes out in two forms, local date text and Unix time.
    UserSetOnce({{texts::kRegisterDateTimeKey, LocalNow().Format()}, {texts::kRegisterTimeKey, Sources().unixNow()}});
}

void ZBAnalyticsManager::SetInnerPublicProperties() {
    if (!TDConfigured("SetInnerPublicProperties")) return;
    // Computed once for both properties below, so the new-user value and the day count can't
    // disagree if midnight passes in between.
    const int days = GetIntervalDays();
    SetSuperProperties({{texts::kNewUserKey, CommonAttributes::NewUserValue(days)},
                        {texts::kIntervalDaysKey, days},
                        {texts::kPlatformKey, texts::kPlatformValue},
                        {texts::kKitVersionKey, ZBInnerStaticSting::KitVersion}});
}

void ZBAnalyticsManager::SetNewDeviceEvent() {
    // The rule that this counts only once is left to the service's first-event tracking, so no
    // mark is stored here.
    platform::Services::ThinkingData().TrackFirst(texts::kNewDeviceEvent, {{texts::kNewDeviceProperty, 1}});
}

void ZBAnalyticsManager::SetUserLoginProperties() {
    const LocalDateTime now = LocalNow();
    // One reading of the clock for both sides, so a run at midnight never
    // counts a day between "now" and an unreadable last login.
    if (RetentionCounters::NewLoginDay(LastLoginTimeOr(now), now)) {
        AddLoginDay();
        // Nested on purpose: a weekend day is added only together with a login day, so a further
        // login on the same Saturday doesn't count again.
        if (IsWeekend(now)) AddWeekendLoginDay();
    }
    // Must come after the comparison above. Saved earlier, the login would be compared with itself
    // and no new day would ever be found.
    SaveLastLoginTime(now);
    SetUserProperties({{texts::kIntervalDaysKey, GetIntervalDays()},
                       {texts::kWeekendLoginDaysProperty, WeekendLoginDay()},
                       {texts::kLastLoginProperty, now.Format()}},
                      false);
}

// Builds the attributes on the first call and returns the kept map afterwards, so a later change
// of day or group doesn't show while the map is filled. The reference points into the manager;
// copy it if it must outlive a rebuild.
const ParamMap& ZBAnalyticsManager::GetCommonAttribute() {
    if (commonAttributes.empty())
        commonAttributes = CommonAttributes::Build(GetIntervalDays(), GetRemoteConfigStr(texts::kAbGroupRemoteKey, ""));
    return commonAttributes;
}

std::string ZBAnalyticsManager::GetAttributeDayValue(int day) { return CommonAttributes::DayValue(day, GetIntervalDays()); }

int ZBAnalyticsManager::GetIntervalDays() {
    return CommonAttributes::IntervalDays(ZBTools::GetPrefsInt(ZBTools::FirstOpenTimeKey, 0), Sources().unixNow());
}

// A missing entry and an unreadable one differ: the first is read as kDefaultLastLogin, the second
// fails to parse and gives the caller's own time.
LocalDateTime ZBAnalyticsManager::LastLoginTimeOr(const LocalDateTime& now) {
    LocalDateTime last;
    return LocalDateTime::Parse(ZBTools::GetPrefsString(texts::kLastLoginKey, RetentionCounters::kDefaultLastLogin), last)
               ? last
               : now;
}

LocalDateTime ZBAnalyticsManager::LastLoginTime() { return LastLoginTimeOr(LocalNow()); }
void ZBAnalyticsManager::SaveLastLoginTime(const LocalDateTime& time) {
    ZBTools::SavePrefsString(texts::kLastLoginKey, time.Format());
}

// A missing count reads as -1 here but as 0 for weekend days, so the first increments of the two
// counters start from different values.
int ZBAnalyticsManager::LoginDay() { return ZBTools::GetPrefsInt(texts::kLoginDaysKey, -1); }
void ZBAnalyticsManager::AddLoginDay(int) { ZBTools::SavePrefsInt(texts::kLoginDaysKey, RetentionCounters::Next(LoginDay())); }
int ZBAnalyticsManager::WeekendLoginDay() { return ZBTools::GetPrefsInt(texts::kWeekendLoginDaysKey, 0); }
void ZBAnalyticsManager::AddWeekendLoginDay(int) {
    ZBTools::SavePrefsInt(texts::kWeekendLoginDaysKey, RetentionCounters::Next(WeekendLoginDay()));
}
bool ZBAnalyticsManager::IsWeekend() { return LocalNow().IsWeekend(); }
int ZBAnalyticsManager::ActivityTime() { return ZBTools::GetPrefsInt(texts::kActiveSecondsKey, 0); }
void ZBAnalyticsManager::SaveActivityTime(int seconds) { ZBTools::SavePrefsInt(texts::kActiveSecondsKey, seconds); }
int ZBAnalyticsManager::WeekendActivityTime() { return ZBTools::GetPrefsInt(texts::kWeekendActiveSecondsKey, 0); }
void ZBAnalyticsManager::WeekendSaveActivityTime(int seconds) {
    ZBTools::SavePrefsInt(texts::kWeekendActiveSecondsKey, seconds);
}

// Adds the time taken from activeMark_ to the stored totals, saves them and sends them on. Storage
// keeps whole seconds, while the user properties carry minutes.
void ZBAnalyticsManager::UserActiveTime() {
    const int a = activeMark_.Take(Sources().realtime());
    RetentionCounters c;
    c.activeSeconds = ActivityTime();
    c.weekendActiveSeconds = WeekendActivityTime();
    // The whole span is judged by the moment of this call. If 60 seconds end ten seconds into
    // Saturday, all 60 are passed with the weekend flag set.
    c.AddActive(a, IsWeekend());
    SaveActivityTime(c.activeSeconds);
    WeekendSaveActivityTime(c.weekendActiveSeconds);
    ZBDebugger::LogDebug("Active time +" + std::to_string(a) + " s, total " + std::to_string(c.activeSeconds) +
                         " s, weekend " + std::to_string(c.weekendActiveSeconds) + " s (" +
                         ValueText(RetentionCounters::Minutes(c.activeSeconds)) + " / " +
                         ValueText(RetentionCounters::Minutes(c.weekendActiveSeconds)) + " min)");
    SetUserProperties({{texts::kActiveMinutesProperty, RetentionCounters::Minutes(c.activeSeconds)},
                       {texts::kWeekendActiveMinutesProperty, RetentionCounters::Minutes(c.weekendActiveSeconds)}},
                      false);
}

// Takes the first id available: the stored one, then the host's, then a new GUID. A newly found id
// is saved, so a random GUID stays the same on later starts. The property is set on every call,
// even when the id was already stored.
void ZBAnalyticsManager::PrepareDeviceID() {
    std::string id = ZBTools::GetPrefsString(staticSaveKey_DeviceID, "");
    const bool stored = !id.empty();
    if (id.empty()) id = platform::Services::Host().GetDeviceId().ValueOr("");
    if (id.empty()) id = platform::Crypto::NewGuid();
    if (!stored) ZBTools::SavePrefsString(staticSaveKey_DeviceID, id);
    SetSuperProperties({{texts::kDeviceIdProperty, id}});
}

// Keeps an id of its own under a different key from PrepareDeviceID, so the two can differ.
// Whatever is chosen on the first call is stored and returned from then on, even if the
// attribution id changes later.
std::string ZBAnalyticsManager::GetDeviceId() {
    std::string id = ZBTools::GetPrefsString(texts::kGeneratedDeviceIdKey, "");
    if (!id.empty()) return id;
    id = platform::Services::Attribution().GetAdid();
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix. An attribution id that already looks like a generated one is replaced just like an
    // empty one.
    if (id.empty() || id.rfind(texts::kGeneratedDeviceIdPrefix, 0) == 0) {
        std::string guid = platform::Crypto::NewGuid();
        for (std::size_t p; (p = guid.find(texts::kGuidRemoved)) != std::string::npos;) guid.erase(p, 1);
        // Drops the first two characters left in the GUID: "abcdef" would give the prefix followed
        // by "cdef". The min keeps substr from throwing when fewer than two characters remain.
        id = texts::kGeneratedDeviceIdPrefix + guid.substr(std::min<std::size_t>(2, guid.size()));
    }
    ZBTools::SavePrefsString(texts::kGeneratedDeviceIdKey, id);
    return id;
}

}  // namespace kit
