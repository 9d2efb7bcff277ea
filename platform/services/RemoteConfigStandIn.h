#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/services/CallRecorder.h"
#include "platform/services/ClientThread.h"
#include "platform/services/FailurePlan.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ServiceSettings.h"

namespace platform {

/// The remote values of a run, from the settings' "remoteconfig" section:
///
///   "remoteconfig": {
///     "values": {"kit_debug_log": "on"},   // texts, as the service serves them
///     "source": "remote.json",              // or "http://127.0.0.1:8080/rc": a fetch reads
///                                           // this document (RemoteConfigDocument) instead
///                                           // of "values"; a path is relative to the settings
///     "activated": true,                    // "values" active from the start (an earlier
///                                           // run's fetch); default false
///     "latency": 0.05,                      // seconds before a fetch or activation answers
///     "timeout": 10,                        // seconds an http fetch may take
///     "fail": {"GetValue": "offline",       // a failed read answers empty
///              "FetchAsync": "no network",  // a fetch that cannot be carried out
///              "ActivateAsync": "busy"}     // activation answers, and changes nothing
///   }
struct RemoteConfigOptions {
    std::map<std::string, std::string, std::less<>> values;
    std::string source;
    bool activated = false;
    double latency = 0.05;
    double timeout = 10;
    FailurePlan failures;

    static std::optional<RemoteConfigOptions> FromSettings(const ServiceSettings& settings, std::string* error);
};

/// Remote configuration on the desktop. Records every call under
/// "remoteconfig", and each fetch's outcome as "FetchDone" [completed,
/// status, reason]. A server answer of 400 or more, a document that is not a
/// JSON object, or a file that cannot be read: completed, status failure. No
/// connection or a time-out: not completed. Fetch and activation answer on
/// the client's own thread.
class RemoteConfigStandIn : public IRemoteConfig {
public:
    static constexpr const char* kClient = "remoteconfig";

    RemoteConfigStandIn(RemoteConfigOptions options, CallRecorder& recorder);

    bool activated() const override;
    std::string GetValue(std::string_view key) override;
    void SetDefaults(std::map<std::string, std::string, std::less<>> defaults) override;
    void FetchAsync(double cacheSeconds, std::function<void(bool completed)> done) override;
    int LastFetchStatus() const override;
    std::int64_t LastFetchTime() const override;
    void ActivateAsync(std::function<void(bool changed)> done) override;

    /// Makes the inline values active at once (an earlier run's activation).
    void Activate();
    /// Where fetches read from from now on (the kit lab's --remote-config).
    void SetSource(std::string source);
    void WaitIdle() { thread_.WaitIdle(); }

private:
    struct Fetched {
        bool completed = false;
        int status = kFetchFailure;
        std::string reason;
        std::map<std::string, std::string, std::less<>> values;
    };
    /// Reads the source: on the client thread.
    Fetched Load(const std::string& source) const;

    RemoteConfigOptions options_;
    CallRecorder& recorder_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string, std::less<>> defaults_, fetched_, active_;
    bool activated_ = false;
    bool haveFetched_ = false;
    int lastStatus_ = kFetchPending;
    std::int64_t lastFetchTime_ = 0;
    ClientThread thread_{"remoteconfig"};
};

}  // namespace platform
