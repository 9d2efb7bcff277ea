#include "kit/ads/ZBAdsHooks.h"

namespace kit {

ZBAdsHooks& ZBAdsHooks::Get() {
    static ZBAdsHooks hooks;
    return hooks;
}

void ZBAdsHooks::TrackEvent(std::string_view name, const nlohmann::json& params) {
    if (auto& h = Get().trackEvent) h(name, params);
}
void ZBAdsHooks::TrackMaxRevenue(const platform::MaxAdInfo& info) {
    if (auto& h = Get().trackMaxRevenue) h(info);
}
void ZBAdsHooks::LogKeyEvent(int adsType, double revenue) {
    if (auto& h = Get().logKeyEvent) h(adsType, revenue);
}
void ZBAdsHooks::AdjTrackEvent(std::string_view event) {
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
