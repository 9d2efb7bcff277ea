#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/AdUnitScript.h"
#include "platform/services/CallRecorder.h"
#include "platform/services/ClientThread.h"
#include "platform/services/FailurePlan.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/TopOnClient.h"

namespace platform {

/// The TopOn-like client's behaviour, from the settings' "topon" section:
///
///   "topon": {
///     "reloadDelay": 1.0,   // seconds before a failed automatic load tries again
///     "units": {...}, "defaultUnit": {...},   // AdUnitScript
///     "fail": {"ShowAutoAd": "busy"}          // a failed show answers its failure event
///   }
struct TopOnOptions {
    double reloadDelay = 1.0;
    AdUnitScripts scripts;
    FailurePlan failures;

    static std::optional<TopOnOptions> FromSettings(const ServiceSettings& settings, std::string* error);
};

/// The TopOn-like client on the desktop: every call is recorded under
/// "topon"; units added to automatic loading load after their latency, again
/// after each close and each failed show; after a failed load the next state
/// query or show from reloadDelay on loads again. Events come from the
/// stand-in's own thread (shown at once, the reward and closed after
/// closeDelay). Nothing loads before Init.
class TopOnStandIn : public ITopOnClient {
public:
    static constexpr const char* kClient = "topon";

    TopOnStandIn(TopOnOptions options, CallRecorder& recorder);
    ~TopOnStandIn() override;

    void SetDebugLog(bool enabled) override;
    void Init(const std::string& appId, const std::string& appKey) override;
    void SetEvents(TopOnFormat format, TopOnEvents events) override;
    void AddAutoLoadUnits(TopOnFormat format, const std::vector<std::string>& units) override;
    std::string CheckAutoAdStatus(TopOnFormat format, const std::string& unit) override;
    void ShowAutoAd(TopOnFormat format, const std::string& unit) override;

    /// Revenue of the ad `unit` holds (either format), -1 when none is ready:
    /// what the host's price comparator asks of the client.
    double ReadyRevenue(const std::string& unit);
    /// The interstitial and rewarded ads on screen now.
    std::vector<AdOnScreen> FullScreenAds();
    /// The viewer closes every ad on screen now: closed, without the reward.
    void CloseFullScreenAds();
    /// Blocks until every load, show and event posted so far has run. Not from an event.
    void WaitIdle() { thread_.WaitIdle(); }

    static const char* FormatName(TopOnFormat format);

private:
    using Key = std::pair<TopOnFormat, std::string>;
    ScriptedUnit& UnitLocked(TopOnFormat format, const std::string& unit);
    TopOnAdInfo InfoLocked(TopOnFormat format, const std::string& unit);
    TopOnEvents EventsOf(TopOnFormat format);
    /// On the client thread: the show `serial` of a unit ends (early: closed by the viewer).
    void Close(TopOnFormat format, const std::string& unit, std::uint64_t serial, bool early);
    void LoadLocked(TopOnFormat format, const std::string& unit);
    /// A unit whose failed load has waited long enough loads again.
    void RetryDueLocked(TopOnFormat format, const std::string& unit);
    void Record(const char* call, nlohmann::json args) { recorder_.Record(kClient, call, std::move(args)); }

    TopOnOptions options_;
    CallRecorder& recorder_;
    std::mutex mutex_;
    bool initialized_ = false;
    std::map<Key, ScriptedUnit> units_;  // the units under automatic loading
    std::map<TopOnFormat, TopOnEvents> events_;
    ClientThread thread_{"topon"};  // last: stopped before the state it reads goes
};

}  // namespace platform
