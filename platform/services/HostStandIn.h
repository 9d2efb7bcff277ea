#pragma once
#include <memory>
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
///     "versionCode": 1,           // the installed package's version code
///     "playServicesStatus": 0,
///     "notificationGranted": false,
///     "h5Ready": false, "h5Revenue": 0,
///     "h5CloseDelay": 1,          // seconds an H5 ad stays on screen
///     "h5Reward": true,           // the viewer of an H5 rewarded ad earns it
///     "h5ShowFailures": 0,        // the next n H5 shows fail; -1: every one
///     "nativeReady": false,       // a native ad is ready without a load
///     "nativeFill": true, "nativeLoadLatency": 0.05,
///     "nativeEcpm": "1.5",        // as the host writes it in its ad information
///     "nativeImpressionEvent": "native_impression",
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
    int versionCode = 1;
    int playServicesStatus = 0;
    bool notificationGranted = false;
    bool h5Ready = false;
    double h5Revenue = 0;
    double h5CloseDelay = 1;
    bool h5Reward = true;
    int h5ShowFailures = 0;
    bool nativeReady = false;
    bool nativeFill = true;
    double nativeLoadLatency = 0.05;
    std::string nativeEcpm = "1.5";
    /// The kit's name of a native impression in the host's ad information events.
    std::string nativeImpressionEvent = "native_impression";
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
///
/// Its ads report back as an iOS host does, through the kit's entry points
/// (SetAdCallbacks), from the stand-in's own thread:
///   ShowH5Ads(1 interstitial, 2 rewarded): an H5 ad on screen; start play with
///     h5Revenue at once, after h5CloseDelay the close (rewarded: with the
///     earned flag); a failing show: reward fail (rewarded) or the close. A
///     second show while one is on screen, or of another type, is refused.
///   LoadNative: ready after nativeLoadLatency (when nativeFill); ShowNative
///     of a ready ad puts it on screen in its rectangle and reports its
///     impression as an ad information document (without a ready ad it shows
///     nothing; a shown one moves); RemoveNative takes it away (used up).
class HostStandIn : public IHostNative {
public:
    static constexpr const char* kClient = "host";
    static constexpr const char* kDeviceIdKey = "host_device_id";

    HostStandIn(HostOptions options, CallRecorder& recorder);
    ~HostStandIn() override;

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
    ServiceResult<int> GetPackageVersionCode(const std::string& packageName) override;
    ServiceResult<std::vector<std::string>> GetSigningCertificates(const std::string& packageName,
                                                                   bool signingInfo) override;
    ServiceResult<int> GetPlayServicesStatus(int minVersion) override;

    void SetAdCallbacks(HostAdCallbacks callbacks) override;

    /// The viewer closes the H5 ad on screen now (before its time: no reward).
    void CloseH5Ad();
    /// Blocks until every report posted so far has run. Not from one.
    void WaitIdle();

    /// The host's ads as the screen shows them (the kit lab draws them).
    struct AdsOnScreen {
        int h5Type = 0;  // 0: no H5 ad on screen
        /// The H5 ad on screen: its revenue, whether its viewer earns a reward, its time left.
        double h5Revenue = 0;
        bool h5EarnsReward = false;
        double h5SecondsLeft = 0;
        bool nativeReady = false, nativeShown = false;
        ScreenRect nativeRect;
        std::string nativePosition;
    };
    AdsOnScreen Ads();

    HostOptions& options() { return options_; }

    struct Core;

private:
    /// Records the call; the injected failure's message when it is to fail.
    std::optional<std::string> Enter(const char* call, nlohmann::json args);
    template <typename T> ServiceResult<T> Answer(const char* call, nlohmann::json args, T value);
    ServiceStatus Done(const char* call, nlohmann::json args);

    HostOptions options_;
    CallRecorder& recorder_;
    std::shared_ptr<Core> core_;
};

}  // namespace platform
