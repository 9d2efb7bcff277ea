#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/services/CallRecorder.h"
#include "platform/services/FailurePlan.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ServiceSettings.h"

namespace platform {

/// The remote values of a run, from the settings' "remoteconfig" section:
///
///   "remoteconfig": {
///     "values": {"kit_debug_log": "on"},   // texts, as the service serves them
///     "activated": true,                    // active from the start (an earlier
///                                           // run's fetch); default false
///     "fail": {"GetValue": "offline"}       // a failed read answers empty
///   }
struct RemoteConfigOptions {
    std::map<std::string, std::string, std::less<>> values;
    bool activated = false;
    FailurePlan failures;

    static std::optional<RemoteConfigOptions> FromSettings(const ServiceSettings& settings, std::string* error);
};

/// Remote configuration on the desktop: serves RemoteConfigOptions::values,
/// records every read under "remoteconfig".
class RemoteConfigStandIn : public IRemoteConfig {
public:
    static constexpr const char* kClient = "remoteconfig";

    RemoteConfigStandIn(RemoteConfigOptions options, CallRecorder& recorder);

    bool activated() const override { return options_.activated; }
    std::string GetValue(std::string_view key) override;
    /// Makes the values active (what a completed fetch's activation does).
    void Activate() { options_.activated = true; }

    RemoteConfigOptions& options() { return options_; }

private:
    RemoteConfigOptions options_;
    CallRecorder& recorder_;
};

}  // namespace platform
