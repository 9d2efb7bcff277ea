#pragma once
#include "kit/core/IZBNative.h"
#include "kit/core/ZBSingleton.h"

namespace kit {

/// The native bridge over the host app's native side (platform::Services::Host()).
/// The bundle and device identifiers answer; every other operation passes the
/// request on to the host and gives the host's answer (false or 0 from a host
/// that offers nothing). A failed host call is logged and answers as the inert
/// form would: an empty text, false or 0. Main thread only.
class ZBNativeInterfaceDefault : public ZBSingleton<ZBNativeInterfaceDefault>, public IZBNative {
public:
    bool H5AdsReady() override;
    double GetCurrentAdRevenue() override;
    void ShowH5Ads(int adType) override;
    void ShowLoadingView(int seconds) override;
    void HideLoadingView() override;
    void NativeReview() override;
    std::string GetBundleId() override;
    void ShowDebugMenu(const std::string& basicInfo, const std::string& onlineValues, const std::string& appConfig,
                       const std::string& kitConfig) override;
    std::string GetDeviceID() override;
    void Shake(int kind, float intensity) override;
    void ShowToast(const std::string& message) override;
    void LoadNative(const std::string& adUnit) override;
    void RemoveNative() override;
    bool IsNativeAdReady() override;
    void ShowNative(const platform::Rect& slot, const platform::Camera* camera, const std::string& adPosition) override;
    bool IsGrantedNotificationPermission() override;
    void ReqNotificationPermission() override;

    /// Does nothing (the host has no account menu).
    void SetAccountMenuLanguageCode(const std::string& languageCode);
};

}  // namespace kit
