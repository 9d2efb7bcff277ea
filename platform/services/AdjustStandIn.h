#pragma once
#include <mutex>
#include <optional>
#include <string>

#include "platform/services/Attribution.h"
#include "platform/services/CallRecorder.h"
#include "platform/services/ClientThread.h"
#include "platform/services/FailurePlan.h"
#include "platform/services/ServiceSettings.h"

namespace platform {

/// The settings' "adjust" section:
///
///   "adjust": {
///     "adid": "desktop-adid",
///     "latency": 0.1,            // seconds from Start to the first attribution callback
///     "attribution": {           // or "never": no callback, no current attribution
///       "organicPolls": 5,       // the callback and the first 5 reads say organic; -1: always
///       "network": "Facebook Installs", "campaign": "c", "adgroup": "g",
///       "creative": "cr", "clickLabel": "l", "fbInstallReferrer": "{...}"
///     }
///   }
///
/// Without "attribution" the install stays organic.
struct AdjustOptions {
    std::string adid = "desktop-adid";
    double latency = 0.1;
    bool never = false;
    int organicPolls = -1;
    AdjustAttribution attribution;  // the non-organic answer
    FailurePlan failures;

    static std::optional<AdjustOptions> FromSettings(const ServiceSettings& settings, std::string* error);
};

/// The attribution client on the desktop: records every call under "adjust".
/// Its answer is a script: organic for the first `organicPolls` answers (the
/// first callback and each GetAttribution), then `attribution`. Only the
/// first Start counts; the callback comes from the client's thread.
class AdjustStandIn : public IAttribution {
public:
    static constexpr const char* kClient = "adjust";
    static constexpr const char* kOrganic = "Organic";

    AdjustStandIn(AdjustOptions options, CallRecorder& recorder);

    void AddGlobalCallbackParameter(const std::string& key, const std::string& value) override;
    void TrackThirdPartySharing(const AdjustThirdPartySharing& sharing) override;
    void Start(AdjustConfig config) override;
    void TrackEvent(const std::string& token, std::optional<double> revenue, const std::string& currency) override;
    void TrackAdRevenue(const AdjustAdRevenue& revenue) override;
    std::string GetAdid() override;
    std::optional<AdjustAttribution> GetAttribution() override;

    void WaitIdle() { thread_.WaitIdle(); }

private:
    /// The next scripted answer.
    AdjustAttribution Answer();

    AdjustOptions options_;
    CallRecorder& recorder_;
    std::mutex mutex_;
    bool started_ = false;
    int answers_ = 0;
    ClientThread thread_{"adjust"};
};

}  // namespace platform
