/*
 * Connects the ad units to analytics, attribution, remote values and the host app through one
 * replaceable set of functions. A unit calls a static method, which looks up the set through Get
 * and forwards to the matching hook, or falls back to a harmless result when that hook is empty.
 * KitAnalytics builds the default set, whose functions pass calls on to the kit's managers, the
 * native bridge or the host. Host failures are logged and turned into false or -1 here, so callers
 * deal with plain values.
 */
#include "kit/ads/ZBAdsHooks.h"

#include <charconv>
#include <cmath>

#include "kit/analytics/ZBAnalyticsManager.h"
#include "kit/analytics/ZBKeyEventsManager.h"
#include "kit/core/ZBNativeInterface.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

namespace kit {

namespace {

platform::IHostNative& Host() { return platform::Services::Host(); }

// Reduces a host status to a bool and logs the error text under the call's name when it failed.
bool Done(const char* call, const platform::ServiceStatus& status) {
    if (!status.ok()) platform::Log::Warningf("ads: the host's {} failed: {}", call, status.error);
    return status.ok();
}

}  // namespace

// Built on the first call and shared from then on. The reference is mutable, so assigning to it or
// to one of its members changes what later calls reach.
ZBAdsHooks& ZBAdsHooks::Get() {
    static ZBAdsHooks hooks = KitAnalytics();
    return hooks;
}

// The functions look up their manager when they run, not when the set is built. routeChosen and
// trackAdmobImpression are not filled in, so those two calls do nothing until someone sets them.
ZBAdsHooks ZBAdsHooks::KitAnalytics() {
    ZBAdsHooks h;
    h.trackEvent = [](std::string_view name, const nlohmann::ordered_json& params) {
        ZBAnalyticsManager::Instance()->TrackEvent(std::string(name), params, TrackEventPlatform::All);
    };
    h.trackMaxRevenue = [](const platform::MaxAdInfo& info) {
        // The values are passed by position, so their order must follow the fields of the type
        // that the manager takes.
        ZBAnalyticsManager::Instance()->TrackRevenueEvent(
            {info.networkName, info.adUnitIdentifier, info.adFormat, info.placement, info.revenue});
    };
    h.trackTopOnRevenue = [](const platform::TopOnAdInfo& i) {
        // Also passed by position, and in a different order from the MAX report: here the revenue
        // comes first.
        ZBAnalyticsManager::Instance()->TrackTopOnRevenueEvent(
            {i.publisherRevenue, i.networkFirmId, i.adUnitId, i.adFormat, i.networkPlacementId});
    };
    h.trackH5Revenue = [](double revenue, std::string_view format) {
        ZBAnalyticsManager::Instance()->TrackH5RevenueEvent(revenue, std::string(format));
    };
    h.logKeyEvent = [](int adsType, double revenue) { ZBKeyEventsManager::Instance()->LogEvents(adsType, revenue); };
    h.adjTrackEvent = [](ZBAdjustEvent event) { ZBAnalyticsManager::Instance()->ADJTrackEvent("", event); };
    h.initAdjust = [] { ZBAnalyticsManager::Instance()->InitAdjust(); };
    h.adjRvShowTimeEvent = [](int times) { ZBAnalyticsManager::Instance()->ADJRVShowTimeEvent(times); };
    h.setUserProperty = [](std::string_view name, const nlohmann::json& value) {
        // Wraps the single property in an object with one key, since the manager takes a set of
        // properties.
        ZBAnalyticsManager::Instance()->SetUserProperties(nlohmann::ordered_json{{std::string(name), value}}, false);
    };
    h.getRemoteConfigStr = [](std::string_view key, std::string_view defaultValue) {
        return ZBAnalyticsManager::Instance()->GetRemoteConfigStr(std::string(key), std::string(defaultValue));
    };
    h.getRemoteConfigInt = [](std::string_view key, int defaultValue) {
        return ZBAnalyticsManager::Instance()->GetRemoteConfigInt(std::string(key), defaultValue);
    };
    h.logRewardBtnClick = [](std::string_view position) {
        ZBAnalyticsManager::Instance()->LogRewardBtnClick(std::string(position));
    };
    // The facade's loading view is the native bridge's; ads stay below the facade.
    h.showRewardLoadingView = [](int seconds) { ZBNativeInterface::Instance()->ShowLoadingView(seconds); };
    h.hideRewardLoadingView = [] { ZBNativeInterface::Instance()->HideLoadingView(); };
    h.showToast = [](std::string_view message) { ZBNativeInterface::Instance()->ShowToast(std::string(message)); };
    // H5 calls go to the host itself: its refusal of a show must be seen.
    h.h5AdsReady = [] {
        auto r = Host().H5AdsReady();
        if (!r.ok()) platform::Log::Warningf("ads: the host's H5AdsReady failed: {}", r.error);
        // The value is read only after the call succeeded; a failed call counts as not ready.
        return r.ok() && *r.value;
    };
    h.getCurrentAdRevenue = [] {
        auto r = Host().GetCurrentAdRevenue();
        if (!r.ok()) platform::Log::Warningf("ads: the host's GetCurrentAdRevenue failed: {}", r.error);
        // A failed call gives -1, the same answer that GetCurrentAdRevenue gives for an unusable
        // number.
        return r.ok() ? *r.value : -1.0;
    };
    h.showH5Ads = [](int adType) { return Done("ShowH5Ads", Host().ShowH5Ads(adType)); };
    return h;
}

// Calling an empty std::function throws, so the hook is tested first. The other forwarders without
// a result work the same way.
void ZBAdsHooks::TrackEvent(std::string_view name, const nlohmann::ordered_json& params) {
    if (auto& h = Get().trackEvent) h(name, params);
}
void ZBAdsHooks::TrackMaxRevenue(const platform::MaxAdInfo& info) {
    if (auto& h = Get().trackMaxRevenue) h(info);
}
void ZBAdsHooks::TrackTopOnRevenue(const platform::TopOnAdInfo& info) {
    if (auto& h = Get().trackTopOnRevenue) h(info);
}
void ZBAdsHooks::RouteChosen(ZBAdsManager::ADType type, AdRoute::Way way, AdRoute::Target target) {
    if (auto& h = Get().routeChosen) h(type, way, target);
}
void ZBAdsHooks::TrackAdmobImpression(const platform::AdmobAdapterResponseInfo& source,
                                      const platform::AdmobAdValue& value, std::string_view format,
                                      std::string_view placement) {
    if (auto& h = Get().trackAdmobImpression) h(source, value, format, placement);
}
void ZBAdsHooks::TrackH5Revenue(double revenue, std::string_view format) {
    if (auto& h = Get().trackH5Revenue) h(revenue, format);
}
void ZBAdsHooks::LogKeyEvent(int adsType, double revenue) {
    if (auto& h = Get().logKeyEvent) h(adsType, revenue);
}
void ZBAdsHooks::AdjTrackEvent(ZBAdjustEvent event) {
    if (auto& h = Get().adjTrackEvent) h(event);
}
void ZBAdsHooks::InitAdjust() {
    if (auto& h = Get().initAdjust) h();
}
void ZBAdsHooks::AdjRvShowTimeEvent(int showTimes) {
    if (auto& h = Get().adjRvShowTimeEvent) h(showTimes);
}
void ZBAdsHooks::SetUserProperty(std::string_view name, const nlohmann::json& value) {
    if (auto& h = Get().setUserProperty) h(name, value);
}
// Without a hook the default is copied into a new string, so the result does not depend on the
// caller's view staying alive.
std::string ZBAdsHooks::GetRemoteConfigStr(std::string_view key, std::string_view defaultValue) {
    if (auto& h = Get().getRemoteConfigStr) return h(key, defaultValue);
    return std::string(defaultValue);
}
// With its own hook set, that hook's answer is returned unchecked. Otherwise the value is read as
// text, with the default written out as text, so an unset key comes back as the same number.
int ZBAdsHooks::GetRemoteConfigInt(std::string_view key, int defaultValue) {
    if (auto& h = Get().getRemoteConfigInt) return h(key, defaultValue);
    const std::string text = GetRemoteConfigStr(key, std::to_string(defaultValue));
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits an int: "12" gives 12, while "12s", " 12", an
    // empty text or an overflowing number gives the default.
    return ec == std::errc() && end == text.data() + text.size() ? value : defaultValue;
}
void ZBAdsHooks::LogRewardBtnClick(std::string_view position) {
    if (auto& h = Get().logRewardBtnClick) h(position);
}
void ZBAdsHooks::ShowRewardLoadingView(int seconds) {
    if (auto& h = Get().showRewardLoadingView) h(seconds);
}
void ZBAdsHooks::HideRewardLoadingView() {
    if (auto& h = Get().hideRewardLoadingView) h();
}
void ZBAdsHooks::ShowToast(std::string_view message) {
    if (auto& h = Get().showToast) h(message);
}
bool ZBAdsHooks::H5AdsReady() {
    auto& h = Get().h5AdsReady;
    // The emptiness test comes first and stops the call when there is no hook.
    return h && h();
}
double ZBAdsHooks::GetCurrentAdRevenue() {
    auto& h = Get().getCurrentAdRevenue;
    const double v = h ? h() : -1.0;
    // Checks the hook's answer as well, so a replaced hook keeps to the same range: 0 and 0.02
    // pass, while NaN, infinity and -0.5 become -1.
    return std::isfinite(v) && v >= 0 ? v : -1.0;
}
bool ZBAdsHooks::ShowH5Ads(int adType) {
    auto& h = Get().showH5Ads;
    // True means only that the hook accepted the request, not that an ad has been seen; with the
    // default hook, a refusal by the host gives false.
    return h && h(adType);
}

}  // namespace kit
