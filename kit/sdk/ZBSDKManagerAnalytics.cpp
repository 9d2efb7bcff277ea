// The facade's start and its analytics operations: plain forwarding to
// ZBAnalyticsManager.
#include "kit/sdk/ZBSDKManager.h"

#include "kit/ads/ZBAdsManager.h"
#include "kit/analytics/ZBAnalyticsManager.h"
#include "kit/core/Loom.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBStaticParams.h"

namespace kit {

namespace {
ZBAnalyticsManager& Analytics() { return *ZBAnalyticsManager::Instance(); }
}  // namespace

void ZBSDKManager::InitializeSdk(std::function<void()> initCallback) {
    // Makes the dispatcher here, on the main thread, before any client calls back.
    Loom::QueueOnMainThread([](const std::any&) {}, std::string());
    if (isSdkInitialized) return;
    Analytics().InitializeSdk();
    ZBAdsManager::Instance()->InitializeSdk(std::move(initCallback));
    isSdkInitialized = true;
    ZBDebugger::LogDebug("Kit initialised; attribution start mode " + ZBStaticParams::AdjustInitMode);
}

void ZBSDKManager::LogEvent(const std::string& eventName, TrackEventPlatform platform) {
    Analytics().TrackEvent(eventName, platform);
}

void ZBSDKManager::LogEvent(const std::string& eventName, const std::string& key, const nlohmann::ordered_json& value,
                            TrackEventPlatform platform) {
    Analytics().TrackEvent(eventName, key, value, platform);
}

void ZBSDKManager::LogEvent(const std::string& eventName, const std::string& key1,
                            const nlohmann::ordered_json& value1, const std::string& key2,
                            const nlohmann::ordered_json& value2, TrackEventPlatform platform) {
    Analytics().TrackEvent(eventName, key1, value1, key2, value2, platform);
}

void ZBSDKManager::LogEvent(const std::string& eventName, const nlohmann::ordered_json& parameters,
                            TrackEventPlatform platform) {
    Analytics().TrackEvent(eventName, parameters, platform);
}

void ZBSDKManager::LevelEnter(const nlohmann::ordered_json& level, const nlohmann::ordered_json* extra) {
    Analytics().LevelEnter(level, extra);
}

void ZBSDKManager::LevelEnd(const nlohmann::ordered_json& level, StageResult result,
                            const nlohmann::ordered_json* extra) {
    Analytics().LevelEnd(level, result, extra);
}

void ZBSDKManager::LogRewardBtnShow(const std::string& adPosition) { Analytics().LogRewardBtnShow(adPosition); }

void ZBSDKManager::SetUserProperties(const nlohmann::ordered_json& properties, bool setOnce) {
    Analytics().SetUserProperties(properties, setOnce);
}

void ZBSDKManager::SetSuperProperties(const nlohmann::ordered_json& properties) {
    Analytics().SetSuperProperties(properties);
}

std::string ZBSDKManager::GetRemoteConfigStr(const std::string& key, const std::string& defaultValue) {
    return Analytics().GetRemoteConfigStr(key, defaultValue);
}

int ZBSDKManager::GetRemoteConfigInt(const std::string& key, int defaultValue) {
    return Analytics().GetRemoteConfigInt(key, defaultValue);
}

bool ZBSDKManager::GetRemoteConfigBool(const std::string& key, bool defaultValue) {
    return Analytics().GetRemoteConfigBool(key, defaultValue);
}

}  // namespace kit
