#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

/// ThinkingData as the kit uses it: typed events and user properties.
/// Properties are JSON objects in insertion order. Main thread.
class IThinkingData {
public:
    /// Automatic events: app start, app end, app install.
    static constexpr int kAutoAppStart = 1, kAutoAppEnd = 2, kAutoAppInstall = 32;
    /// The client's debug mode value.
    static constexpr int kModeNormal = 0, kModeDebug = 1;

    virtual ~IThinkingData() = default;
    virtual void Init(const std::string& appId, const std::string& serverUrl, int mode) = 0;
    /// The client's own logging.
    virtual void EnableLog(bool on) = 0;
    /// Switches automatic events on (a flag set) with properties they carry.
    virtual void EnableAutoTrack(int flags, const nlohmann::ordered_json& properties) = 0;
    virtual void Track(const std::string& name, const nlohmann::ordered_json& properties) = 0;
    /// An event the client sends once per device.
    virtual void TrackFirst(const std::string& name, const nlohmann::ordered_json& properties) = 0;
    virtual void UserSet(const nlohmann::ordered_json& properties) = 0;
    /// Keeps the first value of each property.
    virtual void UserSetOnce(const nlohmann::ordered_json& properties) = 0;
    /// Added by the client to every later event.
    virtual void SetSuperProperties(const nlohmann::ordered_json& properties) = 0;
    virtual void Login(const std::string& accountId) = 0;
    virtual std::string GetDistinctId() = 0;
};

}  // namespace platform
