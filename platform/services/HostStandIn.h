#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/services/CallRecorder.h"
#include "platform/services/FailurePlan.h"
#include "platform/services/HostNative.h"
#include "platform/services/ServiceSettings.h"

namespace platform {

/// The desktop host's answers, from the settings' "host" section:
///
///   "host": {
///     "bundleId": "com.tricklevels.game",
///     "certificates": [{"pem": "debug-cert.pem"}, {"hex": "3082..."}],
///     "apiLevel": 34,
///     "playServicesStatus": 0,
///     "notificationGranted": false,
///     "h5Ready": false, "h5Revenue": 0, "nativeReady": false,
///     "fail": {"GetSigningCertificates": "no package manager"}
///   }
///
/// A PEM file may hold several certificates; each is one entry, in file order.
struct HostOptions {
    /// Empty: the application's identifier.
    std::string bundleId;
    /// DER bytes, in signing order.
    std::vector<std::string> certificates;
    int apiLevel = 34;
    int playServicesStatus = 0;
    bool notificationGranted = false;
    bool h5Ready = false;
    double h5Revenue = 0;
    bool nativeReady = false;
    FailurePlan failures;

    /// Reads and checks the "host" section (absent: the defaults).
    static std::optional<HostOptions> FromSettings(const ServiceSettings& settings, std::string* error);
    /// The certificates of a PEM text, in order; nullopt when a block is damaged or there is none.
    static std::optional<std::vector<std::string>> ParsePem(const std::string& text, std::string* error);
};

/// The host app's native side on the desktop: answers from HostOptions,
/// records every call under the client name "host" and fails the calls the
/// options say. The device id is a generated id kept in the stored preferences
/// under kDeviceIdKey, so it survives restarts of the same install.
class HostStandIn : public IHostNative {
public:
    static constexpr const char* kClient = "host";
    static constexpr const char* kDeviceIdKey = "host_device_id";

    HostStandIn(HostOptions options, CallRecorder& recorder);

    ServiceResult<std::string> GetBundleId() override;
    ServiceResult<std::string> GetDeviceId() override;
    ServiceStatus ShowToast(const std::string& message) override;
    ServiceStatus Shake(int kind, float intensity) override;
    ServiceStatus NativeReview() override;
    ServiceResult<bool> IsGrantedNotificationPermission() override;
    ServiceStatus ReqNotificationPermission() override;
    ServiceStatus ShowLoadingView(int seconds) override;
    ServiceStatus HideLoadingView() override;
    ServiceResult<bool> H5AdsReady() override;
    ServiceResult<double> GetCurrentAdRevenue() override;
    ServiceStatus ShowH5Ads(int adType) override;
    ServiceStatus LoadNative(const std::string& unitId) override;
    ServiceStatus RemoveNative() override;
    ServiceResult<bool> IsNativeAdReady() override;
    ServiceStatus ShowNative(const ScreenRect& slot, const std::string& camera, const std::string& adPosition) override;
    ServiceStatus ShowDebugMenu(const std::string& basic, const std::string& online, const std::string& app,
                                const std::string& kit) override;
    ServiceResult<int> GetPlatformApiLevel() override;
    ServiceResult<std::vector<std::string>> GetSigningCertificates(const std::string& packageName,
                                                                   bool signingInfo) override;
    ServiceResult<int> GetPlayServicesStatus(int minVersion) override;

    HostOptions& options() { return options_; }

private:
    /// Records the call; the injected failure's message when it is to fail.
    std::optional<std::string> Enter(const char* call, nlohmann::json args);
    template <typename T> ServiceResult<T> Answer(const char* call, nlohmann::json args, T value);
    ServiceStatus Done(const char* call, nlohmann::json args);

    HostOptions options_;
    CallRecorder& recorder_;
};

}  // namespace platform
