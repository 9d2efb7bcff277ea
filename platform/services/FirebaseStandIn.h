#pragma once
#include <optional>
#include <string>

#include "platform/services/CallRecorder.h"
#include "platform/services/ClientThread.h"
#include "platform/services/FailurePlan.h"
#include "platform/services/FirebaseAnalytics.h"
#include "platform/services/ServiceSettings.h"

namespace platform {

/// The settings' "firebase" section:
///
///   "firebase": {
///     "dependencyStatus": 0,     // what the dependency check answers (0: available)
///     "latency": 0.05,           // seconds before it answers, on the client's thread
///     "fail": {"CheckAndFixDependenciesAsync": "no play services"}  // answers status 1
///   }
struct FirebaseOptions {
    int dependencyStatus = 0;
    double latency = 0.05;
    FailurePlan failures;

    static std::optional<FirebaseOptions> FromSettings(const ServiceSettings& settings, std::string* error);
};

/// Firebase Analytics on the desktop. Records every call under "firebase";
/// events as [name, {parameter: value}]. Keeps the real client's limits: an
/// event whose name breaks EventNameProblem's rule is dropped (recorded as
/// "DroppedEvent" with the reason);
/// beyond 25 parameters the rest are dropped; text values are cut to 100
/// characters.
class FirebaseStandIn : public IFirebaseAnalytics {
public:
    static constexpr const char* kClient = "firebase";
    static constexpr std::size_t kMaxParameters = 25, kMaxTextLength = 100;

    FirebaseStandIn(FirebaseOptions options, CallRecorder& recorder);

    void CheckAndFixDependenciesAsync(std::function<void(int status)> done) override;
    void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) override;

    /// Blocks until the client thread has answered everything asked so far.
    void WaitIdle() { thread_.WaitIdle(); }

private:
    FirebaseOptions options_;
    CallRecorder& recorder_;
    ClientThread thread_{"firebase"};
};

}  // namespace platform
