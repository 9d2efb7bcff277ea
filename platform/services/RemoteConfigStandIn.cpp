#include "platform/services/RemoteConfigStandIn.h"

namespace platform {

std::optional<RemoteConfigOptions> RemoteConfigOptions::FromSettings(const ServiceSettings& settings,
                                                                      std::string* error) {
    RemoteConfigOptions o;
    OptionReader r(RemoteConfigStandIn::kClient, settings.Section(RemoteConfigStandIn::kClient));
    r.Flag("activated", o.activated);
    r.Failures(o.failures);
    const nlohmann::json& values = r.Raw("values");
    if (values.is_object()) {
        for (const auto& [key, value] : values.items()) {
            if (value.is_string()) o.values[key] = value.get<std::string>();
            else r.Error("values." + key, "expected a text (the service serves texts)");
        }
    } else if (!values.is_null()) {
        r.Error("values", "expected an object of key: text");
    }
    if (!r.Finish(error)) return std::nullopt;
    return o;
}

RemoteConfigStandIn::RemoteConfigStandIn(RemoteConfigOptions options, CallRecorder& recorder)
    : options_(std::move(options)), recorder_(recorder) {}

std::string RemoteConfigStandIn::GetValue(std::string_view key) {
    recorder_.Record(kClient, "GetValue", {std::string(key)});
    if (options_.failures.Take("GetValue") || !options_.activated) return {};
    auto it = options_.values.find(key);
    return it == options_.values.end() ? std::string() : it->second;
}

}  // namespace platform
