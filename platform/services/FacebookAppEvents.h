#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

/// Facebook app events as the kit uses them. Main thread, except `done` of
/// Init, which the client calls from its own thread.
class IFacebookAppEvents {
public:
    virtual ~IFacebookAppEvents() = default;
    /// The app's settings; empty when the app has none.
    virtual std::string AppId() = 0;
    virtual std::string ClientToken() = 0;
    virtual bool IsInitialized() = 0;
    virtual void Init(std::function<void()> done) = 0;
    /// Reports an app activation.
    virtual void ActivateApp() = 0;
    virtual void SetAdvertiserIdCollectionEnabled(bool on) = 0;
    virtual void SetAdvertiserTrackingEnabled(bool on) = 0;
    virtual void SetAutoLogAppEventsEnabled(bool on) = 0;
    virtual void LogPurchase(float price, const std::string& currency, const nlohmann::ordered_json& parameters) = 0;
};

}  // namespace platform
