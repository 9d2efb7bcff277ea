#include "kit/ads/ZBAdsHooks.h"

#include "kit/analytics/ZBAnalyticsManager.h"
#include "kit/analytics/ZBKeyEventsManager.h"

namespace kit {

ZBAdsHooks& ZBAdsHooks::Get() {
    static ZBAdsHooks hooks = KitAnalytics();
    return hooks;
}

ZBAdsHooks ZBAdsHooks::KitAnalytics() {
    ZBAdsHooks h;
    h.trackEvent = [](std::string_view name, const nlohmann::ordered_json& params) {
        ZBAnalyticsManager::Instance()->TrackEvent(std::string(name), params, TrackEventPlatform::All);
    };
    h.trackMaxRevenue = [](const platform::MaxAdInfo& info) {
        ZBAnalyticsManager::Instance()->TrackRevenueEvent(
            {info.networkName, info.adUnitIdentifier, info.adFormat, info.placement, info.revenue});
    };
    h.logKeyEvent = [](int adsType, double revenue) { ZBKeyEventsManager::Instance()->LogEvents(adsType, revenue); };
    h.adjTrackEvent = [](ZBAdjustEvent event) { ZBAnalyticsManager::Instance()->ADJTrackEvent("", event); };
    h.initAdjust = [] { ZBAnalyticsManager::Instance()->InitAdjust(); };
    h.adjRvShowTimeEvent = [](int times) { ZBAnalyticsManager::Instance()->ADJRVShowTimeEvent(times); };
    h.setUserProperty = [](std::string_view name, const nlohmann::json& value) {
        ZBAnalyticsManager::Instance()->SetUserProperties(nlohmann::ordered_json{{std::string(name), value}}, false);
    };
    h.getRemoteConfigStr = [](std::string_view key, std::string_view defaultValue) {
        return ZBAnalyticsManager::Instance()->GetRemoteConfigStr(std::string(key), std::string(defaultValue));
    };
    return h;
}

void ZBAdsHooks::TrackEvent(std::string_view name, const nlohmann::ordered_json& params) {
    if (auto& h = Get().trackEvent) h(name, params);
}
void ZBAdsHooks::TrackMaxRevenue(const platform::MaxAdInfo& info) {
    if (auto& h = Get().trackMaxRevenue) h(info);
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
std::string ZBAdsHooks::GetRemoteConfigStr(std::string_view key, std::string_view defaultValue) {
    if (auto& h = Get().getRemoteConfigStr) return h(key, defaultValue);
    return std::string(defaultValue);
}
void ZBAdsHooks::HideRewardLoadingView() {
    if (auto& h = Get().hideRewardLoadingView) h();
}

}  // namespace kit
