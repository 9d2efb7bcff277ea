#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "kit/ads/ZBAdsManager.h"
#include "kit/core/ZBSingleton.h"
#include "platform/engine/Routine.h"

namespace kit {

/// When the AdMob app-open ad (the splash) shows: once at a cold start, after
/// waiting up to loadTimeout s for it, and at hot starts, when the player comes
/// back after a long enough absence and no other full-screen ad holds the
/// game's focus. The start-up callback runs once: here when no splash shows,
/// else when the shown splash closes or fails (the app-open unit's part).
/// Main thread only; the client's app-state events are handed to it.
class ZBSplashAd : public ZBSingleton<ZBSplashAd> {
public:
    using SplashType = ZBAdsManager::SplashType;

    /// The app-open unit as this policy uses it (the AdMob adapter's load,
    /// readiness and show). Empty parts do nothing and read as not ready.
    struct AppOpenUnit {
        std::function<void()> LoadSplash;
        std::function<bool()> IsReadySplash;
        std::function<void(SplashType)> ShowSplash;
        /// Its ad is on screen now.
        std::function<bool()> IsOnScreen;
    };
    static inline AppOpenUnit appOpenUnit;

    // Remote keys (texts of this policy) and their defaults.
    static constexpr const char* FirstLaunchSwitchKey = "splash_first_launch";
    static constexpr const char* ColdStartSwitchKey = "splash_cold_start";
    static constexpr const char* HotStartSwitchKey = "splash_hot_start";
    static constexpr const char* HotStartMinBackgroundKey = "splash_hot_min_background_sec";
    static constexpr const char* LoadTimeoutKey = "splash_load_timeout_sec";
    static constexpr int DefaultMinBackgroundSeconds = 30;
    static constexpr int DefaultLoadTimeoutSeconds = 5;
    /// The longest cold-start wait a remote value can ask for.
    static constexpr int MaxLoadTimeoutSeconds = 60;

    /// Another full-screen ad holds the game's focus (the ads manager's pause and resume).
    bool otherAdsOnShow = false;
    /// The start-up callback; called once, then cleared (here or by the app-open unit).
    std::function<void()> _callback;
    /// Seconds since start-up (unscaled) when the app last went to the background;
    /// empty until it has, and again once a return has been decided on.
    std::optional<float> backgroundTime;
    bool skipFirstAppState = true;
    std::int32_t loadTimeout = DefaultLoadTimeoutSeconds;

    /// Keeps the callback and starts the cold-start load wait. Once per process.
    void InitSplash(std::function<void()> callback);
    void InitAdmobSplash();
    /// The load wait: each frame until the ad is ready or loadTimeout s of
    /// unscaled time have passed (the wait ends even while the game's time
    /// stands still), then the cold decision.
    platform::Routine LoadSplashAdWithTimeout();
    void CanShowSplash(bool isCold);
    /// The client's app-state event: false background, true foreground. The
    /// first event is dropped.
    void OnAppStateChanged(bool foreground);
    /// Calls the start-up callback when set, clearing it first.
    void CallCallback();

    /// Seconds since start-up, unscaled: the absence clock.
    static float Now();

private:
    bool subscribed_ = false;
};

}  // namespace kit
