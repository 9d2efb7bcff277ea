#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/ServiceResult.h"

namespace platform {

/// A data message of cloud messaging.
struct CloudMessage {
    std::string from;
    std::string messageId;
    /// The data map, in the order it came.
    std::vector<std::pair<std::string, std::string>> data;
};

/// Cloud messaging as the kit uses it. Handlers and the async answers run on
/// the client's own thread; the subscriber hands them to the main thread.
class ICloudMessaging {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    /// nullopt: a notification without a message.
    using MessageHandler = std::function<void(const std::optional<CloudMessage>& message)>;
    using Subscription = int;

    virtual ~ICloudMessaging() = default;
    /// Each call adds one more handler (a second subscription gets every
    /// notification twice); Unsubscribe with the answer removes it.
    virtual Subscription SubscribeTokenReceived(TokenHandler handler) = 0;
    virtual Subscription SubscribeMessageReceived(MessageHandler handler) = 0;
    virtual void Unsubscribe(Subscription subscription) = 0;
    /// Whether the client registers for a token when it starts.
    virtual void SetTokenRegistrationOnInitEnabled(bool on) = 0;
    virtual void GetTokenAsync(std::function<void(ServiceResult<std::string>)> done) = 0;
    virtual void DeleteTokenAsync(std::function<void(ServiceStatus)> done) = 0;
};

}  // namespace platform
