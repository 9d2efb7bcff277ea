#include "platform/services/FacebookStandIn.h"

namespace platform {

std::optional<FacebookOptions> FacebookOptions::FromSettings(const ServiceSettings& settings, std::string* error) {
    FacebookOptions o;
    OptionReader r(FacebookStandIn::kClient, settings.Section(FacebookStandIn::kClient));
    r.Text("appId", o.appId);
    r.Text("clientToken", o.clientToken);
    r.Seconds("initLatency", o.initLatency);
    r.Failures(o.failures);
    if (!r.Finish(error)) return std::nullopt;
    return o;
}

FacebookStandIn::FacebookStandIn(FacebookOptions options, CallRecorder& recorder)
    : options_(std::move(options)), recorder_(recorder) {}

void FacebookStandIn::Init(std::function<void()> done) {
    recorder_.Record(kClient, "Init");
    if (options_.failures.Take("Init")) return;
    thread_.Post([this, done = std::move(done)] {
        initialized_ = true;
        if (done) done();
    }, options_.initLatency);
}

void FacebookStandIn::ActivateApp() { recorder_.Record(kClient, "ActivateApp"); }
void FacebookStandIn::SetAdvertiserIdCollectionEnabled(bool on) {
    recorder_.Record(kClient, "SetAdvertiserIdCollectionEnabled", {on});
}
void FacebookStandIn::SetAdvertiserTrackingEnabled(bool on) {
    recorder_.Record(kClient, "SetAdvertiserTrackingEnabled", {on});
}
void FacebookStandIn::SetAutoLogAppEventsEnabled(bool on) {
    recorder_.Record(kClient, "SetAutoLogAppEventsEnabled", {on});
}

void FacebookStandIn::LogPurchase(float price, const std::string& currency, const nlohmann::ordered_json& parameters) {
    recorder_.Record(kClient, "LogPurchase",
                     {price, currency, parameters.is_object() ? nlohmann::json::parse(parameters.dump())
                                                              : nlohmann::json::object()});
}

}  // namespace platform
