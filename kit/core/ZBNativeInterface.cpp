/*
 * Forwards each operation to a single bridge object held in a static pointer. Whichever call comes
 * first makes the bridge through Instance(), and later calls reuse it, so no start-up step is
 * needed. The forwarding methods keep no state of their own and return the bridge's answer
 * unchanged.
 */
#include "kit/core/ZBNativeInterface.h"

#include "kit/core/ZBNativeInterfaceDefault.h"

namespace kit {

IZBNative* ZBNativeInterface::Instance() {
    // The check and the creation take no lock; they rely on the main-thread rule to make just one
    // bridge.
    if (!implementation) implementation = std::make_unique<ZBNativeInterfaceDefault>();
    // The static pointer keeps ownership, so callers borrow the result and must not delete it.
    return implementation.get();
}

void ZBNativeInterface::ShowToast(const std::string& message) { Instance()->ShowToast(message); }
bool ZBNativeInterface::IsGrantedNotificationPermission() { return Instance()->IsGrantedNotificationPermission(); }
std::string ZBNativeInterface::GetDeviceID() { return Instance()->GetDeviceID(); }
void ZBNativeInterface::Shake(int kind, float intensity) { Instance()->Shake(kind, intensity); }
void ZBNativeInterface::LoadNative(const std::string& adUnit) { Instance()->LoadNative(adUnit); }
void ZBNativeInterface::ReqNotificationPermission() { Instance()->ReqNotificationPermission(); }
void ZBNativeInterface::ShowNative(const platform::Rect& slot, const platform::Camera* camera,
                                   const std::string& adPosition) {
    Instance()->ShowNative(slot, camera, adPosition);
}
std::string ZBNativeInterface::GetBundleId() { return Instance()->GetBundleId(); }
void ZBNativeInterface::HideLoadingView() { Instance()->HideLoadingView(); }
void ZBNativeInterface::ShowLoadingView(int seconds) { Instance()->ShowLoadingView(seconds); }
void ZBNativeInterface::RemoveNative() { Instance()->RemoveNative(); }
bool ZBNativeInterface::IsNativeAdReady() { return Instance()->IsNativeAdReady(); }
bool ZBNativeInterface::H5AdsReady() { return Instance()->H5AdsReady(); }
void ZBNativeInterface::ShowH5Ads(int adType) { Instance()->ShowH5Ads(adType); }
double ZBNativeInterface::GetCurrentAdRevenue() { return Instance()->GetCurrentAdRevenue(); }

}  // namespace kit
