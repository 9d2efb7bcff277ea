/*
 * Starts the analytics clients once and routes game events to Firebase, ThinkingData or both,
 * merging in the common attributes on the way. The routing TrackEvent overloads end in
 * FirebaseSide, TrackSide or both. The Firebase side holds events while remoteConfigReady is
 * false, and Update later sends them as they fall due. Level calls also drive the attribution
 * manager, which counts starts and ends to decide when its own client may begin. Losing focus and
 * quitting flush what is still held and bank the active time. The state is unguarded, so client
 * callbacks must come through OnMain.
 */
#include "kit/analytics/ZBAnalyticsManager.h"

#include <algorithm>

#include "kit/analytics/AnalyticsMainThread.h"
#include "kit/analytics/AnalyticsTexts.h"
#include "kit/analytics/CommonAttributes.h"
#include "kit/analytics/ZBAdjustManager.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBEasySaveManager.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBOtherConfigs.h"
#include "kit/core/ZBStaticParams.h"
#include "kit/core/ZBTools.h"
#include "platform/engine/Time.h"
#include "platform/services/Services.h"

namespace kit {

namespace {

// Built on first use, so no other static object has to exist first. The reference lets SetSources
// swap the sources for every later call.
AnalyticsSources& SourcesSlot() {
    static AnalyticsSources sources = [] {
        AnalyticsSources s = AnalyticsSources::Default();
        s.randomInt = [] { return ZBTools::GetRandomInt(); };
        return s;
    }();
    return sources;
}

// The empty check is needed because an empty pattern matches at every position and the loop would
// not end. Stepping by the length of the replacement skips the text just inserted, so replacing
// "a" with "aa" turns "bab" into "baab" and stops.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    for (std::size_t p = 0; (p = text.find(from, p)) != std::string::npos; p += to.size()) text.replace(p, from.size(), to);
    return text;
}

std::string EventName(const std::string& name) { return ReplaceAll(name, texts::kNameReplaced, texts::kNameReplacement); }

// Fractions, booleans, null, arrays and objects are refused. Signed and unsigned whole numbers
// both pass.
bool LevelValue(const nlohmann::ordered_json& level) {
    return level.is_string() || level.is_number_integer();
}

using analytics_main::OnMain;

}  // namespace

AnalyticsSources& ZBAnalyticsManager::Sources() { return SourcesSlot(); }
// Replaces the whole set, including the randomInt hook that SourcesSlot put in, so the caller must
// fill in every source that will be used.
void ZBAnalyticsManager::SetSources(AnalyticsSources sources) { SourcesSlot() = std::move(sources); }

ZBAnalyticsManager::ZBAnalyticsManager()
    : staticSaveKey_DeviceID(texts::kDeviceIdKey),
      knownRemoteKeys{texts::kInterstitialRulesKey, ZBOtherConfigs::DebugLogKey,     texts::kUserGroupMapKey,
                      texts::kFirebaseRevenueSplitKey, texts::kAdjustRevenueSplitKey, texts::kKeyEventRulesKey,
                      texts::kAdjustOnlineEventsKey} {}

// ---------------------------------------------------------------- start-up

void ZBAnalyticsManager::InitializeSdk() {
    // A repeated call must not start the clients again or move the start marks. The flag is set
    // only near the end, after each client had its turn. PrepareDeviceID comes before InitTD
    // because InitTD reads the stored device id into its automatic properties.
    if (analyticsStarted) return;
    InitFirebase();
    PrepareDeviceID();
    InitTD();
    InitFacebook();
    // 30 s in, the active time so far is saved, so a run that is killed
    // without a quit still counts.
    selfCallAt_ = platform::Time::time() + 30.0;
    analyticsStarted = true;
    // The same reading seeds activeMark_, so the first active-time addition counts from here.
    startRealtime = Sources().realtime();
    activeMark_ = ActiveTimeMark(startRealtime);
}

// Both the app id and the server address are needed. Callers return when this is false, and `call`
// names them in the debug line.
bool ZBAnalyticsManager::TDConfigured(const char* call) {
    if (!ZBStaticParams::ThinkingDataAppId.empty() && !ZBStaticParams::ThinkingDataServerUrl.empty()) return true;
    ZBDebugger::LogDebug(std::string(texts::kTdNotConfigured) + call);
    return false;
}

void ZBAnalyticsManager::InitTD() {
    if (!TDConfigured("InitTD")) return;
    auto& td = platform::Services::ThinkingData();
#ifdef NDEBUG
    // Builds that define NDEBUG report in normal mode, the others in debug mode.
    const int mode = platform::IThinkingData::kModeNormal;
#else
    const int mode = platform::IThinkingData::kModeDebug;
#endif
    td.Init(ZBStaticParams::ThinkingDataAppId, ZBStaticParams::ThinkingDataServerUrl, mode);
    td.EnableLog(ZBOtherConfigs::IsDebugLog());

    ParamMap autoProps = ParamMap::object();
    // The first value added under a key wins; a later one with the same key is dropped without a
    // message.
    auto add = [&](const std::string& key, nlohmann::ordered_json value) {
        if (!autoProps.contains(key)) autoProps[key] = std::move(value);
    };
    const int days = GetIntervalDays();
    add(texts::kNewUserKey, CommonAttributes::NewUserValue(days));
    add(texts::kIntervalDaysKey, days);
    add(texts::kPurchaseCountProperty, ZBTools::GetPrefsInt(texts::kPurchaseCountStoredKey, 0));
    // These come from storage, since this run's attribution answer may not have arrived yet. A
    // value that was never saved goes out as an empty text.
    auto* save = ZBEasySaveManager::Instance();
    for (const char* key : {ZBInnerStaticSting::AdjustNetworkKey, ZBInnerStaticSting::AdjustCampaignKey,
                            ZBInnerStaticSting::AdjustAdgroupKey, ZBInnerStaticSting::AdjustCreativeKey,
                            ZBInnerStaticSting::AdjustClickLabelKey})
        add(key, save->LoadSimpleData(key, ""));
    add(texts::kPlatformKey, texts::kPlatformValue);
    add(texts::kKitVersionKey, ZBInnerStaticSting::KitVersion);
    add(texts::kDeviceIdProperty, ZBTools::GetPrefsString(staticSaveKey_DeviceID, ""));
    td.EnableAutoTrack(platform::IThinkingData::kAutoAppStart | platform::IThinkingData::kAutoAppEnd |
                           platform::IThinkingData::kAutoAppInstall,
                       autoProps);

    SetInnerUserRegisterTimeProperties();
    SetInnerPublicProperties();
    SetNewDeviceEvent();
    // The hook is moved out and the member cleared before the call, so a hook that installs
    // another one does not have it wiped afterwards. It is reached only when ThinkingData is
    // configured; otherwise InitTD has already returned and the hook stays in place.
    if (mPurchaseInit) {
        auto hook = std::move(mPurchaseInit);
        mPurchaseInit = nullptr;
        hook();
    }
    SetUserLoginProperties();
}

// Runs at start-up and again on each return from pause. Once the client is initialized, a further
// call only reports the activation.
void ZBAnalyticsManager::InitFacebook() {
    auto& fb = platform::Services::Facebook();
    if (fb.AppId().empty() || fb.ClientToken().empty()) {
        ZBDebugger::LogDebug(texts::kFacebookNotConfigured);
        return;
    }
    if (fb.IsInitialized()) {
        fb.ActivateApp();
        return;
    }
    fb.Init([] {
        // The callback may arrive on another thread, so the client settings are applied from the
        // main thread.
        OnMain([] {
            auto& client = platform::Services::Facebook();
            client.ActivateApp();
            client.SetAdvertiserIdCollectionEnabled(true);
            client.SetAdvertiserTrackingEnabled(true);
            client.SetAutoLogAppEventsEnabled(true);
            ZBDebugger::LogDebug("Facebook started");
        });
    });
}

// ---------------------------------------------------------------- routing

void ZBAnalyticsManager::TrackEvent(const std::string& name, TrackEventPlatform platform) {
    TrackEvent(name, ParamMap::object(), platform);
}

void ZBAnalyticsManager::TrackEvent(const std::string& name, const std::string& key,
                                    const nlohmann::ordered_json& value, TrackEventPlatform platform) {
    ParamMap m = ParamMap::object();
    m[key] = value;
    TrackEvent(name, m, platform);
}

void ZBAnalyticsManager::TrackEvent(const std::string& name, const std::string& key1,
                                    const nlohmann::ordered_json& value1, const std::string& key2,
                                    const nlohmann::ordered_json& value2, TrackEventPlatform platform) {
    ParamMap m = ParamMap::object();
    m[key1] = value1;
    m[key2] = value2;
    TrackEvent(name, m, platform);
}

// Parameters that are not an object, such as a null value, are treated as an empty set. The name
// is cleaned here, before the split, so both services receive the same one.
void ZBAnalyticsManager::TrackEvent(const std::string& name, const ParamMap& params, TrackEventPlatform platform) {
    const std::string eventName = EventName(name);
    const ParamMap& p = params.is_object() ? params : ParamMap::object();
    switch (platform) {
        case TrackEventPlatform::TD: Track(eventName, p); break;
        case TrackEventPlatform::Firebase: LogEvent(eventName, p); break;
        case TrackEventPlatform::All:
            FirebaseSide(eventName, p, true);
            TrackSide(eventName, p, false);  // the same merge: told once
            break;
    }
}

// Where both sides have a key, the entry from kitEntries wins. With tellReplaced false no list is
// passed, so `replaced` stays empty and nothing is logged.
ParamMap ZBAnalyticsManager::MergeTelling(const std::string& name, const ParamMap& caller, const ParamMap& kitEntries,
                                          bool tellReplaced) {
    std::vector<std::string> replaced;
    ParamMap merged = MergeParams(caller, kitEntries, tellReplaced ? &replaced : nullptr);
    if (!replaced.empty()) {
        std::string keys;
        // Joins the names with commas: level and result become "level, result".
        for (const auto& k : replaced) keys += (keys.empty() ? "" : ", ") + k;
        ZBDebugger::LogDebug(texts::kReplacedParamsLog + name + ": " + keys);
    }
    return merged;
}

// Every value is sent as text, numbers included. Callers needing typed values use the LogEvent
// overloads that take Firebase parameters.
void ZBAnalyticsManager::SendFirebase(const std::string& name, const ParamMap& params) {
    std::vector<platform::FirebaseParameter> list;
    for (const auto& [k, v] : params.items()) list.push_back({k, ValueText(v)});
    platform::Services::Firebase().LogEvent(name, list);
}

void ZBAnalyticsManager::LogEvent(const std::string& name, const ParamMap& params) { FirebaseSide(name, params, true); }

void ZBAnalyticsManager::Track(const std::string& name, const ParamMap& params) { TrackSide(name, params, true); }

void ZBAnalyticsManager::FirebaseSide(const std::string& name, const ParamMap& params, bool tellReplaced) {
    if (ZBOtherConfigs::IsDebugLog())
        ZBDebugger::LogDebug(texts::kFirebaseLogPrefix + name + texts::kLogSeparator + ParamsLine(params));
    // The attributes are merged before the gate is checked, so a held event carries the values
    // from when it happened, not from when it is finally sent.
    ParamMap merged = MergeTelling(name, params, GetCommonAttribute(), tellReplaced);
    if (remoteConfigReady) SendFirebase(name, merged);
    else pendingFirebaseEvents.Hold(name, std::move(merged));
}

void ZBAnalyticsManager::TrackSide(const std::string& name, const ParamMap& params, bool tellReplaced) {
    if (ZBOtherConfigs::IsDebugLog())
        ZBDebugger::LogDebug(texts::kTdLogPrefix + std::string(TypeName()) + texts::kLogSeparator + ParamsLine(params));
    // The check follows the debug line, so the event still shows in the log when ThinkingData is
    // not configured.
    if (!TDConfigured("Track")) return;
    ParamMap merged = MergeTelling(name, params, GetCommonAttribute(), tellReplaced);
    platform::Services::ThinkingData().Track(EventName(name), merged);
}

void ZBAnalyticsManager::Track(const std::string& name) {
    if (!TDConfigured("Track")) return;
    platform::Services::ThinkingData().Track(EventName(name), ParamMap::object());
}

void ZBAnalyticsManager::LogEvent(const std::string& name) { platform::Services::Firebase().LogEvent(name, {}); }

void ZBAnalyticsManager::LogEvent(const std::string& name, const std::string& parameter,
                                  const std::variant<std::string, std::int64_t, double>& value) {
    platform::Services::Firebase().LogEvent(name, {{parameter, value}});
}

void ZBAnalyticsManager::LogEvent(const std::string& name,
                                  const std::vector<platform::FirebaseParameter>& parameters) {
    platform::Services::Firebase().LogEvent(name, parameters);
}

void ZBAnalyticsManager::StartLogCacheEvent() { pendingFirebaseEvents.Start(platform::Time::time()); }

void ZBAnalyticsManager::LogFirebaseCacheEvent() {
    for (auto& e : pendingFirebaseEvents.TakeDue(platform::Time::time())) SendFirebase(e.name, e.params);
}

void ZBAnalyticsManager::Update() {
    LogFirebaseCacheEvent();
    // The mark is empty until InitializeSdk sets it, and is cleared before the call, so this early
    // save happens once per start.
    if (selfCallAt_ && platform::Time::time() >= *selfCallAt_) {
        selfCallAt_.reset();
        UserActiveTime();
    }
}

// ---------------------------------------------------------------- levels and buttons

void ZBAnalyticsManager::LevelEnter(const nlohmann::ordered_json& level, const ParamMap* extra) {
    // Refused before any state changes, so a bad level neither starts the clock nor adds to the
    // stored count.
    if (!LevelValue(level)) return;
    levelInProgress = true;
    levelStartTime = static_cast<std::int32_t>(Sources().unixNow());
    auto* adjust = ZBAdjustManager::Instance();
    // The setter adds its argument, so this records one more start. It must precede InitAdjust,
    // which may be waiting for a number of starts, and the event comes last because ADJTrackEvent
    // sends nothing until that client has started.
    adjust->set_levelStartNum(1);
    adjust->InitAdjust();
    adjust->ADJTrackEvent("", ZBAdjustEvent::Level_Enter);
    ParamMap kit = ParamMap::object();
    kit[texts::kLevelKey] = level;
    // The kit's level replaces a caller entry with the same key. The common attributes are merged
    // later, in the two sides, and win over both.
    TrackEvent(texts::kLevelStartEvent, MergeTelling(texts::kLevelStartEvent, extra ? *extra : ParamMap::object(), kit, true),
               TrackEventPlatform::All);
}

void ZBAnalyticsManager::LevelEnd(const nlohmann::ordered_json& level, StageResult result, const ParamMap* extra) {
    if (!LevelValue(level)) return;
    // The missing start is only logged; the end is still counted and the event still sent.
    if (!levelInProgress)
        ZBDebugger::LogError(ZBTools::IsChinese() ? texts::kLevelEndWithoutStartZh : texts::kLevelEndWithoutStartEn);
    const std::int32_t now = static_cast<std::int32_t>(Sources().unixNow());
    levelEndTime = now;
    // Without a start in this run the duration is 0, not the seconds since 1970.
    const std::int32_t duration = levelInProgress ? now - levelStartTime : 0;
    // Cleared after the duration is taken. A start at 1000 and an end at 1090 give 90; a second
    // end without a new start gives 0. Entering again before an end restarts the measurement.
    levelInProgress = false;
    // Same order as in LevelEnter: count the end, let the client start if that was enough, then
    // send the event.
    auto* adjust = ZBAdjustManager::Instance();
    adjust->set_levelEndNum(1);
    adjust->InitAdjust();
    adjust->ADJTrackEvent("", ZBAdjustEvent::Level_End);
    ParamMap kit = ParamMap::object();
    kit[texts::kLevelKey] = level;
    kit[texts::kResultKey] = StageResultName(result);
    kit[texts::kDurationKey] = duration;
    TrackEvent(texts::kLevelEndEvent, MergeTelling(texts::kLevelEndEvent, extra ? *extra : ParamMap::object(), kit, true),
               TrackEventPlatform::All);
}

void ZBAnalyticsManager::LogRewardBtnShow(const std::string& adPosition) {
    TrackEvent(texts::kRewardBtnShowEvent, texts::kAdPositionKey, adPosition, TrackEventPlatform::All);
}

void ZBAnalyticsManager::LogRewardBtnClick(const std::string& adPosition) {
    TrackEvent(texts::kRewardBtnClickEvent, texts::kAdPositionKey, adPosition, TrackEventPlatform::All);
}

void ZBAnalyticsManager::InitAdjust() { ZBAdjustManager::Instance()->InitAdjust(); }

void ZBAnalyticsManager::ADJTrackEvent(const std::string& token, ZBAdjustEvent event) {
    ZBAdjustManager::Instance()->ADJTrackEvent(token, event);
}

void ZBAnalyticsManager::SetLogEnable(bool on) {
    if (!TDConfigured("SetLogEnable")) return;
    platform::Services::ThinkingData().EnableLog(on);
}

// ---------------------------------------------------------------- lifecycle

void ZBAnalyticsManager::OnApplicationPause(bool paused) {
    // Only the return matters here; leaving is handled by the focus loss.
    if (!paused) InitFacebook();
}

void ZBAnalyticsManager::OnApplicationFocus(bool focus) {
    // A focus loss may be the last call the app gets, so everything unsent is dealt with here. A
    // quit that follows repeats both steps, but UserActiveTime adds only the seconds since its
    // last addition, so no time counts twice.
    if (focus) return;
    SendHeldNow();
    UserActiveTime();
}

void ZBAnalyticsManager::OnApplicationQuit() {
    SendHeldNow();
    UserActiveTime();
}

void ZBAnalyticsManager::SendHeldNow() {
    // The 5 s pace is for a running app; a phone may end one in the background
    // without a quit, and held events are never stored. Before the remote
    // configuration is active they stay held: its gate still holds.
    if (!remoteConfigReady) return;
    for (auto& e : pendingFirebaseEvents.TakeAll()) SendFirebase(e.name, e.params);
}

}  // namespace kit
