#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/services/ServiceResult.h"

namespace platform {

/// A rectangle on the screen, in pixels from the bottom-left.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
};

/// The kit's entry points as a host calls them: the H5 ads' start, failure and
/// close, and the host's analytics events (an H5 event with its parameters as
/// JSON text; an ad information document as JSON text). The host calls them
/// from its own thread; an empty one is not called.
struct HostAdCallbacks {
    std::function<void(bool isReward)> rewardClose;
    std::function<void()> rewardShowFail;
    std::function<void()> interClose;
    std::function<void(double ecpm)> interStartPlay;
    std::function<void(double ecpm)> rewardStartPlay;
    std::function<void(const std::string& eventName, const std::string& paramsJson)> h5LogEvent;
    std::function<void(const std::string& adInfoJson)> logEvent;
};

/// The host app's native side: what the kit's native bridge and device
/// utilities ask of the app around the game (on a phone, the app's Java or
/// Objective-C side). Every call may fail, as a call into the host may throw;
/// the failure's message comes back in the result. Main thread.
class IHostNative {
public:
    virtual ~IHostNative() = default;

    /// The app's bundle identifier (package name).
    virtual ServiceResult<std::string> GetBundleId() = 0;
    /// A device identifier, the same on every start of this install.
    virtual ServiceResult<std::string> GetDeviceId() = 0;
    virtual ServiceStatus ShowToast(const std::string& message) = 0;
    /// Vibration of a kind (the host's codes) at an intensity 0..1.
    virtual ServiceStatus Shake(int kind, float intensity) = 0;
    /// The store's review prompt.
    virtual ServiceStatus NativeReview() = 0;
    virtual ServiceResult<bool> IsGrantedNotificationPermission() = 0;
    virtual ServiceStatus ReqNotificationPermission() = 0;
    virtual ServiceStatus ShowLoadingView(int seconds) = 0;
    virtual ServiceStatus HideLoadingView() = 0;
    virtual ServiceResult<bool> H5AdsReady() = 0;
    virtual ServiceResult<double> GetCurrentAdRevenue() = 0;
    /// `adType`: the kit's ad type as its number.
    virtual ServiceStatus ShowH5Ads(int adType) = 0;
    virtual ServiceStatus LoadNative(const std::string& unitId) = 0;
    virtual ServiceStatus RemoveNative() = 0;
    virtual ServiceResult<bool> IsNativeAdReady() = 0;
    virtual ServiceStatus ShowNative(const ScreenRect& slot, const std::string& camera, const std::string& adPosition) = 0;
    /// Where the host reports its ads back (replaces the earlier ones). A host
    /// that reports nothing ignores it.
    virtual void SetAdCallbacks(HostAdCallbacks callbacks) { (void)callbacks; }
    /// The host's own debug menu with the kit's four texts.
    virtual ServiceStatus ShowDebugMenu(const std::string& basic, const std::string& online, const std::string& app,
                                        const std::string& kit) = 0;
    /// The platform's API level (Android's SDK_INT).
    virtual ServiceResult<int> GetPlatformApiLevel() = 0;
    /// The version code in the package manager's information on the
    /// installed package `packageName`.
    virtual ServiceResult<int> GetPackageVersionCode(const std::string& packageName) = 0;
    /// The encoded (DER) signing certificates of the installed package
    /// `packageName`, in the platform's order. `signingInfo`: ask the signing
    /// information of API level 28 and later; false: the older signatures field.
    virtual ServiceResult<std::vector<std::string>> GetSigningCertificates(const std::string& packageName,
                                                                           bool signingInfo) = 0;
    /// Play services' availability check for at least `minVersion`: 0 when
    /// available, else the platform's status code.
    virtual ServiceResult<int> GetPlayServicesStatus(int minVersion) = 0;
};

}  // namespace platform
