#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kit/analytics/AnalyticsParams.h"
#include "kit/analytics/AnalyticsSources.h"
#include "kit/analytics/AppLifecycleCalls.h"
#include "kit/analytics/AttributionPolicy.h"
#include "kit/analytics/HeldFirebaseEvents.h"
#include "kit/analytics/RetentionCounters.h"
#include "kit/analytics/RevenueSplit.h"
#include "kit/core/StageResult.h"
#include "kit/core/TrackEventPlatform.h"
#include "kit/core/ZBSingleton.h"
#include "platform/services/CloudMessaging.h"
#include "platform/services/FirebaseAnalytics.h"

namespace kit {

/// The kit's one entry point for analytics: starts the Firebase, ThinkingData
/// and Facebook clients and the remote configuration, routes events to
/// Firebase, ThinkingData or both (Firebase held back until the remote
/// configuration is active), levels, user properties and counters, remote
/// reads, messaging, revenue and purchase reports.
///
/// Main thread only. Every client callback (dependency check, fetch,
/// activation, tokens, messages, Facebook's start) is handed to the main
/// thread through the dispatcher before it touches any state here.
class ZBAnalyticsManager : public ZBSingleton<ZBAnalyticsManager> {
public:
    enum class ZBRevenueTrackType { AdjustSource = 0, FirebaseSource = 1 };

    /// One MAX impression, as its revenue callback gives it.
    struct MaxImpression {
        std::string networkName, adUnitId, adFormat, placement;
        double revenue = 0;
    };
    /// One TopOn impression callback.
    struct TopOnAdEvent {
        double publisherRevenue = 0;
        int networkFirmId = 0;
        std::string adUnitId, adFormat, networkPlacementId;
    };

    ZBAnalyticsManager();

    bool analyticsStarted = false;
    bool remoteConfigReady = false;
    HeldFirebaseEvents pendingFirebaseEvents;
    /// One-shot start-up hook of a purchase module: called once right after
    /// ThinkingData started, then cleared.
    std::function<void()> mPurchaseInit;
    double startRealtime = 0;
    bool levelInProgress = false;
    std::int32_t levelStartTime = 0;
    std::int32_t levelEndTime = 0;
    std::string staticSaveKey_DeviceID;
    std::vector<std::string> knownRemoteKeys;
    std::vector<std::string> reportedRemoteKeys;
    ParamMap commonAttributes = ParamMap::object();

    /// The clock, draws, locale and time zone the manager uses; tests set them.
    static AnalyticsSources& Sources();
    static void SetSources(AnalyticsSources sources);

    // --- start-up and routing ---
    void InitializeSdk();
    void TrackEvent(const std::string& name, TrackEventPlatform platform);
    void TrackEvent(const std::string& name, const std::string& key, const nlohmann::ordered_json& value,
                    TrackEventPlatform platform);
    void TrackEvent(const std::string& name, const std::string& key1, const nlohmann::ordered_json& value1,
                    const std::string& key2, const nlohmann::ordered_json& value2, TrackEventPlatform platform);
    void TrackEvent(const std::string& name, const ParamMap& params, TrackEventPlatform platform);
    /// Firebase side of routing: merged with the common attributes; held
    /// back (one per name) until the remote configuration is ready.
    void LogEvent(const std::string& name, const ParamMap& params);
    /// ThinkingData side of routing, merged with the common attributes.
    void Track(const std::string& name, const ParamMap& params);
    /// ThinkingData event without properties or common attributes.
    void Track(const std::string& name);
    /// Firebase events sent at once: no gate, no attributes.
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& parameter,
                  const std::variant<std::string, std::int64_t, double>& value);
    void LogEvent(const std::string& name, const std::vector<platform::FirebaseParameter>& parameters);
    /// `level`: a text or a whole number; anything else does nothing.
    void LevelEnter(const nlohmann::ordered_json& level, const ParamMap* extra = nullptr);
    void LevelEnd(const nlohmann::ordered_json& level, StageResult result, const ParamMap* extra = nullptr);
    void LogRewardBtnShow(const std::string& adPosition);
    void LogRewardBtnClick(const std::string& adPosition);
    void InitAdjust();
    void ADJTrackEvent(const std::string& token, ZBAdjustEvent event);
    void SetLogEnable(bool on);
    void StartLogCacheEvent();
    /// Sends the held events whose drain ticks have come (one per tick).
    void LogFirebaseCacheEvent();

    // --- remote configuration and messaging ---
    void InitFirebase();
    void FetchDataAsync();
    /// The fetch's continuation, on the main thread.
    void FetchComplete(bool completed);
    std::string GetRemoteConfigStr(const std::string& key, const std::string& defaultValue);
    int GetRemoteConfigInt(const std::string& key, int defaultValue);
    bool GetRemoteConfigBool(const std::string& key, bool defaultValue);
    /// Subscribes the two handlers when the switch allows; once only, however
    /// often it is called.
    void SetFirebaseCloudMessaging();
    void RemoveFirebaseCloudMessagingReceiver();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::optional<platform::CloudMessage>& message);
    void SetFirebaseCloudMessagingSwitch(bool on);
    bool IsFirebaseCloudMessagingSwitchOpen();

    // --- user properties and counters ---
    void SetUserProperties(const ParamMap& properties, bool setOnce);
    void UserSetOnce(const ParamMap& properties);
    void SetSuperProperties(const ParamMap& properties);
    void SetUserId(const std::string& userId);
    void SetInnerUserRegisterTimeProperties();
    void SetInnerPublicProperties();
    void SetNewDeviceEvent();
    void SetUserLoginProperties();
    const ParamMap& GetCommonAttribute();
    std::string GetAttributeDayValue(int day);
    int GetIntervalDays();
    /// The stored last login; local now when the stored text does not parse
    /// (as on the first run, whose default text never parses).
    LocalDateTime LastLoginTime();
    void SaveLastLoginTime(const LocalDateTime& time);
    int LoginDay();
    /// Stores LoginDay() + 1; `day` is not used.
    void AddLoginDay(int day = 0);
    int WeekendLoginDay();
    /// Stores WeekendLoginDay() + 1; `day` is not used.
    void AddWeekendLoginDay(int day = 0);
    bool IsWeekend();
    bool IsWeekend(const LocalDateTime& time) { return time.IsWeekend(); }
    int ActivityTime();
    void SaveActivityTime(int seconds);
    int WeekendActivityTime();
    void WeekendSaveActivityTime(int seconds);
    /// Adds the seconds since the last addition (not since start-up) to the
    /// active totals and sends them as minutes.
    void UserActiveTime();
    void PrepareDeviceID();
    std::string GetDeviceId();

    // --- revenue ---
    void TrackRevenueEvent(const MaxImpression& impression);
    void TrackTopOnRevenueEvent(const TopOnAdEvent& adEvent);
    void TrackH5RevenueEvent(double revenue, const std::string& adFormat);
    std::string GetRevenueTrackSource(ZBRevenueTrackType type);
    /// Sends the rewarded-time attribution event on the show whose count
    /// equals the configured one; the once-per-install flag is set only when
    /// the event really went out.
    void ADJRVShowTimeEvent(int times);

    // --- purchases ---
    void IAPBtnShow(const std::string& productName, const std::string& productId, const std::string& currency,
                    const std::string& price);
    void IAPBtnClick(const std::string& eventName, const std::string& productName, const std::string& productId,
                     const std::string& currency, const std::string& price, const std::string& gameExtra);
    void IAPClientFinish(const std::string& productName, const std::string& productId, const std::string& orderId,
                         const std::string& currency, const std::string& price, const std::string& gameExtra,
                         const std::string& productType);
    void IAPSuccess(const std::string& productName, const std::string& productId, const std::string& orderId,
                    const std::string& currency, const std::string& price, const std::string& gameExtra,
                    const std::string& productType, const std::string& environment, bool orderAlreadyKnown);
    void IAPFail(const std::string& productName, const std::string& productId, const std::string& orderId,
                 const std::string& currency, const std::string& price, const std::string& gameExtra,
                 const std::string& failReason);
    void FirstPurchase();
    void FB_TrackEvent(const std::string& productId, const std::string& currency, const std::string& price);

    // --- application lifecycle: the app's focus and quit reach these from creation on;
    // a focus loss and the quit send the held Firebase events still waiting ---
    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool focus);
    void OnApplicationQuit();

    void Update() override;

private:
    LocalDateTime LastLoginTimeOr(const LocalDateTime& now);
    bool TDConfigured(const char* call);
    void InitTD();
    void InitFacebook();
    void SendFirebase(const std::string& name, const ParamMap& params);
    void FirebaseSide(const std::string& name, const ParamMap& params, bool tellReplaced);
    void TrackSide(const std::string& name, const ParamMap& params, bool tellReplaced);
    /// MergeParams, with a debug line naming the caller's keys the kit's replaced.
    ParamMap MergeTelling(const std::string& name, const ParamMap& caller, const ParamMap& kitEntries,
                          bool tellReplaced);
    void OnActivated();
    /// Sends what the drain still holds, at once (the app leaving or quitting).
    void SendHeldNow();
    void FetchFailed(const std::string& why);
    std::string RemoteValue(const std::string& key);
    void ReportUnseenKey(const std::string& key, const std::string& value);
    void RecordOnline(const std::string& key, const std::string& form);
    void PurchaseEvent(const std::string& name, const std::string& productName, const std::string& productId,
                       const std::string& orderId, const std::string& currency, const std::string& price,
                       const std::string& productType, const std::optional<bool>& orderKnown);
    void ReportRevenue(const std::string& platformText, const std::string& network, const std::string& unit,
                       const std::string& format, double revenue, const std::string& placement);

    ActiveTimeMark activeMark_;
    std::optional<double> selfCallAt_;
    int tokenSubscription_ = 0;
    int messageSubscription_ = 0;
    // Last, so it goes first: no app call reaches a half-destroyed manager.
    AppLifecycleCalls lifecycle_{AppLifecycleCalls::Of(this)};
};

}  // namespace kit
