#include "platform/services/CloudMessagingStandIn.h"

namespace platform {

std::optional<CloudMessagingOptions> CloudMessagingOptions::FromSettings(const ServiceSettings& settings,
                                                                          std::string* error) {
    CloudMessagingOptions o;
    OptionReader r(CloudMessagingStandIn::kClient, settings.Section(CloudMessagingStandIn::kClient));
    r.Text("token", o.token);
    r.Seconds("latency", o.latency);
    r.Failures(o.failures);
    const nlohmann::json& messages = r.Raw("messages");
    if (messages.is_array()) {
        for (std::size_t i = 0; i < messages.size(); ++i) {
            const nlohmann::json& m = messages[i];
            const std::string at = "messages[" + std::to_string(i) + "]";
            if (!m.is_object()) {
                r.Error(at, "expected an object");
                continue;
            }
            Scheduled s;
            for (const auto& [key, v] : m.items()) {
                if (key == "after" && v.is_number() && v.get<double>() >= 0) s.after = v.get<double>();
                else if (key == "empty" && v.is_boolean()) s.empty = v.get<bool>();
                else if (key == "from" && v.is_string()) s.message.from = v.get<std::string>();
                else if (key == "id" && v.is_string()) s.message.messageId = v.get<std::string>();
                else if (key == "data" && v.is_object()) {
                    for (const auto& [dk, dv] : v.items()) {
                        if (!dv.is_string()) r.Error(at + ".data." + dk, "expected a text");
                        else s.message.data.emplace_back(dk, dv.get<std::string>());
                    }
                } else {
                    r.Error(at + "." + key, "unknown member or wrong type (after >= 0, empty, from, id, data)");
                }
            }
            o.messages.push_back(std::move(s));
        }
    } else if (!messages.is_null()) {
        r.Error("messages", "expected a list");
    }
    if (!r.Finish(error)) return std::nullopt;
    return o;
}

CloudMessagingStandIn::CloudMessagingStandIn(CloudMessagingOptions options, CallRecorder& recorder)
    : options_(std::move(options)), recorder_(recorder), token_(options_.token) {}

CloudMessagingStandIn::~CloudMessagingStandIn() = default;

ICloudMessaging::Subscription CloudMessagingStandIn::SubscribeTokenReceived(TokenHandler handler) {
    recorder_.Record(kClient, "SubscribeTokenReceived");
    Subscription id;
    std::string token;
    {
        std::lock_guard lock(mutex_);
        id = next_++;
        tokenHandlers_[id] = std::move(handler);
        token = token_;
    }
    if (!token.empty()) {
        thread_.Post([this, id, token] {
            TokenHandler h;
            {
                std::lock_guard lock(mutex_);
                auto it = tokenHandlers_.find(id);
                if (it == tokenHandlers_.end()) return;
                h = it->second;
            }
            recorder_.Record(kClient, "TokenDelivered", {token});
            if (h) h(token);
        }, options_.latency);
    }
    return id;
}

ICloudMessaging::Subscription CloudMessagingStandIn::SubscribeMessageReceived(MessageHandler handler) {
    recorder_.Record(kClient, "SubscribeMessageReceived");
    Subscription id;
    bool schedule;
    {
        std::lock_guard lock(mutex_);
        id = next_++;
        messageHandlers_[id] = std::move(handler);
        schedule = !messagesScheduled_;
        messagesScheduled_ = true;
    }
    if (schedule) {
        for (const auto& s : options_.messages) {
            std::optional<CloudMessage> m;
            if (!s.empty) m = s.message;
            thread_.Post([this, m] { Deliver(m); }, s.after);
        }
    }
    return id;
}

void CloudMessagingStandIn::Deliver(const std::optional<CloudMessage>& message) {
    std::vector<MessageHandler> handlers;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [id, h] : messageHandlers_) handlers.push_back(h);
    }
    recorder_.Record(kClient, "MessageDelivered",
                     {message ? message->messageId : std::string(), static_cast<int>(handlers.size())});
    for (auto& h : handlers)
        if (h) h(message);
}

void CloudMessagingStandIn::Unsubscribe(Subscription subscription) {
    recorder_.Record(kClient, "Unsubscribe", {subscription});
    std::lock_guard lock(mutex_);
    tokenHandlers_.erase(subscription);
    messageHandlers_.erase(subscription);
}

void CloudMessagingStandIn::SetTokenRegistrationOnInitEnabled(bool on) {
    recorder_.Record(kClient, "SetTokenRegistrationOnInitEnabled", {on});
}

void CloudMessagingStandIn::GetTokenAsync(std::function<void(ServiceResult<std::string>)> done) {
    recorder_.Record(kClient, "GetTokenAsync");
    auto failure = options_.failures.Take("GetTokenAsync");
    thread_.Post([this, done = std::move(done), failure] {
        if (!done) return;
        if (failure) return done(ServiceResult<std::string>::Fail(*failure));
        std::string token;
        {
            std::lock_guard lock(mutex_);
            if (token_.empty()) token_ = options_.token.empty() ? "desktop-push-token" : options_.token;
            token = token_;
        }
        done(ServiceResult<std::string>::Ok(token));
    }, options_.latency);
}

void CloudMessagingStandIn::DeleteTokenAsync(std::function<void(ServiceStatus)> done) {
    recorder_.Record(kClient, "DeleteTokenAsync");
    auto failure = options_.failures.Take("DeleteTokenAsync");
    thread_.Post([this, done = std::move(done), failure] {
        if (!failure) {
            std::lock_guard lock(mutex_);
            token_.clear();
        }
        if (done) done(failure ? ServiceStatus::Fail(*failure) : ServiceStatus::Ok());
    }, options_.latency);
}

}  // namespace platform
