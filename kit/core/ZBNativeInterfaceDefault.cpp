/*
 * Carries bridge operations to the host and turns failures into log lines plus harmless answers.
 * Each method calls the host first and then hands the outcome to one of two helpers: Check for
 * requests without an answer, Value for those with one. No state is kept between calls, so a
 * failed request is neither remembered nor repeated here.
 */
#include "kit/core/ZBNativeInterfaceDefault.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/services/Services.h"

namespace kit {

namespace {

platform::IHostNative& Host() { return platform::Services::Host(); }

// The status arrives after the host call has run, so this only reports a failure; the caller of
// the bridge gets no sign of it. The call name is there to identify the operation in the log.
void Check(const char* call, const platform::ServiceStatus& status) {
    if (!status.ok()) platform::Log::Warningf("native bridge: {} failed on the host: {}", call, status.error);
}

// T is deduced from both the result and the fallback, so the two types must match exactly: that is
// why callers pass std::string() and 0.0 rather than "" and 0.
template <typename T>
T Value(const char* call, const platform::ServiceResult<T>& result, T fallback) {
    // The value is read only after ok(); a failed result goes on to the warning and the fallback.
    if (result.ok()) return *result.value;
    platform::Log::Warningf("native bridge: {} failed on the host: {}", call, result.error);
    return fallback;
}

}  // namespace

// False covers both a host that says no and a failed call; only the log tells them apart.
bool ZBNativeInterfaceDefault::H5AdsReady() { return Value("H5AdsReady", Host().H5AdsReady(), false); }
double ZBNativeInterfaceDefault::GetCurrentAdRevenue() {
    return Value("GetCurrentAdRevenue", Host().GetCurrentAdRevenue(), 0.0);
}
void ZBNativeInterfaceDefault::ShowH5Ads(int adType) { Check("ShowH5Ads", Host().ShowH5Ads(adType)); }
void ZBNativeInterfaceDefault::ShowLoadingView(int seconds) { Check("ShowLoadingView", Host().ShowLoadingView(seconds)); }
void ZBNativeInterfaceDefault::HideLoadingView() { Check("HideLoadingView", Host().HideLoadingView()); }
void ZBNativeInterfaceDefault::NativeReview() { Check("NativeReview", Host().NativeReview()); }
std::string ZBNativeInterfaceDefault::GetBundleId() {
    return Value("GetBundleId", Host().GetBundleId(), std::string());
}
void ZBNativeInterfaceDefault::ShowDebugMenu(const std::string& basicInfo, const std::string& onlineValues,
                                             const std::string& appConfig, const std::string& kitConfig) {
    Check("ShowDebugMenu", Host().ShowDebugMenu(basicInfo, onlineValues, appConfig, kitConfig));
}
std::string ZBNativeInterfaceDefault::GetDeviceID() {
    return Value("GetDeviceID", Host().GetDeviceId(), std::string());
}
void ZBNativeInterfaceDefault::Shake(int kind, float intensity) { Check("Shake", Host().Shake(kind, intensity)); }
void ZBNativeInterfaceDefault::ShowToast(const std::string& message) { Check("ShowToast", Host().ShowToast(message)); }
void ZBNativeInterfaceDefault::LoadNative(const std::string& adUnit) { Check("LoadNative", Host().LoadNative(adUnit)); }
void ZBNativeInterfaceDefault::RemoveNative() { Check("RemoveNative", Host().RemoveNative()); }
bool ZBNativeInterfaceDefault::IsNativeAdReady() { return Value("IsNativeAdReady", Host().IsNativeAdReady(), false); }
void ZBNativeInterfaceDefault::ShowNative(const platform::Rect& slot, const platform::Camera* camera,
                                          const std::string& adPosition) {
    // The host knows cameras by name only.
    const std::string cameraName = camera ? camera->gameObject()->name() : std::string();
    // The braces fill the host's rectangle by position, so the order x, y, width, height matters.
    // A null camera is sent as an empty name.
    Check("ShowNative", Host().ShowNative({slot.x, slot.y, slot.width, slot.height}, cameraName, adPosition));
}
bool ZBNativeInterfaceDefault::IsGrantedNotificationPermission() {
    return Value("IsGrantedNotificationPermission", Host().IsGrantedNotificationPermission(), false);
}
void ZBNativeInterfaceDefault::ReqNotificationPermission() {
    Check("ReqNotificationPermission", Host().ReqNotificationPermission());
}
void ZBNativeInterfaceDefault::SetAccountMenuLanguageCode(const std::string&) {}

}  // namespace kit
