#pragma once
#include <string>

#include "platform/ui/Rect.h"

namespace platform {
class Camera;
}

namespace kit {

/// The operations of the kit's door to the host app's native side, in slot
/// order. Main thread only.
class IZBNative {
public:
    virtual ~IZBNative() = default;

    /// An H5 ad can be shown.
    virtual bool H5AdsReady() = 0;
    /// Revenue of the current H5 ad.
    virtual double GetCurrentAdRevenue() = 0;
    /// `adType`: the ad type as its number (Banner 0 .. Splash 4).
    virtual void ShowH5Ads(int adType) = 0;
    virtual void ShowLoadingView(int seconds) = 0;
    virtual void HideLoadingView() = 0;
    /// The store's review prompt.
    virtual void NativeReview() = 0;
    /// The app's bundle identifier (package name); empty when the host cannot say.
    virtual std::string GetBundleId() = 0;
    virtual void ShowDebugMenu(const std::string& basicInfo, const std::string& onlineValues,
                               const std::string& appConfig, const std::string& kitConfig) = 0;
    virtual std::string GetDeviceID() = 0;
    virtual void Shake(int kind, float intensity) = 0;
    virtual void ShowToast(const std::string& message) = 0;
    virtual void LoadNative(const std::string& adUnit) = 0;
    virtual void RemoveNative() = 0;
    virtual bool IsNativeAdReady() = 0;
    /// `slot`: the slot's screen rectangle; `camera` may be null.
    virtual void ShowNative(const platform::Rect& slot, const platform::Camera* camera, const std::string& adPosition) = 0;
    virtual bool IsGrantedNotificationPermission() = 0;
    virtual void ReqNotificationPermission() = 0;
};

}  // namespace kit
