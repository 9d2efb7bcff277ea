#pragma once
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "kit/ads/AdRoute.h"
#include "kit/analytics/AttributionPolicy.h"
#include "platform/services/AdmobClient.h"
#include "platform/services/MaxClient.h"
#include "platform/services/TopOnClient.h"

namespace kit {

/// What the ad units ask of the rest of the kit: analytics, ad revenue,
/// key events, attribution, remote values and the facade's loading view. By
/// default they reach the kit's analytics managers (KitAnalytics); tests put
/// their own in. An empty hook does nothing (a remote read then answers its
/// default). Main thread only.
struct ZBAdsHooks {
    /// An analytics event to every platform.
    std::function<void(std::string_view name, const nlohmann::ordered_json& params)> trackEvent;
    /// One paid MAX impression (revenue report).
    std::function<void(const platform::MaxAdInfo& info)> trackMaxRevenue;
    /// One TopOn impression (revenue report).
    std::function<void(const platform::TopOnAdInfo& info)> trackTopOnRevenue;
    /// A full-screen show request took a route (the kit lab's summary listens).
    std::function<void(ZBAdsManager::ADType type, AdRoute::Way way, AdRoute::Target target)> routeChosen;
    /// One paid AdMob impression (revenue report): the serving source, the
    /// value, the ad type's member name and the placement.
    std::function<void(const platform::AdmobAdapterResponseInfo& source, const platform::AdmobAdValue& value,
                       std::string_view format, std::string_view placement)>
        trackAdmobImpression;
    /// One H5 impression (revenue report): its revenue and the format text.
    std::function<void(double revenue, std::string_view format)> trackH5Revenue;
    /// One impression for the key events (the key-event ad type, revenue).
    std::function<void(int adsType, double revenue)> logKeyEvent;
    /// An attribution event (its token is looked up by the attribution side).
    std::function<void(ZBAdjustEvent event)> adjTrackEvent;
    std::function<void()> initAdjust;
    /// The n-th rewarded show started (the once-per-install attribution event).
    std::function<void(int showTimes)> adjRvShowTimeEvent;
    std::function<void(std::string_view name, const nlohmann::json& value)> setUserProperty;
    std::function<std::string(std::string_view key, std::string_view defaultValue)> getRemoteConfigStr;
    /// Empty: the text read parsed as a whole number (the default when it is not one).
    std::function<int(std::string_view key, int defaultValue)> getRemoteConfigInt;
    /// The rewarded button was pressed at a position.
    std::function<void(std::string_view position)> logRewardBtnClick;
    // The host app's side (the native bridge).
    std::function<void(int seconds)> showRewardLoadingView;
    std::function<void()> hideRewardLoadingView;
    std::function<void(std::string_view message)> showToast;
    std::function<bool()> h5AdsReady;
    std::function<double()> getCurrentAdRevenue;
    /// Asks the host to show an H5 ad of an ad type (its number); false when
    /// the host refused the call.
    std::function<bool(int adType)> showH5Ads;

    /// The hooks in use; KitAnalytics() until replaced.
    static ZBAdsHooks& Get();
    /// Hooks that reach ZBAnalyticsManager, ZBKeyEventsManager, the facade's
    /// loading view, the native bridge's toast and the host's H5 ads.
    static ZBAdsHooks KitAnalytics();

    // The calls, each doing nothing when its hook is empty.
    static void TrackEvent(std::string_view name, const nlohmann::ordered_json& params = nlohmann::ordered_json::object());
    static void TrackMaxRevenue(const platform::MaxAdInfo& info);
    static void TrackTopOnRevenue(const platform::TopOnAdInfo& info);
    static void RouteChosen(ZBAdsManager::ADType type, AdRoute::Way way, AdRoute::Target target);
    static void TrackAdmobImpression(const platform::AdmobAdapterResponseInfo& source,
                                     const platform::AdmobAdValue& value, std::string_view format,
                                     std::string_view placement);
    static void TrackH5Revenue(double revenue, std::string_view format);
    static void LogKeyEvent(int adsType, double revenue);
    static void AdjTrackEvent(ZBAdjustEvent event);
    static void InitAdjust();
    static void AdjRvShowTimeEvent(int showTimes);
    static void SetUserProperty(std::string_view name, const nlohmann::json& value);
    static std::string GetRemoteConfigStr(std::string_view key, std::string_view defaultValue);
    static int GetRemoteConfigInt(std::string_view key, int defaultValue);
    static void LogRewardBtnClick(std::string_view position);
    static void ShowRewardLoadingView(int seconds);
    static void HideRewardLoadingView();
    static void ShowToast(std::string_view message);
    /// False when the hook is empty.
    static bool H5AdsReady();
    /// -1 when the hook is empty or the host's answer is not a finite number of at least 0.
    static double GetCurrentAdRevenue();
    /// False when the hook is empty or the host refused.
    static bool ShowH5Ads(int adType);
};

}  // namespace kit
