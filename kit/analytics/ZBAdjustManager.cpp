/*
 * Decides when the attribution client starts, starts it at most once per run, and passes the
 * attribution it reports to the game's listeners, the analytics and the save data. InitAdjust
 * picks a start mode, and the level, ad and game-time checks all lead to InnerInitAdjust. The
 * client's callback is queued to the main thread and reaches attributionChangedDelegate, which
 * reports a network at once or, for an organic one, lets Update poll until the network changes or
 * the polls run out. Counts and game time are kept in the preferences, which the checks read
 * afresh.
 */
#include "kit/analytics/ZBAdjustManager.h"

#include "kit/analytics/AnalyticsTexts.h"
#include "kit/analytics/RemoteText.h"
#include "kit/analytics/ZBAnalyticsManager.h"
#include "kit/core/Loom.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBEasySaveManager.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/GameListeners.h"
#include "kit/core/ZBStaticParams.h"
#include "kit/core/ZBTools.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"

namespace kit {

namespace {
platform::Handle<ZBAdjustManager>& Cached() {
    static platform::Handle<ZBAdjustManager> h;
    return h;
}
ZBAnalyticsManager& Analytics() { return *ZBAnalyticsManager::Instance(); }
std::string Remote(const std::string& key, const std::string& def) { return Analytics().GetRemoteConfigStr(key, def); }
}  // namespace

ZBAdjustManager* ZBAdjustManager::Instance() {
    if (auto* m = Cached().get()) return m;
    // With no live cached instance, a component already in the world is preferred; a host object
    // is created only when none is found, which keeps a second manager from appearing.
    Cached() = platform::GameObject::FindObjectOfType<ZBAdjustManager>();
    if (auto* m = Cached().get()) return m;
    platform::GameObject* host = platform::GameObject::Create(texts::kAdjustHostName);
    Cached() = host->AddComponent<ZBAdjustManager>();
    platform::DontDestroyOnLoad(host);
    return Cached().get();
}

ZBAdjustManager::ZBAdjustManager()
    : Init_Switch_Key(texts::kAdjustInitSwitchKey),
      Initialization_Key(texts::kAdjustInitModeKey),
      Level_Start_Num_Key(texts::kAdjustLevelStartNumKey),
      Adjust_Time_Key(texts::kAdjustTimeKey),
      Adjust_X_Second_Key(texts::kAdjustXSecondKey) {}

int ZBAdjustManager::levelStartNum() const { return ZBTools::GetPrefsInt(texts::kLevelStartNumKey, 0); }
int ZBAdjustManager::levelEndNum() const { return ZBTools::GetPrefsInt(texts::kLevelEndNumKey, 0); }
int ZBAdjustManager::ivShowedCounts() const { return ZBTools::GetPrefsInt(texts::kIvShowedCountsKey, 0); }
int ZBAdjustManager::rvShowedCounts() const { return ZBTools::GetPrefsInt(texts::kRvShowedCountsKey, 0); }
// Adds to the stored count instead of replacing it: with 4 stored, passing 1 stores 5. Pass an
// increment, not a new total. The level-end setter below works the same way.
void ZBAdjustManager::set_levelStartNum(int value) { ZBTools::SavePrefsInt(texts::kLevelStartNumKey, levelStartNum() + value); }
void ZBAdjustManager::set_levelEndNum(int value) { ZBTools::SavePrefsInt(texts::kLevelEndNumKey, levelEndNum() + value); }

// ---------------------------------------------------------------- start

void ZBAdjustManager::InitAdjust() {
    // A stored marker bypasses both the remote switch and the start mode, so after one successful
    // start later runs no longer wait for a condition.
    if (ZBTools::GetPrefsString(texts::kAdjustStartedKey, "") == texts::kAdjustStartedValue) {
        // The marker is also this run's own once the client is up; only a
        // marker from an earlier run starts anything (and says so).
        if (adjustStarted) return;
        ZBDebugger::LogDebug("Attribution started in an earlier run: starting now");
        InnerInitAdjust();
        return;
    }
    // The switch defaults to on, so a value other than the on flag has to be configured to stop
    // the start here.
    if (Remote(Init_Switch_Key, AttributionPolicy::kFlagOn) != AttributionPolicy::kFlagOn) return;
    initMode = Remote(Initialization_Key, ZBStaticParams::AdjustInitMode);
    // The conditional modes run their check right away, so a threshold already reached in the
    // stored counts starts the client during this call.
    switch (AttributionPolicy::ParseMode(initMode)) {
        case AdjustStartMode::AtOnce: InnerInitAdjust(); break;
        case AdjustStartMode::AfterLevelStarts: LevelStart(); break;
        case AdjustStartMode::AfterLevelEnd: LevelEnd(); break;
        case AdjustStartMode::AfterRewarded: ShowRv(); break;
        case AdjustStartMode::AfterRewardedOrInterstitial: ShowRvOrIv(); break;
        case AdjustStartMode::AfterGameTime: CreateTimer(); break;
        case AdjustStartMode::Never: break;
    }
}

namespace {
AdjustStartCounts Counts(const ZBAdjustManager& m) {
    // The values fill the struct by position, with rewarded before interstitial. All four are
    // plain ints, so a swapped pair would still compile and would feed the wrong count to the
    // decision.
    return {m.levelStartNum(), m.levelEndNum(), m.rvShowedCounts(), m.ivShowedCounts()};
}
}  // namespace

// This check and the three after it pass a fixed mode to Decide and do not look at initMode, so
// the caller has to know that the mode applies, as the switch in InitAdjust does.
void ZBAdjustManager::LevelStart() {
    int threshold = AttributionPolicy::kDefaultLevelStartThreshold;
    threshold = Analytics().GetRemoteConfigInt(Level_Start_Num_Key, threshold);
    if (AttributionPolicy::Decide(AdjustStartMode::AfterLevelStarts, Counts(*this), threshold) ==
        AdjustStartDecision::StartNow)
        InnerInitAdjust();
}

void ZBAdjustManager::LevelEnd() {
    if (AttributionPolicy::Decide(AdjustStartMode::AfterLevelEnd, Counts(*this), 1) == AdjustStartDecision::StartNow)
        InnerInitAdjust();
}

void ZBAdjustManager::ShowRv() {
    if (AttributionPolicy::Decide(AdjustStartMode::AfterRewarded, Counts(*this), 1) == AdjustStartDecision::StartNow)
        InnerInitAdjust();
}

void ZBAdjustManager::ShowRvOrIv() {
    if (AttributionPolicy::Decide(AdjustStartMode::AfterRewardedOrInterstitial, Counts(*this), 1) ==
        AdjustStartDecision::StartNow)
        InnerInitAdjust();
}

void ZBAdjustManager::CreateTimer() {
    if (nextStartCheck_) return;  // already checking
    // Scheduled before the first check on purpose: that check may start the client at once and
    // clear the schedule. In the opposite order, the timer would be set again after the start and
    // keep checking.
    nextStartCheck_ = platform::Time::time() + AttributionPolicy::kGameTimeInterval;
    StartGameTimeInitAdjust();
}

GameTimeClock ZBAdjustManager::Clock() const {
    // Rebuilt from the preferences on each call, so what Suspend and OnApplicationPause store is
    // seen by the next check.
    return {ZBTools::GetPrefsInt(ZBTools::PlayTimeKey, 0), ZBTools::GetPrefsInt(ZBTools::AppOpenTimeKey, 0)};
}

void ZBAdjustManager::StartGameTimeInitAdjust() {
    gameTimeSeconds = Clock().GameTime(ZBAnalyticsManager::Sources().unixNow());
    const int threshold = Analytics().GetRemoteConfigInt(Adjust_Time_Key, AttributionPolicy::kDefaultGameTimeThreshold);
    ZBDebugger::LogDebug("Game time " + std::to_string(gameTimeSeconds) + " of " + std::to_string(threshold));
    if (gameTimeSeconds >= threshold) {
        // Ends the periodic checks whatever InnerInitAdjust then does, including its early return
        // when there is no app token.
        nextStartCheck_.reset();
        InnerInitAdjust();
    }
}

void ZBAdjustManager::InnerInitAdjust() {
    if (ZBStaticParams::AdjustAppToken.empty()) {
        ZBDebugger::LogError("Attribution: no app token in the kit configuration; not started");
        return;
    }
    // Makes repeated calls harmless: several start conditions may be met in one run, but the
    // set-up below must happen once.
    if (adjustStarted) return;
    auto& client = platform::Services::Attribution();
    // The callback parameters and the sharing choices are handed over before Start, so they are
    // already in place when the client begins.
    client.AddGlobalCallbackParameter(texts::kTdDistinctIdParam, platform::Services::ThinkingData().GetDistinctId());
    client.AddGlobalCallbackParameter(texts::kTdAppIdParam, ZBStaticParams::ThinkingDataAppId);

    platform::AdjustThirdPartySharing sharing;
    auto flag = [](bool on) { return std::string(on ? AttributionPolicy::kFlagOn : AttributionPolicy::kFlagOff); };
    const bool eu = ZBTools::IsUserFromEUCountry();
    sharing.granular.emplace_back(texts::kConsentPartner, texts::kConsentOption1, flag(eu));
    for (auto [key, option] : {std::pair{texts::kAdjustConsentOption2Key, texts::kConsentOption2},
                               std::pair{texts::kAdjustConsentOption3Key, texts::kConsentOption3}}) {
        // Each option takes its own draw, so the two flags can differ for the same user.
        const int draw = ZBAnalyticsManager::Sources().randomInt();
        const bool on = AttributionPolicy::ConsentOn(Remote(key, AttributionPolicy::kDefaultConsentPercent), draw);
        ZBDebugger::LogDebug(std::string("Consent ") + option + " draw " + std::to_string(draw) + " -> " + flag(on));
        sharing.granular.emplace_back(texts::kConsentPartner, option, flag(on));
    }
    client.TrackThirdPartySharing(sharing);

    auto* save = ZBEasySaveManager::Instance();
    const std::string storedNetwork = save->LoadSimpleData(ZBInnerStaticSting::AdjustNetworkKey, "");
    platform::AdjustConfig config;
    config.appToken = ZBStaticParams::AdjustAppToken;
    config.environment = "production";
    config.fbAppId = platform::Services::Facebook().AppId();
    // An empty stored network means no attribution has been saved yet, so the callback is
    // installed. Otherwise the saved values are replayed to the listeners and the analytics, and
    // no callback is set. An empty network saved by the last poll therefore makes the next run ask
    // again.
    if (storedNetwork.empty()) {
        config.attributionChanged = [](const platform::AdjustAttribution& a) {
            // The attribution is captured by value because the queued task may run after the
            // callback's reference has ended. The manager is looked up when the task runs, so no
            // pointer to it is kept in the client.
            Loom::QueueOnMainThread([a](const std::any&) { ZBAdjustManager::Instance()->attributionChangedDelegate(a); });
        };
    } else {
        const std::string clickLabel = save->LoadSimpleData(ZBInnerStaticSting::AdjustClickLabelKey, "");
        UserSource(isOrganic(storedNetwork), storedNetwork, clickLabel);
        ParamMap props{{ZBInnerStaticSting::AdjustNetworkKey, storedNetwork},
                       {ZBInnerStaticSting::AdjustCampaignKey,
                        save->LoadSimpleData(ZBInnerStaticSting::AdjustCampaignKey, "")}};
        Analytics().SetSuperProperties(props);
        Analytics().UserSetOnce(props);
    }
    client.Start(std::move(config));
    adjustStartTime = static_cast<float>(ZBAnalyticsManager::Sources().realtime());

    Analytics().TrackEvent(texts::kAdjustStartEvent, TrackEventPlatform::All);
    ZBTools::SavePrefsString(texts::kAdjustStartedKey, texts::kAdjustStartedValue);
    // Must be set before CreateXSecondTimer. Its first check runs at once and may send the
    // game-time event, which ADJTrackEvent drops while this flag is false; the timer would already
    // be cleared, and the event lost for this run.
    adjustStarted = true;
    CreateXSecondTimer();
    UserGroupEvent();
}

// ---------------------------------------------------------------- events

bool ZBAdjustManager::ADJTrackEvent(const std::string& adjEvent, ZBAdjustEvent zbEvent) {
    if (!adjustStarted) return false;
    std::string token = adjEvent;
    // For a kit event the token comes from the remote table and adjEvent is ignored; with None,
    // adjEvent is itself the token.
    if (zbEvent != ZBAdjustEvent::None) {
        token = HandleZBADJTrackEvent(zbEvent);
        ZBDebugger::LogDebug("Attribution event " + AdjustEventName(zbEvent) + " token " + token);
    }
    // An unreadable table gives an empty token, so the event is dropped and the caller gets false.
    if (token.empty()) return false;
    platform::Services::Attribution().TrackEvent(token);
    return true;
}

// Unlike ADJTrackEvent, this does not check adjustStarted, so the caller must know the client is
// up. UserGroupEvent is called at the end of InnerInitAdjust for that reason.
void ZBAdjustManager::TrackEvent(const std::string& token) {
    if (!token.empty()) platform::Services::Attribution().TrackEvent(token);
}

std::string ZBAdjustManager::HandleZBADJTrackEvent(ZBAdjustEvent zbEvent) {
    // The table is read again for each event, so a changed remote value applies from the next call
    // on.
    const std::string table = Remote(texts::kAdjustOnlineEventsKey, "");
    auto token = AttributionPolicy::TokenFor(table, zbEvent);
    if (!token) {
        ZBDebugger::LogError("Attribution: the online event table cannot be read: " + table);
        return {};
    }
    ZBDebugger::LogDebug("Attribution table " + table + " -> " + *token);
    return *token;
}

void ZBAdjustManager::CreateXSecondTimer() {
    if (nextXSecond_) return;
    // Set before the first check, which may clear it again, as in CreateTimer.
    nextXSecond_ = platform::Time::time() + AttributionPolicy::kGameTimeInterval;
    StartXSecond();
}

void ZBAdjustManager::StartXSecond() {
    gameTimeSeconds = Clock().GameTime(ZBAnalyticsManager::Sources().unixNow());
    EventGameTime(gameTimeSeconds);
}

void ZBAdjustManager::EventGameTime(int playedTime) {
    int x = AttributionPolicy::kDefaultXSecond;
    // The X_Second entry of the event table holds a number of seconds, not an event token. A text
    // that is not an integer falls back to the default.
    if (!RemoteText::ParseInt(HandleZBADJTrackEvent(ZBAdjustEvent::X_Second), x)) x = AttributionPolicy::kDefaultXSecond;
    // The comparison is strict: with x at 60, a played time of 60 does nothing and 61 sends the
    // event. Clearing the schedule first stops further checks, so this timer sends it once.
    if (x < playedTime) {
        nextXSecond_.reset();
        ADJTrackEvent("", ZBAdjustEvent::Game_Time);
    }
}

void ZBAdjustManager::UserGroupEvent() {
    const std::string group = Remote(texts::kUserGroupKey, "");
    if (group.empty()) return;
    TrackEvent(AttributionPolicy::UserGroupToken(group, Remote(texts::kUserGroupMapKey, "")));
}

std::optional<platform::AdjustAttribution> ZBAdjustManager::GetAttributionInfo() {
    return platform::Services::Attribution().GetAttribution();
}

// ---------------------------------------------------------------- attribution

int ZBAdjustManager::SecondsSinceStart() const {
    // The cast drops the fraction: a start at 12.4 and a reading of 15.1 give 2.7, reported as 2.
    return static_cast<int>(ZBAnalyticsManager::Sources().realtime() - adjustStartTime);
}

void ZBAdjustManager::UserSource(bool organic, const std::string& network, const std::string& clickLabel) {
    GameListeners& game = GameListeners::Get();
    if (game.OnUserSourceListenerCallback) game.OnUserSourceListenerCallback(organic, network);
    if (game.OnUserSourceWithClickLabelListenerCallback)
        game.OnUserSourceWithClickLabelListenerCallback(organic, network, clickLabel);
}

AttributionNames ZBAdjustManager::NamesOf(const platform::AdjustAttribution& a) {
    AttributionNames names{a.campaign, a.adgroup, a.creative};
    // Applied after the reported names are filled in, so the referrer works on top of them.
    if (!a.fbInstallReferrer.empty()) names.ApplyFacebookReferrer(a.fbInstallReferrer);
    return names;
}

void ZBAdjustManager::HandAnalytics(const std::string& network, const AttributionNames& n,
                                    const std::string& clickLabel) {
    ParamMap props{{ZBInnerStaticSting::AdjustNetworkKey, network},
                   {ZBInnerStaticSting::AdjustCampaignKey, n.campaign},
                   {ZBInnerStaticSting::AdjustAdgroupKey, n.adgroup},
                   {ZBInnerStaticSting::AdjustCreativeKey, n.creative},
                   {ZBInnerStaticSting::AdjustClickLabelKey, clickLabel}};
    Analytics().SetSuperProperties(props);
    Analytics().UserSetOnce(props);
}

void ZBAdjustManager::Save(const std::string& network, const AttributionNames& n, const std::string& clickLabel) {
    auto* save = ZBEasySaveManager::Instance();
    // The network stored here steers the next start: when it is not empty, InnerInitAdjust replays
    // the saved values and installs no callback.
    save->SaveSimpleData(ZBInnerStaticSting::AdjustNetworkKey, network);
    save->SaveSimpleData(ZBInnerStaticSting::AdjustCampaignKey, n.campaign);
    save->SaveSimpleData(ZBInnerStaticSting::AdjustAdgroupKey, n.adgroup);
    save->SaveSimpleData(ZBInnerStaticSting::AdjustCreativeKey, n.creative);
    save->SaveSimpleData(ZBInnerStaticSting::AdjustClickLabelKey, clickLabel);
}

void ZBAdjustManager::Report(const platform::AdjustAttribution& a) {
    // Read once, so the four events of this report carry the same number even if saving takes
    // time.
    const int seconds = SecondsSinceStart();
    Analytics().TrackEvent(texts::kAdjustAttributionEvent, texts::kAdjustSecondsKey, seconds, TrackEventPlatform::All);
    Analytics().TrackEvent(texts::kAdjustNetworkEventPrefix + a.network, texts::kAdjustSecondsKey, seconds,
                           TrackEventPlatform::All);
    AttributionNames names = NamesOf(a);
    // The properties are set after the first two events and before the last two, so moving this
    // call changes which events follow the new super properties.
    HandAnalytics(a.network, names, a.clickLabel);
    Save(a.network, names, a.clickLabel);
    Analytics().TrackEvent(texts::kAdjustSavedEvent, texts::kAdjustSecondsKey, seconds, TrackEventPlatform::All);
    Analytics().TrackEvent(texts::kAdjustDoneEvent, texts::kAdjustSecondsKey, seconds, TrackEventPlatform::All);
}

void ZBAdjustManager::attributionChangedDelegate(const platform::AdjustAttribution& a) {
    // Only the first callback of a run is handled. Later changes are picked up by polling, which
    // asks the client directly.
    if (attributionHandled) return;
    attributionHandled = true;
    attributionNetwork = a.network;
    ZBDebugger::LogDebug("Attribution network " + a.network);
    // An organic result is not final yet: no listener is told and nothing is saved until polling
    // ends. If the app quits before that, the next run finds no stored network and installs the
    // callback again.
    if (isOrganic(a.network)) {
        polling_.Start(a.network);
        nextPoll_ = platform::Time::time();  // now, then every second
        Analytics().TrackEvent(texts::kAdjustOrganicEvent, TrackEventPlatform::All);
        Analytics().TrackEvent(texts::kAdjustOrganicWaitEvent, TrackEventPlatform::All);
        return;
    }
    UserSource(false, a.network, a.clickLabel);
    Report(a);
}

void ZBAdjustManager::CallGetAttribution() {
    if (!polling_.polling()) return;
    Analytics().TrackEvent(texts::kAdjustPollEvent, TrackEventPlatform::All);
    ++attributionPollCount;
    // No attribution yet becomes an empty one, so Poll then compares an empty network name.
    platform::AdjustAttribution current = GetAttributionInfo().value_or(platform::AdjustAttribution{});
    ZBDebugger::LogDebug("Attribution poll " + std::to_string(attributionPollCount) + ": " + current.network);
    switch (polling_.Poll(current.network)) {
        case AttributionPolling::Outcome::Continue: return;
        case AttributionPolling::Outcome::Changed:
            nextPoll_.reset();
            UserSource(isOrganic(current.network), current.network, current.clickLabel);
            Report(current);
            return;
        // Close to Report but not interchangeable with it: here the data is saved before the
        // events, the properties are set after the network event, and the saved event is not sent.
        case AttributionPolling::Outcome::LastPoll: {
            nextPoll_.reset();
            UserSource(isOrganic(current.network), current.network, current.clickLabel);
            AttributionNames names = NamesOf(current);
            Save(current.network, names, current.clickLabel);
            const int seconds = SecondsSinceStart();
            Analytics().TrackEvent(texts::kAdjustAttributionEvent, texts::kAdjustSecondsKey, seconds,
                                   TrackEventPlatform::All);
            Analytics().TrackEvent(texts::kAdjustNetworkEventPrefix + current.network, texts::kAdjustSecondsKey,
                                   seconds, TrackEventPlatform::All);
            HandAnalytics(current.network, names, current.clickLabel);
            Analytics().TrackEvent(texts::kAdjustDoneEvent, texts::kAdjustSecondsKey, seconds, TrackEventPlatform::All);
            return;
        }
    }
}

// ---------------------------------------------------------------- frame and lifecycle

void ZBAdjustManager::Update() {
    const double now = platform::Time::time();
    // Each schedule moves on before its call, because the call may clear it; adding the interval
    // afterwards would dereference an empty optional. One step is made per frame, so after a long
    // stall the missed checks run on successive frames.
    if (nextPoll_ && now >= *nextPoll_) {
        *nextPoll_ += AttributionPolicy::kPollInterval;
        CallGetAttribution();
    }
    if (nextStartCheck_ && now >= *nextStartCheck_) {
        *nextStartCheck_ += AttributionPolicy::kGameTimeInterval;
        StartGameTimeInitAdjust();
    }
    if (nextXSecond_ && now >= *nextXSecond_) {
        *nextXSecond_ += AttributionPolicy::kGameTimeInterval;
        StartXSecond();
    }
}

void ZBAdjustManager::Suspend() {
    // Without a stored open start, Clock() would read 0 and the seconds since 1970 would be added
    // to the play time.
    if (!ZBTools::HasKey(ZBTools::AppOpenTimeKey)) return;
    // Adds this open's seconds to the total (never overwrites it) and moves
    // the open's start, so a second loss counts nothing twice.
    GameTimeClock clock = Clock();
    clock.Suspend(ZBAnalyticsManager::Sources().unixNow());
    ZBTools::SavePrefsInt(ZBTools::PlayTimeKey, clock.accumulated);
    ZBTools::SavePrefsInt(ZBTools::AppOpenTimeKey, static_cast<int>(clock.openStart));
}

void ZBAdjustManager::OnApplicationFocus(bool focus) {
    if (!focus) Suspend();
}

void ZBAdjustManager::OnApplicationPause(bool paused) {
    if (paused) return;
    // Restarts the open at the moment of resuming, so paused time is not counted. Nothing is added
    // to the total here; the seconds before the pause are kept only if Suspend has already stored
    // them.
    ZBTools::SavePrefsInt(ZBTools::AppOpenTimeKey, static_cast<int>(ZBAnalyticsManager::Sources().unixNow()));
}

// After an earlier focus loss, this adds just the seconds since the start that loss stored.
void ZBAdjustManager::OnApplicationQuit() { Suspend(); }

}  // namespace kit
