// ZBAnalyticsManager: remote configuration and cloud messaging.
#include <algorithm>

#include "kit/ads/ZBAdsManager.h"
#include "kit/analytics/AnalyticsMainThread.h"
#include "kit/analytics/AnalyticsTexts.h"
#include "kit/analytics/RemoteText.h"
#include "kit/analytics/ZBAnalyticsManager.h"
#include "kit/core/GameListeners.h"
#include "kit/core/ZBDebugMenu.h"
#include "kit/core/ZBDebugger.h"
#include "platform/services/Services.h"
#include "platform/storage/PlayerPrefs.h"

namespace kit {

namespace {

using analytics_main::OnMainWithInstance;

// Passes the outcome of the fetch chain to the game: OnActivated sends true, FetchFailed sends
// false. A listener that isn't set is skipped, so the chain doesn't depend on the game having
// registered one.
void FetchResult(bool ok) {
    if (auto& cb = GameListeners::Get().SetFirebaseFetchDataAsyncSuccess) cb(ok);
}

bool Contains(const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

}  // namespace

// Starts a chain of asynchronous steps: dependency check, fetch, activation, then OnActivated.
// Each step is started from the callback of the one before, so when this method returns nothing is
// ready yet; remoteConfigReady is what tells the getters that values can be read.
void ZBAnalyticsManager::InitFirebase() {
    platform::Services::Firebase().CheckAndFixDependenciesAsync([](int status) {
        // The client answers on its own thread; the chain goes on on the main one.
        OnMainWithInstance([status](ZBAnalyticsManager& m) {
            // Only status 0 goes on to the fetch. Any other status ends the chain in FetchFailed,
            // with the number kept in the log text.
            if (status == 0) m.FetchDataAsync();
            else m.FetchFailed("Firebase dependencies are not available, status " + std::to_string(status));
        });
    });
}

void ZBAnalyticsManager::FetchDataAsync() {
    platform::Services::RemoteConfig().FetchAsync(0, [](bool completed) {
        OnMainWithInstance([completed](ZBAnalyticsManager& m) { m.FetchComplete(completed); });
    });
}

// Logs the reason and reports false to the game. It leaves remoteConfigReady as it was, so if no
// earlier run was activated the getters go on answering with their defaults.
void ZBAnalyticsManager::FetchFailed(const std::string& why) {
    ZBDebugger::LogError(why);
    FetchResult(false);
}

// Checks two things in turn, because a fetch that completed can still have failed: first the
// completed flag, then the status the client kept for the last fetch. Activation starts only when
// both are good.
void ZBAnalyticsManager::FetchComplete(bool completed) {
    if (!completed) return FetchFailed("Remote configuration fetch did not complete");
    auto& rc = platform::Services::RemoteConfig();
    const int status = rc.LastFetchStatus();
    if (status != platform::IRemoteConfig::kFetchSuccess)
        return FetchFailed("Remote configuration fetch failed: last fetch status " + std::to_string(status));
    rc.ActivateAsync([](bool) { OnMainWithInstance([](ZBAnalyticsManager& m) { m.OnActivated(); }); });
}

void ZBAnalyticsManager::OnActivated() {
    // Everything below runs once per manager, even if the fetch chain is started again and gets
    // this far a second time.
    if (remoteConfigReady) return;
    // Set before the listener is called further down: a game that reads its settings inside that
    // listener would otherwise still get defaults, since the getters test this flag first.
    remoteConfigReady = true;
    StartLogCacheEvent();
    ZBDebugger::LogDebug("Remote configuration fetched at " +
                         std::to_string(platform::Services::RemoteConfig().LastFetchTime()));
    ZBDebugger::LogDebug("Remote configuration active");
    FetchResult(true);
    ZBAdsManager::Instance()->SetAdsData();
    InitAdjust();
    SetFirebaseCloudMessaging();
}

// Returns the raw text and doesn't test remoteConfigReady itself. The getters do that before
// calling, and they take an empty text to mean that the key has no value.
std::string ZBAnalyticsManager::RemoteValue(const std::string& key) {
    return platform::Services::RemoteConfig().GetValue(key);
}

// Keeps the latest lookup of each key for the debug menu. A new lookup replaces the former entry,
// so a default shown before activation turns into the online value once the key is read again.
void ZBAnalyticsManager::RecordOnline(const std::string& key, const std::string& form) {
    ZBDebugMenu::Instance()->OnlineDic[key] = form;
}

// Sends an event for a remote key that isn't in knownRemoteKeys, once per key. Only the key is
// compared, so a later change of its value sends nothing new.
void ZBAnalyticsManager::ReportUnseenKey(const std::string& key, const std::string& value) {
    if (Contains(knownRemoteKeys, key) || Contains(reportedRemoteKeys, key)) return;
    // Noted before the event goes out, so a lookup of the same key made while tracking would stop
    // at the check above instead of reporting again.
    reportedRemoteKeys.push_back(key);
    // Key and value are outside texts: the name is cleaned, or the client would drop it.
    TrackEvent(CleanEventName(key + texts::kNameReplacement + value), TrackEventPlatform::All);
}

std::string ZBAnalyticsManager::GetRemoteConfigStr(const std::string& key, const std::string& defaultValue) {
    // Before activation the client isn't asked at all; the empty text leads into the same branch
    // as a key without a value. A key set to an empty text remotely therefore also gives the
    // default.
    std::string value = remoteConfigReady ? RemoteValue(key) : std::string();
    if (value.empty()) {
        RecordOnline(key, texts::kDefaultForm + defaultValue);
        return defaultValue;
    }
    ReportUnseenKey(key, value);
    RecordOnline(key, texts::kOnlineForm + value);
    return value;
}

int ZBAnalyticsManager::GetRemoteConfigInt(const std::string& key, int defaultValue) {
    std::string value = remoteConfigReady ? RemoteValue(key) : std::string();
    if (value.empty()) {
        RecordOnline(key, texts::kDefaultForm + std::to_string(defaultValue));
        return defaultValue;
    }
    ReportUnseenKey(key, value);
    // Records the text as it came, before parsing. With a default of 5 and a text that ParseInt
    // rejects, the menu shows that text in the online form while the caller gets 5.
    RecordOnline(key, texts::kOnlineForm + value);
    int parsed = defaultValue;
    return RemoteText::ParseInt(value, parsed) ? parsed : defaultValue;
}

bool ZBAnalyticsManager::GetRemoteConfigBool(const std::string& key, bool defaultValue) {
    if (!remoteConfigReady) {
        RecordOnline(key, std::string(texts::kDefaultForm) + (defaultValue ? "true" : "false"));
        return defaultValue;
    }
    std::string value = RemoteValue(key);
    if (value.empty()) return defaultValue;
    ReportUnseenKey(key, value);
    RecordOnline(key, texts::kOnlineForm + value);
    bool parsed = defaultValue;
    // The parsed value counts only when ParseBool succeeds. With a default of true, a text it
    // can't read gives true, whatever was left in parsed.
    return RemoteText::ParseBool(value, parsed) ? parsed : defaultValue;
}

// ---------------------------------------------------------------- messaging

void ZBAnalyticsManager::SetFirebaseCloudMessaging() {
    // A switch that was never stored reads as 1, so messaging is on until it is turned off
    // explicitly.
    if (platform::PlayerPrefs::GetInt(texts::kMessagingSwitchKey, 1) != 1) return;
    auto& fcm = platform::Services::Messaging();
    // Once only: a second subscription would deliver every notification twice.
    if (tokenSubscription_ == 0)
        tokenSubscription_ = fcm.SubscribeTokenReceived([](const std::string& token) {
            // The token is copied into the inner call, because the reference belongs to the
            // client's callback and may be gone by the time the main thread runs this.
            OnMainWithInstance([token](ZBAnalyticsManager& m) { m.OnTokenReceived(token); });
        });
    if (messageSubscription_ == 0)
        messageSubscription_ = fcm.SubscribeMessageReceived([](const std::optional<platform::CloudMessage>& message) {
            OnMainWithInstance([message](ZBAnalyticsManager& m) { m.OnMessageReceived(message); });
        });
}

// Ends both subscriptions and sets their ids back to 0, the mark for "not subscribed". Without the
// reset SetFirebaseCloudMessaging would never subscribe again; with it, a second call here does
// nothing.
void ZBAnalyticsManager::RemoveFirebaseCloudMessagingReceiver() {
    auto& fcm = platform::Services::Messaging();
    if (tokenSubscription_ != 0) fcm.Unsubscribe(tokenSubscription_);
    if (messageSubscription_ != 0) fcm.Unsubscribe(messageSubscription_);
    tokenSubscription_ = messageSubscription_ = 0;
}

void ZBAnalyticsManager::OnTokenReceived(const std::string& token) {
    // Stored before the listener runs, so a listener that asks IsFirebaseCloudMessagingSwitchOpen
    // already gets true.
    platform::PlayerPrefs::SetString(texts::kPushTokenKey, token);
    ZBDebugger::LogDebug("Push token received: " + token);
    if (auto& cb = GameListeners::Get().OnNotificationTokenReceived) cb(token);
}

// The game hears only of messages that carry data pairs. An absent message, or one with an empty
// data map, is logged and goes no further.
void ZBAnalyticsManager::OnMessageReceived(const std::optional<platform::CloudMessage>& message) {
    if (!message) {
        ZBDebugger::LogDebug("Push message from  id ");
        return;
    }
    ZBDebugger::LogDebug("Push message from " + message->from + " id " + message->messageId);
    if (message->data.empty()) return;
    MessageData data;  // the game sees the pairs in the order they came
    for (const auto& [k, v] : message->data) {
        ZBDebugger::LogDebug("Push data " + k + " = " + v);
        data[k] = v;
    }
    if (auto& cb = GameListeners::Get().OnNotificationOnMessageReceived) cb(data);
}

// Answers false only when no token is stored and the switch is stored with a value other than 1. A
// stored token decides first, then a missing switch counts as open, as it does in
// SetFirebaseCloudMessaging.
bool ZBAnalyticsManager::IsFirebaseCloudMessagingSwitchOpen() {
    if (!platform::PlayerPrefs::GetString(texts::kPushTokenKey, "").empty()) return true;
    if (!platform::PlayerPrefs::HasKey(texts::kMessagingSwitchKey)) return true;
    return platform::PlayerPrefs::GetInt(texts::kMessagingSwitchKey, -1) == 1;
}

void ZBAnalyticsManager::SetFirebaseCloudMessagingSwitch(bool on) {
    const int wanted = on ? 1 : 0;
    // The fallback of -1 matches neither 0 nor 1, so the first call goes through whichever way it
    // switches. After that, a call with the value already stored changes nothing.
    if (platform::PlayerPrefs::GetInt(texts::kMessagingSwitchKey, -1) == wanted) return;
    auto& fcm = platform::Services::Messaging();
    fcm.SetTokenRegistrationOnInitEnabled(on);
    // Must be stored before the token request: its callback calls SetFirebaseCloudMessaging, which
    // reads this key and would return without subscribing if it still held 0.
    platform::PlayerPrefs::SetInt(texts::kMessagingSwitchKey, wanted);
    platform::PlayerPrefs::Save();
    if (on) {
        fcm.GetTokenAsync([](platform::ServiceResult<std::string> r) {
            if (!r.ok()) return;
            OnMainWithInstance([token = *r.value](ZBAnalyticsManager& m) {
                m.SetFirebaseCloudMessaging();
                if (auto& cb = GameListeners::Get().OnNotificationTokenReceived) cb(token);
                platform::PlayerPrefs::SetString(texts::kPushTokenKey, token);
                platform::PlayerPrefs::Save();
                ZBDebugger::LogDebug("Push token after switching on: " + token);
            });
        });
    } else {
        // The clean-up waits for the deletion to succeed. If it fails, the stored token and both
        // subscriptions stay as they are.
        fcm.DeleteTokenAsync([](platform::ServiceStatus s) {
            if (!s.ok()) return;
            OnMainWithInstance([](ZBAnalyticsManager& m) {
                platform::PlayerPrefs::SetString(texts::kPushTokenKey, "");
                platform::PlayerPrefs::Save();
                ZBDebugger::LogDebug("Push token deleted");
                m.RemoveFirebaseCloudMessagingReceiver();
                if (auto& cb = GameListeners::Get().OnNotificationTokenReceived) cb("");
            });
        });
    }
}

}  // namespace kit
