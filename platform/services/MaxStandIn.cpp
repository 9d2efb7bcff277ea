/*
 * Simulates a mediation client: loads, shows and closes ads by a script per unit and reports each
 * step through the events set for the format. Public calls record themselves, change state under
 * mutex_ and post jobs to thread_, which take the lock again for the state they need and fire
 * events after releasing it. A full-screen unit goes from LoadAd to ready, through ShowAd to
 * showing, and ends in Hide; banners keep a separate view in banners_ but draw on the same
 * scripts.
 */
#include "platform/services/MaxStandIn.h"

namespace platform {

std::optional<MaxOptions> MaxOptions::FromSettings(const ServiceSettings& settings, std::string* error) {
    MaxOptions o;
    OptionReader r(MaxStandIn::kClient, settings.Section(MaxStandIn::kClient));
    r.Number("initLatency", o.initLatency);
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(o.initLatency >= 0 && o.initLatency <= 3600)) r.Error("initLatency", "expected 0 to 3600 seconds");
    o.scripts = AdUnitScripts::Read(MaxStandIn::kClient, r);
    r.Failures(o.failures);
    if (!r.Finish(error)) return std::nullopt;
    return o;
}

MaxStandIn::MaxStandIn(MaxOptions options, CallRecorder& recorder)
    : options_(std::move(options)), recorder_(recorder) {}

MaxStandIn::~MaxStandIn() = default;

const char* MaxStandIn::FormatName(MaxAdFormat format) {
    switch (format) {
        case MaxAdFormat::Interstitial: return "INTER";
        case MaxAdFormat::Rewarded: return "REWARDED";
        case MaxAdFormat::Banner: return "BANNER";
    }
    return "INTER";
}

// The caller must hold mutex_. A unit is created from its script on first use, and the format is
// part of the key, so one id used as interstitial and as rewarded has two separate states.
ScriptedUnit& MaxStandIn::UnitLocked(MaxAdFormat format, const std::string& unit) {
    auto it = units_.find({format, unit});
    if (it == units_.end()) it = units_.emplace(Key{format, unit}, ScriptedUnit(options_.scripts.Of(unit))).first;
    return it->second;
}

MaxAdInfo MaxStandIn::InfoLocked(MaxAdFormat format, const std::string& unit) {
    const AdUnitScript& s = UnitLocked(format, unit).script();
    return {unit, FormatName(format), s.network, s.networkPlacement, "", s.revenue()};
}

// Takes mutex_ itself, so it must not be called with the lock held. The copy keeps the handlers
// alive if SetEvents replaces them during an event.
MaxEvents MaxStandIn::EventsOf(MaxAdFormat format) {
    std::lock_guard lock(mutex_);
    auto it = events_.find(format);
    return it == events_.end() ? MaxEvents{} : it->second;
}

void MaxStandIn::SetSdkKey(const std::string& sdkKey) { Record("SetSdkKey", {sdkKey}); }

void MaxStandIn::InitializeSdk(std::function<void()> initialized) {
    Record("InitializeSdk", nlohmann::json::array());
    thread_.Post(
        [this, initialized = std::move(initialized)] {
            {
                std::lock_guard lock(mutex_);
                // Set before the callback, so IsInitialized is already true inside it.
                initialized_ = true;
            }
            if (initialized) initialized();
        },
        options_.initLatency);
}

bool MaxStandIn::IsInitialized() {
    Record("IsInitialized", nlohmann::json::array());
    std::lock_guard lock(mutex_);
    return initialized_;
}

void MaxStandIn::SetVerboseLogging(bool enabled) { Record("SetVerboseLogging", {enabled}); }
void MaxStandIn::SetCreativeDebuggerEnabled(bool enabled) { Record("SetCreativeDebuggerEnabled", {enabled}); }
void MaxStandIn::ShowMediationDebugger() { Record("ShowMediationDebugger", nlohmann::json::array()); }

// Replaces the whole set for the format. Jobs look the events up when they run, so one already
// queued reports to the new set.
void MaxStandIn::SetEvents(MaxAdFormat format, MaxEvents events) {
    Record("SetEvents", {FormatName(format)});
    std::lock_guard lock(mutex_);
    events_[format] = std::move(events);
}

void MaxStandIn::LoadAd(MaxAdFormat format, const std::string& unit) {
    Record("LoadAd", {FormatName(format), unit});
    // An injected failure is decided at the call but reported only after the unit's load latency,
    // like any other failed load.
    const std::optional<std::string> failure = options_.failures.Take("LoadAd");
    double latency = 0;
    {
        std::lock_guard lock(mutex_);
        ScriptedUnit& u = UnitLocked(format, unit);
        if (u.loading) return;  // the load in flight answers for this one too
        u.loading = true;
        latency = u.script().loadLatency;
    }
    thread_.Post(
        [this, format, unit, failure] {
            bool fills = false;
            MaxAdInfo info;
            {
                std::lock_guard lock(mutex_);
                ScriptedUnit& u = UnitLocked(format, unit);
                // Cleared before the events fire; otherwise a loadFailed handler that retries with
                // LoadAd would be taken for a repeat and dropped.
                u.loading = false;
                // An injected failure skips the script's own answer. A failed load leaves `ready`
                // as it was, so an ad loaded earlier can still be shown.
                fills = !failure && u.NextLoadFills();
                if (fills) u.ready = true;
                info = InfoLocked(format, unit);
            }
            const MaxEvents events = EventsOf(format);
            if (fills) {
                if (events.loaded) events.loaded(unit, info);
            } else if (events.loadFailed) {
                events.loadFailed(unit, {kNoFill, failure ? *failure : "No Fill", kNoFill, failure ? *failure : "no fill"});
            }
        },
        latency);
}

bool MaxStandIn::IsAdReady(MaxAdFormat format, const std::string& unit) {
    Record("IsAdReady", {FormatName(format), unit});
    if (options_.failures.Take("IsAdReady")) return false;
    std::lock_guard lock(mutex_);
    const ScriptedUnit& u = UnitLocked(format, unit);
    // Both flags matter: a unit can load its next ad while the current one is on screen, but that
    // ad counts as ready only after the close.
    return u.ready && !u.showing;
}

// Only posts a job and must not lock mutex_ itself, because ShowAd calls it with the lock held.
// The job takes the lock later, on the client's thread.
void MaxStandIn::FailDisplay(MaxAdFormat format, const std::string& unit, const std::string& why) {
    thread_.Post([this, format, unit, why] {
        MaxAdInfo info;
        {
            std::lock_guard lock(mutex_);
            info = InfoLocked(format, unit);
        }
        const MaxEvents events = EventsOf(format);
        if (events.displayFailed) events.displayFailed(unit, {kDisplayFailed, why, 0, ""}, info);
    });
}

// Failures arrive through displayFailed. An injected one, or a show without a free ready ad,
// leaves the unit's state alone; a failure from the script uses the ad up, as a successful show
// does, so a new LoadAd is needed.
void MaxStandIn::ShowAd(MaxAdFormat format, const std::string& unit) {
    Record("ShowAd", {FormatName(format), unit});
    if (auto failure = options_.failures.Take("ShowAd")) return FailDisplay(format, unit, *failure);
    AdUnitScript script;
    MaxAdInfo info;
    std::uint64_t serial = 0;
    {
        std::lock_guard lock(mutex_);
        ScriptedUnit& u = UnitLocked(format, unit);
        if (!u.ready || u.showing) {
            const char* why = u.showing ? "an ad of this unit is on screen" : "no ad is ready";
            FailDisplay(format, unit, why);
            return;
        }
        if (u.NextShowFails()) {
            u.ready = false;
            FailDisplay(format, unit, "the ad failed to display");
            return;
        }
        u.ready = false;
        u.showing = true;
        serial = ++u.showSerial;
        u.closesAt = AfterSeconds(u.script().closeDelay);
        // Copied under the lock because the jobs and the close delay below use them after it is
        // released.
        script = u.script();
        info = InfoLocked(format, unit);
    }
    thread_.Post([this, format, unit, info, script] {
        const MaxEvents events = EventsOf(format);
        if (events.displayed) events.displayed(unit, info);
        if (!script.revenueAfterClose && events.revenuePaid) events.revenuePaid(unit, info);
    });
    thread_.Post([this, format, unit, serial] { Hide(format, unit, serial, false); }, script.closeDelay);
}

// Ends the show with the given serial; a late timer finds `showing` false or a newer serial and
// does nothing. The script sets the order: with rewardAfterClose false and revenueAfterClose true,
// a rewarded ad sends receivedReward, hidden, revenuePaid. Closed early, it sends hidden and
// revenuePaid only.
void MaxStandIn::Hide(MaxAdFormat format, const std::string& unit, std::uint64_t serial, bool early) {
    MaxAdInfo info;
    AdUnitScript script;
    {
        std::lock_guard lock(mutex_);
        ScriptedUnit& u = UnitLocked(format, unit);
        if (!u.showing || u.showSerial != serial) return;  // the viewer closed it first
        u.showing = false;
        script = u.script();
        info = InfoLocked(format, unit);
    }
    const bool rewarded = !early && format == MaxAdFormat::Rewarded && script.reward;
    const MaxEvents events = EventsOf(format);
    if (rewarded && !script.rewardAfterClose && events.receivedReward) events.receivedReward(unit, info);
    if (events.hidden) events.hidden(unit, info);
    if (rewarded && script.rewardAfterClose && events.receivedReward) events.receivedReward(unit, info);
    if (script.revenueAfterClose && events.revenuePaid) events.revenuePaid(unit, info);
}

std::vector<std::pair<std::string, MaxStandIn::BannerView>> MaxStandIn::Banners() {
    std::lock_guard lock(mutex_);
    return {banners_.begin(), banners_.end()};
}

std::vector<AdOnScreen> MaxStandIn::FullScreenAds() {
    std::lock_guard lock(mutex_);
    std::vector<AdOnScreen> out;
    for (auto& [key, u] : units_) {
        if (!u.showing) continue;
        // The key is already in units_, so this lookup adds no entry during the loop.
        const MaxAdInfo info = InfoLocked(key.first, key.second);
        out.push_back({info.adFormat, key.second, info.networkName, info.revenue,
                       key.first == MaxAdFormat::Rewarded && u.script().reward, SecondsUntil(u.closesAt)});
    }
    return out;
}

void MaxStandIn::CloseFullScreenAds() {
    Record("CloseFullScreenAds", nlohmann::json::array());
    std::lock_guard lock(mutex_);
    for (auto& [key, u] : units_) {
        if (!u.showing) continue;
        // Hide locks mutex_, so it has to run as a job and not from this loop. Key and serial are
        // copied, and `true` marks an early close, which withholds the reward.
        thread_.Post([this, format = key.first, unit = key.second, serial = u.showSerial] {
            Hide(format, unit, serial, true);
        });
    }
}

void MaxStandIn::CreateBanner(const std::string& unit, int position) {
    Record("CreateBanner", {unit, position});
    double latency = 0;
    {
        std::lock_guard lock(mutex_);
        // Creating an existing banner again resets it to not loaded and not shown at the new
        // position, and starts another load.
        banners_[unit] = BannerView{false, false, position};
        latency = UnitLocked(MaxAdFormat::Banner, unit).script().loadLatency;
    }
    thread_.Post(
        [this, unit] {
            bool fills = false;
            MaxAdInfo info;
            {
                std::lock_guard lock(mutex_);
                auto it = banners_.find(unit);
                // Leaves before asking the script, so a destroyed banner uses none of its answers
                // and sends no event.
                if (it == banners_.end()) return;  // destroyed meanwhile
                fills = UnitLocked(MaxAdFormat::Banner, unit).NextLoadFills();
                it->second.loaded = fills;
                info = InfoLocked(MaxAdFormat::Banner, unit);
            }
            const MaxEvents events = EventsOf(MaxAdFormat::Banner);
            if (fills && events.loaded) events.loaded(unit, info);
            if (!fills && events.loadFailed) events.loadFailed(unit, {kNoFill, "No Fill", kNoFill, "no fill"});
        },
        latency);
}

void MaxStandIn::SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) {
    Record("SetBannerBackgroundColor", {unit, r, g, b, a});
}

void MaxStandIn::UpdateBannerPosition(const std::string& unit, int position) {
    Record("UpdateBannerPosition", {unit, position});
    std::lock_guard lock(mutex_);
    if (auto it = banners_.find(unit); it != banners_.end()) it->second.position = position;
}

void MaxStandIn::ShowBanner(const std::string& unit) {
    Record("ShowBanner", {unit});
    MaxAdInfo info;
    {
        std::lock_guard lock(mutex_);
        auto it = banners_.find(unit);
        if (it == banners_.end()) return;
        it->second.shown = true;
        // A banner still loading keeps the shown flag but posts no revenue here. Each call on a
        // loaded banner posts one event, so show, hide, show pays twice.
        if (!it->second.loaded) return;
        info = InfoLocked(MaxAdFormat::Banner, unit);
    }
    // A shown banner's impression is paid.
    thread_.Post([this, unit, info] {
        const MaxEvents events = EventsOf(MaxAdFormat::Banner);
        if (events.revenuePaid) events.revenuePaid(unit, info);
    });
}

void MaxStandIn::HideBanner(const std::string& unit) {
    Record("HideBanner", {unit});
    std::lock_guard lock(mutex_);
    if (auto it = banners_.find(unit); it != banners_.end()) it->second.shown = false;
}

// Removes only the view. The unit's script state stays in units_, so a banner created again under
// the same id carries on from there.
void MaxStandIn::DestroyBanner(const std::string& unit) {
    Record("DestroyBanner", {unit});
    std::lock_guard lock(mutex_);
    banners_.erase(unit);
}

// Returns a copy, or nullopt for a unit that was never created or has been destroyed; the query
// itself is not recorded.
std::optional<MaxStandIn::BannerView> MaxStandIn::Banner(const std::string& unit) {
    std::lock_guard lock(mutex_);
    auto it = banners_.find(unit);
    if (it == banners_.end()) return std::nullopt;
    return it->second;
}

}  // namespace platform
