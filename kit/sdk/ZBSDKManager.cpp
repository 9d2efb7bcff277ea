/*
 * Implements the facade's start-up, listener setters and the calls it hands to the native bridge
 * and the word check. Creating the instance does the start-up work in a fixed order, ending with
 * the configuration load. The setters write through reference members into the shared listener
 * table, so the callbacks live there and not in this object.
 */
#include "kit/sdk/ZBSDKManager.h"

#include <algorithm>
#include <cctype>

#include "kit/core/ZBAppSignatureUtil.h"
#include "kit/core/ZBDebugMenu.h"
#include "kit/core/ZBLoadConfig.h"
#include "kit/core/ZBNativeInterface.h"
#include "kit/core/ZBOtherConfigs.h"
#include "kit/core/ZBStaticParams.h"
#include "kit/core/ZBTimeTools.h"
#include "kit/core/ZBTools.h"
#include "platform/engine/Application.h"
#include "platform/services/Services.h"

namespace kit {

namespace {

/// The kit's remote reads before analytics owns them: the active remote value,
/// or the caller's default while nothing is active or the value is empty.
std::string ReadRemoteConfig(const std::string& key, const std::string& defaultValue) {
    platform::IRemoteConfig& remote = platform::Services::RemoteConfig();
    if (!remote.activated()) return defaultValue;
    std::string value = remote.GetValue(key);
    return value.empty() ? defaultValue : value;
}

}  // namespace

void ZBSDKManager::OnInstanceCreate() {
    ZBSingleton<ZBSDKManager>::OnInstanceCreate();
    ZBOtherConfigs::SetRemoteConfigReader(ReadRemoteConfig);
    const int now = static_cast<int>(ZBTimeTools::GetCurrentTimestamp());
    // Written only when absent, since GetFirstShowRvTime measures from it; the app open time below
    // is replaced at each creation. Created at 1000 and in a later run at 5000, the first open
    // stays 1000 while the app open time becomes 5000.
    if (!ZBTools::HasKey(ZBTools::FirstOpenTimeKey)) ZBTools::SavePrefsInt(ZBTools::FirstOpenTimeKey, now);
    ZBTools::SavePrefsInt(ZBTools::AppOpenTimeKey, now);
    ZBDebugMenu::Instance()->InitDebugMenu();
    const std::string bundleId = ZBNativeInterface::Instance()->GetBundleId();
    ZBLoadConfig::LoadSDKConfig(bundleId, platform::Application::streamingAssetsPath());
}

// The table outlives this object, so its callbacks have to be emptied here, or managers could
// still call into a game that is gone.
void ZBSDKManager::OnDestroy() { Listeners() = {}; }

void ZBSDKManager::SetUserSourceListenerCallback(std::function<void(bool, const std::string&)> callback) {
    OnUserSourceListenerCallback = std::move(callback);
}

// Fills a different slot from the two-argument overload, so setting one does not replace the
// other.
void ZBSDKManager::SetUserSourceListenerCallback(
    std::function<void(bool, const std::string&, const std::string&)> callback) {
    OnUserSourceWithClickLabelListenerCallback = std::move(callback);
}

void ZBSDKManager::SetBannerCustomCloseBtnDisplayChanged(std::function<void(bool, platform::Vector2)> callback) {
    OnBannerCustomCloseBtnDisplayChanged = std::move(callback);
}

void ZBSDKManager::OpenPrivacy() {
    if (ZBStaticParams::PrivacyUrl.empty()) return;
    platform::Application::OpenURL(ZBStaticParams::PrivacyUrl);
}

std::string ZBSDKManager::GetFingerPrint() {
    std::string print = ZBAppSignatureUtil::GetSHA1();
    const std::string separator = ZBAppSignatureUtil::Separator;
    // Erases one separator per pass until none is left. With ":" as separator, "AB:CD" ends as
    // "abcd"; an empty fingerprint passes through as empty.
    for (std::size_t p; (p = print.find(separator)) != std::string::npos;) print.erase(p, separator.size());
    std::transform(print.begin(), print.end(), print.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return print;
}

// Goes to the native bridge, not directly to ZBToast::ShowToast.
void ZBSDKManager::ShowToast(const std::string& message) { ZBNativeInterface::Instance()->ShowToast(message); }
void ZBSDKManager::Shake(int kind, float intensity) { ZBNativeInterface::Instance()->Shake(kind, intensity); }
void ZBSDKManager::Review() { ZBNativeInterface::Instance()->NativeReview(); }
void ZBSDKManager::ReqNotificationPermission() { ZBNativeInterface::Instance()->ReqNotificationPermission(); }
void ZBSDKManager::ShowRewardLoadingView(int seconds) { ZBNativeInterface::Instance()->ShowLoadingView(seconds); }
void ZBSDKManager::HideRewardLoadingView() { ZBNativeInterface::Instance()->HideLoadingView(); }

void ZBSDKManager::CheckSensitiveWords(const std::string& text, ZBSensitive::SensitiveType type,
                                       const std::function<void(bool, const std::string&)>& callback,
                                       ZBSensitive::SensitiveAppType appType) {
    ZBSensitive::Instance()->CheckSensitiveWords(text, type, callback, appType);
}

}  // namespace kit
