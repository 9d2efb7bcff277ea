/*
 * Decides whether the app-open ad shows at start-up and when the player returns to the app.
 * Start-up loads the ad and polls it each frame up to a time limit, then takes the cold decision,
 * which either shows the ad or lets the game start through the stored callback. Only after that
 * does it listen for app-state changes, which record when the app left and take the hot decision
 * when it comes back. The ad itself is reached through the replaceable functions of appOpenUnit,
 * and an empty one counts as not ready or does nothing.
 */
#include "kit/ads/ZBSplashAd.h"

#include <algorithm>
#include <any>
#include <string>

#include "kit/ads/ZBAdsHooks.h"
#include "kit/core/Loom.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBEasySaveManager.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Time.h"
#include "platform/services/Services.h"

namespace kit {

namespace {

using S = ZBInnerStaticSting;

bool RemoteSwitch(const char* key, const char* defaultValue) {
    return ZBAdsHooks::GetRemoteConfigStr(key, defaultValue) == S::SwitchOn;
}

bool IsReady() {
    auto& unit = ZBSplashAd::appOpenUnit;
    return unit.IsReadySplash && unit.IsReadySplash();
}
void Load() {
    if (auto& load = ZBSplashAd::appOpenUnit.LoadSplash) load();
}
void Show(ZBSplashAd::SplashType type) {
    if (auto& show = ZBSplashAd::appOpenUnit.ShowSplash) show(type);
}

}  // namespace

float ZBSplashAd::Now() { return static_cast<float>(platform::Time::realtimeSinceStartup()); }

void ZBSplashAd::InitSplash(std::function<void()> callback) {
    // Stored before the wait starts, because the decision at the end of the wait may call it.
    _callback = std::move(callback);
    InitAdmobSplash();
}

void ZBSplashAd::InitAdmobSplash() {
    // A negative wait is no wait; a huge one would hold the game's start for good.
    loadTimeout = std::clamp(ZBAdsHooks::GetRemoteConfigInt(LoadTimeoutKey, DefaultLoadTimeoutSeconds), 0, MaxLoadTimeoutSeconds);
    StartCoroutine(LoadSplashAdWithTimeout());
    ZBDebugger::LogDebug("Splash load wait of " + std::to_string(loadTimeout) + " s");
}

platform::Routine ZBSplashAd::LoadSplashAdWithTimeout() {
    Load();
    float elapsed = 0;
    // With a limit of 0 the loop is never entered and the decision follows the load call directly.
    while (!(elapsed >= static_cast<float>(loadTimeout) || IsReady())) {
        co_await platform::NextFrame();
        // Unscaled: a game paused at time scale 0 must still start.
        elapsed += platform::Time::unscaledDeltaTime();
    }
    // Reached both when the ad is ready and when time ran out; the decision asks for readiness
    // again to tell them apart.
    CanShowSplash(true);
}

void ZBSplashAd::CallCallback() {
    // Taken out and cleared before the call, so a second call does nothing.
    auto callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
}

void ZBSplashAd::CanShowSplash(bool isCold) {
    ZBAdsHooks::TrackEvent(S::EventSplashCheck);
    const char* outcome = S::EventSplashSkipped;
    if (isCold) {
        ZBEasySaveManager* store = ZBEasySaveManager::Instance();
        // The same key text names the remote switch and the locally stored mark. A stored 0 or no
        // value means the first launch.
        const bool firstLaunch = store->LoadSimpleDataInt(FirstLaunchSwitchKey, 0) == 0;
        const bool firstSwitch = RemoteSwitch(FirstLaunchSwitchKey, S::SwitchOff);
        const bool coldSwitch = RemoteSwitch(ColdStartSwitchKey, S::SwitchOn);
        ZBDebugger::LogDebug("Splash cold start: first launch " + std::to_string(firstLaunch) + ", first-launch switch " +
                             std::to_string(firstSwitch) + ", cold switch " + std::to_string(coldSwitch));
        // Marked whatever the outcome, so the first-launch rule applies to one start only. With
        // the default switches, the first launch shows no splash and the second may show one.
        if (firstLaunch) store->SaveSimpleDataInt(FirstLaunchSwitchKey, 1);
        if (!(firstLaunch ? firstSwitch : coldSwitch)) {
            CallCallback();
        } else if (otherAdsOnShow) {
            // The game showed an ad of its own during the wait: one full-screen ad at a time.
            ZBDebugger::LogDebug("Splash cold start: another ad on show");
            CallCallback();
        } else if (IsReady()) {
            // The start-up callback is not called on this path: it stays stored for the app-open
            // unit to call when the ad closes or fails.
            Show(SplashType::Cold);
            ZBAdsHooks::TrackEvent(S::EventSplashShowCall);
            outcome = S::EventSplashShown;
        } else {
            // The game starts first, and the load then prepares an ad for a later return.
            CallCallback();
            Load();
            ZBDebugger::LogDebug("Splash not ready at the cold start: loading for later");
            outcome = S::EventSplashNotReady;
        }
        ZBAdsHooks::TrackEvent(outcome);
        // Subscribing after the cold decision keeps app-state events from starting a hot decision
        // during the load wait. The flag keeps the listener from being set twice.
        if (!subscribed_) {
            subscribed_ = true;
            // The client's events come from its own thread: handed to the main thread first.
            const platform::Handle<ZBSplashAd> self(this);
            platform::Services::Admob().SetAppStateListener([self](bool foreground) {
                Loom::QueueOnMainThread([self, foreground](const std::any&) {
                    // The object may be gone by the time the queued call runs, so the handle is
                    // resolved here and not when the event arrives.
                    if (ZBSplashAd* splash = self.get()) splash->OnAppStateChanged(foreground);
                });
            });
        }
        return;
    }

    ZBDebugger::LogDebug("Splash hot start: another ad on show " + std::to_string(otherAdsOnShow));
    // A return during the app-open ad itself is no new start either: loading
    // again would take down the ad on screen.
    auto& onScreen = appOpenUnit.IsOnScreen;
    if (otherAdsOnShow || (onScreen && onScreen())) return;
    const bool hotSwitch = RemoteSwitch(HotStartSwitchKey, S::SwitchOn);
    ZBDebugger::LogDebug("Splash hot switch " + std::to_string(hotSwitch));
    // A return whose leaving was never seen is no known absence: never one of
    // the whole time since start-up.
    const std::optional<float> left = std::exchange(backgroundTime, std::nullopt);
    if (hotSwitch && left) {
        const float e = Now() - *left;
        const int m = ZBAdsHooks::GetRemoteConfigInt(HotStartMinBackgroundKey, DefaultMinBackgroundSeconds);
        ZBDebugger::LogDebug("Splash absence " + std::to_string(e) + " s of at least " + std::to_string(m));
        // With the default of 30 s, leaving at 100 s and returning at 125 s is too short, while
        // returning at 135 s passes.
        if (e >= static_cast<float>(m)) {
            if (IsReady()) {
                Show(SplashType::Hot);
                ZBAdsHooks::TrackEvent(S::EventSplashShowCall);
                outcome = S::EventSplashShown;
            } else {
                ZBDebugger::LogDebug("Splash not ready at the hot start");
                ZBAdsHooks::TrackEvent(S::EventSplashNotReady);
                Load();
                // Returns here because the not-ready event has been sent; going on would also
                // report the return as skipped.
                return;
            }
        }
    }
    // Reports a shown ad, or a skip when the switch is off, the departure is unknown or the
    // absence was too short.
    ZBAdsHooks::TrackEvent(outcome);
}

void ZBSplashAd::OnAppStateChanged(bool foreground) {
    // The first event is dropped whichever state it reports. If it was a departure, no time is
    // recorded, and the return after it counts as skipped.
    if (skipFirstAppState) {
        skipFirstAppState = false;
        return;
    }
    if (!foreground) {
        backgroundTime = Now();
        ZBDebugger::LogDebug("App to the background at " + std::to_string(*backgroundTime));
        return;
    }
    ZBDebugger::LogDebug("App to the foreground");
    CanShowSplash(false);
}

}  // namespace kit
