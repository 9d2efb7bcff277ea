#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/CallRecorder.h"
#include "platform/services/ClientThread.h"
#include "platform/services/CloudMessaging.h"
#include "platform/services/FailurePlan.h"
#include "platform/services/ServiceSettings.h"

namespace platform {

/// The settings' "messaging" section:
///
///   "messaging": {
///     "token": "push-token-1",     // empty: no token ever arrives
///     "latency": 0.05,             // seconds before a token or an answer arrives
///     "messages": [                // sent after the first message subscription
///       {"after": 0.5, "from": "sender", "id": "m1", "data": {"k": "v"}},  // data in key order
///       {"after": 1.0, "empty": true}    // a notification without a message
///     ],
///     "fail": {"GetTokenAsync": "offline", "DeleteTokenAsync": "offline"}
///   }
struct CloudMessagingOptions {
    struct Scheduled {
        double after = 0;
        bool empty = false;
        CloudMessage message;
    };
    std::string token = "desktop-push-token";
    double latency = 0.05;
    std::vector<Scheduled> messages;
    FailurePlan failures;

    static std::optional<CloudMessagingOptions> FromSettings(const ServiceSettings& settings, std::string* error);
};

/// Cloud messaging on the desktop: records every call under "messaging" and
/// every delivery ("TokenDelivered", "MessageDelivered" with the number of
/// handlers reached). Each token subscription gets the current token after
/// the latency; the scheduled messages go to every message handler
/// subscribed when they fall due. All on the client's thread.
class CloudMessagingStandIn : public ICloudMessaging {
public:
    static constexpr const char* kClient = "messaging";

    CloudMessagingStandIn(CloudMessagingOptions options, CallRecorder& recorder);
    ~CloudMessagingStandIn() override;

    Subscription SubscribeTokenReceived(TokenHandler handler) override;
    Subscription SubscribeMessageReceived(MessageHandler handler) override;
    void Unsubscribe(Subscription subscription) override;
    void SetTokenRegistrationOnInitEnabled(bool on) override;
    void GetTokenAsync(std::function<void(ServiceResult<std::string>)> done) override;
    void DeleteTokenAsync(std::function<void(ServiceStatus)> done) override;

    /// Sends a message now, as the service would (tests, the kit lab).
    void Deliver(const std::optional<CloudMessage>& message);
    void WaitIdle() { thread_.WaitIdle(); }

private:
    CloudMessagingOptions options_;
    CallRecorder& recorder_;
    std::mutex mutex_;
    std::map<Subscription, TokenHandler> tokenHandlers_;
    std::map<Subscription, MessageHandler> messageHandlers_;
    Subscription next_ = 1;
    bool messagesScheduled_ = false;
    std::string token_;
    ClientThread thread_{"messaging"};
};

}  // namespace platform
