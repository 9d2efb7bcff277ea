#pragma once
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

/// What the attribution client knows of the install's source.
struct AdjustAttribution {
    std::string network, campaign, adgroup, creative, clickLabel;
    /// The Facebook install referrer record as JSON text; empty when none.
    std::string fbInstallReferrer;

    nlohmann::json ToJson() const;
};

/// The start configuration.
struct AdjustConfig {
    std::string appToken;
    std::string environment;  // "production" or "sandbox"
    std::string fbAppId;
    /// The first attribution, and each change; on the client's own thread.
    std::function<void(const AdjustAttribution&)> attributionChanged;
};

/// Partner-sharing consent: an overall switch (unset: none) and granular
/// options (partner, option, value).
struct AdjustThirdPartySharing {
    std::optional<bool> enabled;
    std::vector<std::tuple<std::string, std::string, std::string>> granular;
};

/// One paid ad impression.
struct AdjustAdRevenue {
    std::string source;
    double revenue = 0;
    std::string currency, network, unit, placement;
};

/// The attribution client as the kit uses it. Main thread, except the
/// attribution callback.
class IAttribution {
public:
    virtual ~IAttribution() = default;
    /// Attached to every later report.
    virtual void AddGlobalCallbackParameter(const std::string& key, const std::string& value) = 0;
    virtual void TrackThirdPartySharing(const AdjustThirdPartySharing& sharing) = 0;
    virtual void Start(AdjustConfig config) = 0;
    /// One event by token, with revenue when given.
    virtual void TrackEvent(const std::string& token, std::optional<double> revenue = std::nullopt,
                            const std::string& currency = {}) = 0;
    virtual void TrackAdRevenue(const AdjustAdRevenue& revenue) = 0;
    /// The client's device id; empty before it started.
    virtual std::string GetAdid() = 0;
    /// The current attribution; nullopt before the client knows one.
    virtual std::optional<AdjustAttribution> GetAttribution() = 0;
};

}  // namespace platform
