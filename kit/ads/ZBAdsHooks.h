#pragma once
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/services/MaxClient.h"

namespace kit {

/// What the ad units ask of the rest of the kit: analytics, ad revenue,
/// key events, attribution, remote values and the facade's loading view. The
/// analytics manager fills these at its start; an empty hook does nothing (a
/// remote read then answers its default). Main thread only.
struct ZBAdsHooks {
    /// An analytics event to every platform.
    std::function<void(std::string_view name, const nlohmann::json& params)> trackEvent;
    /// One paid MAX impression (revenue report).
    std::function<void(const platform::MaxAdInfo& info)> trackMaxRevenue;
    /// One impression for the key events (the key-event ad type, revenue).
    std::function<void(int adsType, double revenue)> logKeyEvent;
    /// An attribution event by the kit's event name (the token is looked up there).
    std::function<void(std::string_view event)> adjTrackEvent;
    std::function<void()> initAdjust;
    /// The n-th rewarded show started (the once-per-install attribution event).
    std::function<void(int showTimes)> adjRvShowTimeEvent;
    std::function<void(std::string_view name, const nlohmann::json& value)> setUserProperty;
    std::function<std::string(std::string_view key, std::string_view defaultValue)> getRemoteConfigStr;
    std::function<void()> hideRewardLoadingView;

    static ZBAdsHooks& Get();

    // The calls, each doing nothing when its hook is empty.
    static void TrackEvent(std::string_view name, const nlohmann::json& params = nlohmann::json::object());
    static void TrackMaxRevenue(const platform::MaxAdInfo& info);
    static void LogKeyEvent(int adsType, double revenue);
    static void AdjTrackEvent(std::string_view event);
    static void InitAdjust();
    static void AdjRvShowTimeEvent(int showTimes);
    static void SetUserProperty(std::string_view name, const nlohmann::json& value);
    static std::string GetRemoteConfigStr(std::string_view key, std::string_view defaultValue);
    static void HideRewardLoadingView();
};

}  // namespace kit
