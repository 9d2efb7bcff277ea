#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kit/core/IZBNative.h"
#include "kit/core/ZBSingleton.h"

namespace kit {

/// The native bridge for an iOS host, and the entry points through which such
/// a host reports its H5 ads and analytics events back. Its bridge operations
/// are inert (nothing installs it); the entry points may be called from any
/// thread: each hands its work to the main thread through the dispatcher
/// before it touches the kit. Lives in the ads library: its entry points reach
/// the H5 unit and analytics.
class ZBNativeInterfaceiOS : public ZBSingleton<ZBNativeInterfaceiOS>, public IZBNative {
public:
    /// An ad information document of the host (field names as the host writes them).
    struct AdInfo {
        std::string eventName;
        std::string ad_ecpm;  // decimal text
        std::string ad_id;
        std::string ad_platform;
        std::int32_t Time = 0;

        /// A JSON object whose known fields have the right kinds (absent ones
        /// keep their defaults); nullopt, with the reason in *error, otherwise.
        static std::optional<AdInfo> FromJson(std::string_view text, std::string* error);
    };
    /// The eCPM text as a number; 0 for anything that is not a finite number of at least 0.
    static double ParseEcpm(std::string_view text);

    // The host's entry points (any thread).
    static void rewardAdStartPlayHandle(double ecpm);
    static void interAdStartPlayHandle(double ecpm);
    static void rewardAdCloseHandle(bool isReward);
    static void interAdCloseHandle();
    static void rewardAdShowFailHandle();
    static void h5LogEventHandle(const std::string& eventName, const std::string& rsp);
    /// An ad information document: logged as an analytics event, and a native
    /// impression also counts for the key events. A document that cannot be
    /// read is logged and ignored.
    static void logEventHandle(const std::string& para);
    static void initSDKHandle() {}

    /// Hands the entry points to the host app (platform::Services::Host()),
    /// so its ad reports reach the kit.
    static void BindHost();

    bool H5AdsReady() override { return false; }
    double GetCurrentAdRevenue() override { return 0; }
    /// Makes the entry points ready for the host (BindHost); shows nothing itself.
    void ShowH5Ads(int adType) override;
    void ShowLoadingView(int) override {}
    void HideLoadingView() override {}
    void NativeReview() override {}
    std::string GetBundleId() override { return {}; }
    void ShowDebugMenu(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    std::string GetDeviceID() override { return {}; }
    void Shake(int, float) override {}
    void ShowToast(const std::string&) override {}
    void LoadNative(const std::string&) override {}
    void RemoveNative() override {}
    bool IsNativeAdReady() override { return false; }
    void ShowNative(const platform::Rect&, const platform::Camera*, const std::string&) override {}
    bool IsGrantedNotificationPermission() override { return false; }
    void ReqNotificationPermission() override {}
    void Log(const std::string&) {}
    void RequestAtt() {}
    std::string GetBuildVersionCode() { return {}; }

    /// On the main thread: the document's analytics event and key event.
    static void LogAdInfo(const std::string& para);
};

}  // namespace kit
