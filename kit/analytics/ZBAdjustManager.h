#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "kit/analytics/AppLifecycleCalls.h"
#include "kit/analytics/AttributionPolicy.h"
#include "kit/analytics/RetentionCounters.h"
#include "platform/engine/Component.h"
#include "platform/services/Attribution.h"

namespace kit {

/// Runs the attribution client: decides when it may start (at once, or after
/// level starts, a level end, rewarded or interstitial shows or game time, by
/// remote configuration), starts it once with consent, learns the install's
/// attribution (polling an organic first answer once a second, 58 times),
/// tells the game through the facade's user-source callbacks, reports and
/// stores it, and sends the kit's attribution events by remote token.
///
/// Main thread. The client's attribution callback is handed to the main
/// thread through the dispatcher; a second start never subscribes again.
class ZBAdjustManager : public platform::Component {
public:
    static ZBAdjustManager* Instance();

    std::string attributionNetwork;
    int attributionPollCount = 0;
    float adjustStartTime = 0;
    std::string Init_Switch_Key;
    std::string Initialization_Key;
    std::string Level_Start_Num_Key;
    std::string Adjust_Time_Key;
    std::string Adjust_X_Second_Key;
    bool adjustStarted = false;
    int gameTimeSeconds = 0;
    std::string initMode;
    bool attributionHandled = false;

    ZBAdjustManager();

    void InitAdjust();
    void InnerInitAdjust();
    /// Nothing before the client started; `zbEvent` other than None takes its
    /// token from the online event table. True when an event was sent.
    bool ADJTrackEvent(const std::string& adjEvent, ZBAdjustEvent zbEvent);
    /// Sends a non-empty token, started or not.
    void TrackEvent(const std::string& token);
    std::string HandleZBADJTrackEvent(ZBAdjustEvent zbEvent);

    int levelStartNum() const;
    int levelEndNum() const;
    int ivShowedCounts() const;
    int rvShowedCounts() const;
    /// Add `value` to the stored count.
    void set_levelStartNum(int value);
    void set_levelEndNum(int value);

    void LevelStart();
    void LevelEnd();
    void ShowRv();
    void ShowRvOrIv();
    void CreateTimer();
    void CreateXSecondTimer();
    void StartXSecond();
    void EventGameTime(int playedTime);
    void StartGameTimeInitAdjust();
    static bool isOrganic(const std::string& network) { return AttributionPolicy::IsOrganic(network); }
    /// The client's first attribution, on the main thread.
    void attributionChangedDelegate(const platform::AdjustAttribution& attribution);
    void CallGetAttribution();
    void UserGroupEvent();
    std::optional<platform::AdjustAttribution> GetAttributionInfo();
    void GetNativeAttribution(const std::string&) {}

    // The app's focus and quit reach these from creation on.
    void OnApplicationFocus(bool focus);
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    void Update() override;
    /// Polling state, for the kit lab's summary.
    bool polling() const { return polling_.polling(); }

private:
    GameTimeClock Clock() const;
    void Suspend();
    void UserSource(bool organic, const std::string& network, const std::string& clickLabel);
    void HandAnalytics(const std::string& network, const AttributionNames& names, const std::string& clickLabel);
    void Save(const std::string& network, const AttributionNames& names, const std::string& clickLabel);
    AttributionNames NamesOf(const platform::AdjustAttribution& a);
    void Report(const platform::AdjustAttribution& a);
    int SecondsSinceStart() const;

    AttributionPolling polling_;
    std::optional<double> nextPoll_, nextStartCheck_, nextXSecond_;
    // Last, so it goes first: no app call reaches a half-destroyed manager.
    AppLifecycleCalls lifecycle_{AppLifecycleCalls::Of(this)};
};

}  // namespace kit
