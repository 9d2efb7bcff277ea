#pragma once
#include <atomic>
#include <optional>
#include <string>

#include "platform/services/CallRecorder.h"
#include "platform/services/ClientThread.h"
#include "platform/services/FacebookAppEvents.h"
#include "platform/services/FailurePlan.h"
#include "platform/services/ServiceSettings.h"

namespace platform {

/// The settings' "facebook" section:
///
///   "facebook": {
///     "appId": "1234", "clientToken": "abcd",   // empty: the app has no Facebook settings
///     "initLatency": 0.05                       // seconds before Init completes, on its thread
///   }
struct FacebookOptions {
    std::string appId;
    std::string clientToken;
    double initLatency = 0.05;
    FailurePlan failures;

    static std::optional<FacebookOptions> FromSettings(const ServiceSettings& settings, std::string* error);
};

/// Facebook app events on the desktop: records every call under "facebook".
/// Init completes on the client's thread; a failed Init never completes.
class FacebookStandIn : public IFacebookAppEvents {
public:
    static constexpr const char* kClient = "facebook";

    FacebookStandIn(FacebookOptions options, CallRecorder& recorder);

    std::string AppId() override { return options_.appId; }
    std::string ClientToken() override { return options_.clientToken; }
    bool IsInitialized() override { return initialized_.load(); }
    void Init(std::function<void()> done) override;
    void ActivateApp() override;
    void SetAdvertiserIdCollectionEnabled(bool on) override;
    void SetAdvertiserTrackingEnabled(bool on) override;
    void SetAutoLogAppEventsEnabled(bool on) override;
    void LogPurchase(float price, const std::string& currency, const nlohmann::ordered_json& parameters) override;

    void WaitIdle() { thread_.WaitIdle(); }

private:
    FacebookOptions options_;
    CallRecorder& recorder_;
    std::atomic<bool> initialized_{false};
    ClientThread thread_{"facebook"};
};

}  // namespace platform
