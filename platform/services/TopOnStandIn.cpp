/*
 * Plays a scripted ad client in-process. Public calls record themselves, change the state of a
 * unit under mutex_, and leave loads, closes and events to tasks on thread_. Such a task takes the
 * mutex to update the unit, copies the handlers through EventsOf, and calls them once the mutex is
 * free again. Methods ending in Locked expect the caller to hold mutex_; EventsOf and Close take
 * it themselves, and since it is not recursive they must not be called with it held.
 */
#include "platform/services/TopOnStandIn.h"

#include <nlohmann/json.hpp>

namespace platform {

// dump() throws when a string is not valid UTF-8, so ids taken from settings must be UTF-8.
std::string TopOnAdInfo::ToJson() const {
    return nlohmann::json{{"network_firm_id", networkFirmId},
                          {"adunit_id", adUnitId},
                          {"publisher_revenue", publisherRevenue},
                          {"adunit_format", adFormat},
                          {"network_placement_id", networkPlacementId}}
        .dump();
}

std::optional<TopOnOptions> TopOnOptions::FromSettings(const ServiceSettings& settings, std::string* error) {
    TopOnOptions o;
    OptionReader r(TopOnStandIn::kClient, settings.Section(TopOnStandIn::kClient));
    r.Number("reloadDelay", o.reloadDelay);
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(o.reloadDelay >= 0 && o.reloadDelay <= 3600)) r.Error("reloadDelay", "expected 0 to 3600 seconds");
    o.scripts = AdUnitScripts::Read(TopOnStandIn::kClient, r);
    r.Failures(o.failures);
    if (!r.Finish(error)) return std::nullopt;
    return o;
}

TopOnStandIn::TopOnStandIn(TopOnOptions options, CallRecorder& recorder)
    : options_(std::move(options)), recorder_(recorder) {}

TopOnStandIn::~TopOnStandIn() = default;

const char* TopOnStandIn::FormatName(TopOnFormat format) {
    return format == TopOnFormat::RewardedVideo ? "RewardedVideo" : "Interstitial";
}

ScriptedUnit& TopOnStandIn::UnitLocked(TopOnFormat format, const std::string& unit) {
    auto it = units_.find({format, unit});
    if (it == units_.end()) it = units_.emplace(Key{format, unit}, ScriptedUnit(options_.scripts.Of(unit))).first;
    return it->second;
}

TopOnAdInfo TopOnStandIn::InfoLocked(TopOnFormat format, const std::string& unit) {
    const AdUnitScript& s = UnitLocked(format, unit).script();
    return {s.networkFirmId, unit, s.revenue(), FormatName(format), s.networkPlacement};
}

// Returns a copy, so handlers run without the mutex and may call back into this client. With
// nothing set for the format every handler is empty, which is why callers test each one first.
TopOnEvents TopOnStandIn::EventsOf(TopOnFormat format) {
    std::lock_guard lock(mutex_);
    auto it = events_.find(format);
    return it == events_.end() ? TopOnEvents{} : it->second;
}

void TopOnStandIn::SetDebugLog(bool enabled) { Record("SetDebugLog", {enabled}); }

void TopOnStandIn::Init(const std::string& appId, const std::string& appKey) {
    Record("Init", {appId, appKey});
    std::lock_guard lock(mutex_);
    initialized_ = true;
    // Units added before Init have been waiting for this; later ones are loaded by
    // AddAutoLoadUnits. LoadLocked skips those already loading or ready, so a repeated Init does
    // not double their loads.
    for (auto& [key, unit] : units_) LoadLocked(key.first, key.second);
}

void TopOnStandIn::SetEvents(TopOnFormat format, TopOnEvents events) {
    Record("SetEvents", {FormatName(format)});
    std::lock_guard lock(mutex_);
    // Replaces the whole set of handlers. A task already posted looks them up when it runs, so it
    // calls the new ones.
    events_[format] = std::move(events);
}

void TopOnStandIn::AddAutoLoadUnits(TopOnFormat format, const std::vector<std::string>& units) {
    Record("AddAutoLoadUnits", {FormatName(format), units});
    std::lock_guard lock(mutex_);
    for (const std::string& unit : units) {
        // Must be read before UnitLocked inserts the unit. A name listed twice is new only the
        // first time, so it is loaded once.
        const bool added = units_.find({format, unit}) == units_.end();
        UnitLocked(format, unit);
        if (added && initialized_) LoadLocked(format, unit);
    }
}

void TopOnStandIn::LoadLocked(TopOnFormat format, const std::string& unit) {
    ScriptedUnit& u = UnitLocked(format, unit);
    // At most one load per unit is under way, and a ready ad is kept rather than replaced. Callers
    // that use an ad up must clear ready first, or nothing is loaded.
    if (u.loading || u.ready) return;
    u.loading = true;
    thread_.Post(
        [this, format, unit] {
            bool fills = false;
            TopOnAdInfo info;
            {
                std::lock_guard lock(mutex_);
                ScriptedUnit& u = UnitLocked(format, unit);
                u.loading = false;
                fills = u.NextLoadFills();
                u.ready = fills;
                if (!fills) {
                    // Only notes the earliest time for another try; no task is posted for it.
                    // RetryDueLocked compares against it on the next status query or show.
                    u.retryAt = std::chrono::steady_clock::now() +
                                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(options_.reloadDelay));
                }
                info = InfoLocked(format, unit);
            }
            // The block above has released the mutex, which EventsOf locks again.
            const TopOnEvents events = EventsOf(format);
            if (fills && events.loaded) events.loaded(unit, info);
            if (!fills && events.loadFailed) events.loadFailed(unit, "4001", "no fill", info);
        },
        u.script().loadLatency);
}

void TopOnStandIn::RetryDueLocked(TopOnFormat format, const std::string& unit) {
    // The lookup comes first because UnitLocked would add an unknown unit.
    if (!initialized_ || units_.find({format, unit}) == units_.end()) return;
    ScriptedUnit& u = UnitLocked(format, unit);
    // A unit on screen is left out because Close loads its next ad. With a reloadDelay of 1.0 and
    // a load that failed at 10.0 s, a query at 10.4 s changes nothing, while one at 11.2 s starts
    // a load.
    if (!u.loading && !u.ready && !u.showing && std::chrono::steady_clock::now() >= u.retryAt) LoadLocked(format, unit);
}

std::string TopOnStandIn::CheckAutoAdStatus(TopOnFormat format, const std::string& unit) {
    Record("CheckAutoAdStatus", {FormatName(format), unit});
    std::lock_guard lock(mutex_);
    // Runs before the state is read, so a query that starts a retry already reports isLoading as
    // true.
    RetryDueLocked(format, unit);
    // A plain lookup: asking about an unknown unit reports false for both flags and does not add
    // it.
    auto it = units_.find({format, unit});
    nlohmann::json state{{"isLoading", it != units_.end() && it->second.loading},
                         {"isReady", it != units_.end() && it->second.ready}};
    if (it != units_.end() && it->second.ready) {
        const TopOnAdInfo info = InfoLocked(format, unit);
        state["adInfo"] = {{"publisher_revenue", info.publisherRevenue},
                           {"adunit_id", info.adUnitId},
                           {"network_firm_id", info.networkFirmId}};
    }
    return state.dump();
}

double TopOnStandIn::ReadyRevenue(const std::string& unit) {
    std::lock_guard lock(mutex_);
    // The interstitial wins when both formats hold a ready ad under the same name.
    for (TopOnFormat format : {TopOnFormat::Interstitial, TopOnFormat::RewardedVideo}) {
        auto it = units_.find({format, unit});
        if (it != units_.end() && it->second.ready) return it->second.script().revenue();
    }
    return -1;
}

void TopOnStandIn::ShowAutoAd(TopOnFormat format, const std::string& unit) {
    Record("ShowAutoAd", {FormatName(format), unit});
    // Taken once per call, before any unit state is looked at, so a planned failure outranks the
    // other reasons below.
    const std::optional<std::string> failure = options_.failures.Take("ShowAutoAd");
    std::string why;
    AdUnitScript script;
    TopOnAdInfo info;
    std::uint64_t serial = 0;
    {
        std::lock_guard lock(mutex_);
        RetryDueLocked(format, unit);
        ScriptedUnit& u = UnitLocked(format, unit);
        if (failure) why = *failure;
        else if (u.showing) why = "an ad of this unit is on screen";
        else if (!u.ready) why = "no ad is ready";
        else if (u.NextShowFails()) why = "the ad failed to show";
        info = InfoLocked(format, unit);
        script = u.script();
        if (why.empty()) {
            u.ready = false;
            u.showing = true;
            // Numbers this show, so that a close meant for it cannot end a later show of the same
            // unit.
            serial = ++u.showSerial;
            u.closesAt = AfterSeconds(script.closeDelay);
        } else if (u.ready && !failure) {
            u.ready = false;  // a failed show uses the ad up; the client loads another
            LoadLocked(format, unit);
        }
    }
    if (!why.empty()) {
        thread_.Post([this, format, unit, why, info] {
            const TopOnEvents events = EventsOf(format);
            if (events.showFailed) events.showFailed(unit, "5001", why, info);
        });
        return;
    }
    thread_.Post([this, format, unit, info] {
        const TopOnEvents events = EventsOf(format);
        if (events.shown) events.shown(unit, info);
    });
    // The close by timer. CloseFullScreenAds may post an earlier one with the same serial;
    // whichever runs first ends the show.
    thread_.Post([this, format, unit, serial] { Close(format, unit, serial, false); }, script.closeDelay);
}

void TopOnStandIn::Close(TopOnFormat format, const std::string& unit, std::uint64_t serial, bool early) {
    TopOnAdInfo info;
    AdUnitScript script;
    {
        std::lock_guard lock(mutex_);
        ScriptedUnit& u = UnitLocked(format, unit);
        // If show 1 was closed early and show 2 is running, the timer of show 1 arrives with
        // serial 1 while showSerial is 2, and is dropped.
        if (!u.showing || u.showSerial != serial) return;  // the viewer closed it first
        u.showing = false;
        // Started before the handlers run, so a closed handler that queries the status finds the
        // next load already under way.
        LoadLocked(format, unit);
        info = InfoLocked(format, unit);
        script = u.script();
    }
    // Closing early forfeits the reward, and an interstitial has none to give. The script decides
    // whether the reward event comes before or after closed.
    const bool rewarded = !early && format == TopOnFormat::RewardedVideo && script.reward;
    const TopOnEvents events = EventsOf(format);
    if (rewarded && !script.rewardAfterClose && events.reward) events.reward(unit, info);
    if (events.closed) events.closed(unit, info);
    if (rewarded && script.rewardAfterClose && events.reward) events.reward(unit, info);
}

std::vector<AdOnScreen> TopOnStandIn::FullScreenAds() {
    std::lock_guard lock(mutex_);
    std::vector<AdOnScreen> out;
    for (auto& [key, u] : units_) {
        if (!u.showing) continue;
        const TopOnAdInfo info = InfoLocked(key.first, key.second);
        out.push_back({info.adFormat, key.second, u.script().network, info.publisherRevenue,
                       key.first == TopOnFormat::RewardedVideo && u.script().reward, SecondsUntil(u.closesAt)});
    }
    return out;
}

void TopOnStandIn::CloseFullScreenAds() {
    Record("CloseFullScreenAds", nlohmann::json::array());
    std::lock_guard lock(mutex_);
    for (auto& [key, u] : units_) {
        if (!u.showing) continue;
        // Posted rather than called, because Close locks the mutex held here. The ad counts as on
        // screen until the task runs.
        thread_.Post([this, format = key.first, unit = key.second, serial = u.showSerial] {
            Close(format, unit, serial, true);
        });
    }
}

}  // namespace platform
