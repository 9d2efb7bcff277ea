#pragma once
#include <optional>
#include <set>
#include <string>

#include "platform/services/CallRecorder.h"
#include "platform/services/FailurePlan.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/ThinkingData.h"

namespace platform {

/// The settings' "thinkingdata" section:
///
///   "thinkingdata": {
///     "distinctId": "",   // empty: a generated id kept for the install
///     "fail": {"Track": "queue full"}   // a failed call sends nothing
///   }
struct ThinkingDataOptions {
    std::string distinctId;
    FailurePlan failures;

    static std::optional<ThinkingDataOptions> FromSettings(const ServiceSettings& settings, std::string* error);
};

/// ThinkingData on the desktop. Records every call under "thinkingdata"; a
/// Track is recorded with the properties as the client sends them: the super
/// properties, then the event's own over them. TrackFirst sends once per
/// install (its names are kept in the stored preferences), later ones are
/// recorded as "TrackFirstSkipped". Events before Init are sent all the same.
class ThinkingDataStandIn : public IThinkingData {
public:
    static constexpr const char* kClient = "thinkingdata";
    static constexpr const char* kFirstEventsKey = "thinkingdata_first_events";
    static constexpr const char* kDistinctIdKey = "thinkingdata_distinct_id";

    ThinkingDataStandIn(ThinkingDataOptions options, CallRecorder& recorder);

    void Init(const std::string& appId, const std::string& serverUrl, int mode) override;
    void EnableLog(bool on) override;
    void EnableAutoTrack(int flags, const nlohmann::ordered_json& properties) override;
    void Track(const std::string& name, const nlohmann::ordered_json& properties) override;
    void TrackFirst(const std::string& name, const nlohmann::ordered_json& properties) override;
    void UserSet(const nlohmann::ordered_json& properties) override;
    void UserSetOnce(const nlohmann::ordered_json& properties) override;
    void SetSuperProperties(const nlohmann::ordered_json& properties) override;
    void Login(const std::string& accountId) override;
    std::string GetDistinctId() override;

    const nlohmann::ordered_json& superProperties() const { return super_; }
    /// The user properties as the server would hold them.
    const nlohmann::ordered_json& userProperties() const { return user_; }

private:
    bool Enter(const char* call, nlohmann::json args);

    ThinkingDataOptions options_;
    CallRecorder& recorder_;
    nlohmann::ordered_json super_ = nlohmann::ordered_json::object();
    nlohmann::ordered_json user_ = nlohmann::ordered_json::object();
};

}  // namespace platform
