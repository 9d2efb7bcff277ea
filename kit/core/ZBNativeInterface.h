#pragma once
#include <memory>
#include <string>

#include "kit/core/IZBNative.h"

namespace kit {

/// Hands out the one native bridge; never instantiated for the kit's own use.
/// Main thread only.
class ZBNativeInterface {
public:
    static constexpr const char* Version = "3.5.2";

    /// The bridge: a ZBNativeInterfaceDefault made on first use as a plain
    /// object (on no engine object), kept for the life of the process.
    static IZBNative* Instance();

    // The same operations on the held bridge.
    void ShowToast(const std::string& message);
    bool IsGrantedNotificationPermission();
    std::string GetDeviceID();
    void Shake(int kind, float intensity);
    void LoadNative(const std::string& adUnit);
    void ReqNotificationPermission();
    void ShowNative(const platform::Rect& slot, const platform::Camera* camera, const std::string& adPosition);
    std::string GetBundleId();
    void HideLoadingView();
    void ShowLoadingView(int seconds);
    void RemoveNative();
    bool IsNativeAdReady();

private:
    bool H5AdsReady();
    void ShowH5Ads(int adType);
    double GetCurrentAdRevenue();

    static inline std::unique_ptr<IZBNative> implementation;
};

}  // namespace kit
