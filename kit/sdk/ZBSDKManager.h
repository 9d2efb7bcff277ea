#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "kit/core/GameListeners.h"
#include "kit/core/StageResult.h"
#include "kit/core/TrackEventPlatform.h"
#include "kit/core/ZBBannerType.h"
#include "kit/core/ZBSensitive.h"
#include "kit/core/ZBSingleton.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"

namespace platform {
class Camera;
}

namespace kit {

enum class ZBIVADType : std::int32_t;

/// The one class through which a game reaches the kit; comes alive on the
/// first ZBSDKManager::Instance(): its creation records the open timestamps,
/// makes the debug menu and reads the configuration for the host's bundle id
/// from the app's read-only assets (Application::streamingAssetsPath()).
/// Main thread only.
class ZBSDKManager : public ZBSingleton<ZBSDKManager> {
public:
    // The game's callbacks that the kit's managers call, each only when set:
    // the fields of the kit's listener table, so ads and analytics reach them
    // without the facade. They go with the facade (a reset world).
    std::function<void(const std::string&)>& OnNotificationTokenReceived = Listeners().OnNotificationTokenReceived;
    std::function<void(const MessageData&)>& OnNotificationOnMessageReceived =
        Listeners().OnNotificationOnMessageReceived;
    /// false when a full-screen ad takes the screen, true when it gives it back.
    std::function<void(bool)>& SetGameFocusListener = Listeners().SetGameFocusListener;
    std::function<void(bool)>& SetFirebaseFetchDataAsyncSuccess = Listeners().SetFirebaseFetchDataAsyncSuccess;
    /// (organic, network)
    std::function<void(bool, const std::string&)>& OnUserSourceListenerCallback =
        Listeners().OnUserSourceListenerCallback;
    /// (organic, network, click label)
    std::function<void(bool, const std::string&, const std::string&)>& OnUserSourceWithClickLabelListenerCallback =
        Listeners().OnUserSourceWithClickLabelListenerCallback;
    /// (shown, banner size)
    std::function<void(bool, platform::Vector2)>& OnBannerCustomCloseBtnDisplayChanged =
        Listeners().OnBannerCustomCloseBtnDisplayChanged;

    void SetUserSourceListenerCallback(std::function<void(bool, const std::string&)> callback);
    void SetUserSourceListenerCallback(std::function<void(bool, const std::string&, const std::string&)> callback);
    void SetBannerCustomCloseBtnDisplayChanged(std::function<void(bool, platform::Vector2)> callback);

    /// Opens the configured privacy page (ZBStaticParams::PrivacyUrl) in the
    /// system's browser; does nothing while the address is empty.
    void OpenPrivacy();
    /// The SHA-1 fingerprint of the app's signing certificate, without its
    /// separators, in lower case (40 digits); empty when it cannot be read.
    std::string GetFingerPrint();

    /// Brings up analytics, then ads, once (a later call only queues the
    /// dispatcher's empty action). `initCallback` goes to the ads side.
    void InitializeSdk(std::function<void()> initCallback = {});
    bool isSdkInitialized = false;

    // Full-screen ad operations: forwarded to ZBAdsManager (ZBSDKManagerAds.cpp).
    // Each request is answered exactly once through its callbacks.
    void ShowInterstitial(const std::string& adPos, ZBIVADType ivType, std::function<void(bool)> closeCallback);
    bool IsInterstitialReady(const std::string& adPos, ZBIVADType ivType);
    void ShowRewardedAd(const std::string& adPos, std::function<void(bool)> rewardCallback,
                        std::function<void()> showFailCallback, bool useSdkToast, const std::string& toastContent);
    bool IsRewardedAdReady();
    /// `googlePos`: AdMob's position number (1 the bottom); MAX is always
    /// handed its bottom centre. Nothing answers: a missing banner only shows nothing.
    void ShowBanner(ZBBannerType bannerType, int googlePos);
    /// Hides both networks' banners, then tells the close-button listener (false, (0, 0)).
    void HideBanner();
    /// A native ad drawn by the host in `slot` (screen pixels) of the element
    /// that `camera` draws; outside review mode and with a native unit only.
    void ShowNative(const platform::Rect& slot, const platform::Camera* camera, const std::string& adPos);
    void RemoveNative();
    bool IsNativeAdReady();
    /// Verbose logging of the MAX client and of analytics.
    void SetLogEnable(bool enable);

    // Analytics operations: forwarded to ZBAnalyticsManager (ZBSDKManagerAnalytics.cpp).
    // Parameter maps are JSON objects in insertion order; a level is a text or a
    // whole number.
    void LogEvent(const std::string& eventName, TrackEventPlatform platform);
    void LogEvent(const std::string& eventName, const std::string& key, const nlohmann::ordered_json& value,
                  TrackEventPlatform platform);
    void LogEvent(const std::string& eventName, const std::string& key1, const nlohmann::ordered_json& value1,
                  const std::string& key2, const nlohmann::ordered_json& value2, TrackEventPlatform platform);
    void LogEvent(const std::string& eventName, const nlohmann::ordered_json& parameters, TrackEventPlatform platform);
    void LevelEnter(const nlohmann::ordered_json& level, const nlohmann::ordered_json* extra = nullptr);
    void LevelEnd(const nlohmann::ordered_json& level, StageResult result, const nlohmann::ordered_json* extra = nullptr);
    void LogRewardBtnShow(const std::string& adPosition);
    void SetUserProperties(const nlohmann::ordered_json& properties, bool setOnce);
    void SetSuperProperties(const nlohmann::ordered_json& properties);
    std::string GetRemoteConfigStr(const std::string& key, const std::string& defaultValue);
    int GetRemoteConfigInt(const std::string& key, int defaultValue);
    bool GetRemoteConfigBool(const std::string& key, bool defaultValue);

    // Passed on to the native bridge.
    void ShowToast(const std::string& message);
    void Shake(int kind, float intensity);
    void Review();
    void ReqNotificationPermission();
    void ShowRewardLoadingView(int seconds);
    void HideRewardLoadingView();
    /// Passed on to ZBSensitive, whose callback answers exactly once.
    void CheckSensitiveWords(const std::string& text, ZBSensitive::SensitiveType type,
                             const std::function<void(bool, const std::string&)>& callback,
                             ZBSensitive::SensitiveAppType appType);

    /// Clears the game's callbacks: they belong to this facade.
    void OnDestroy() override;

protected:
    void OnInstanceCreate() override;

private:
    static GameListeners& Listeners() { return GameListeners::Get(); }
};

}  // namespace kit
