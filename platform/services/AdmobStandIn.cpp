/*
 * Simulates an AdMob-like client: loads, shows and banner views follow the unit scripts, and their
 * events arrive later on one client thread. AdmobStandIn, the ads and the banners meet in Core,
 * which holds the options, the per-unit counters, the lists of live ads and views, the mutex and
 * the thread. A public call usually records itself, changes state under the mutex and posts a task
 * that reports the outcome. Handlers are copied out under the mutex and run after it is released,
 * so they can call back into the client. Ads and banners hold Core weakly and turn inert once it
 * is gone.
 */
#include "platform/services/AdmobStandIn.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"

namespace platform {

// The placement id is a direct member here but is written under loadedAdapter.credentials, where
// readers of the JSON look for it. The text is compact, on one line.
std::string AdmobResponseInfo::ToString() const {
    return nlohmann::json{{"responseId", responseId},
                          {"loadedAdapter",
                           {{"adSourceName", loadedAdapter.adSourceName},
                            {"adSourceId", loadedAdapter.adSourceId},
                            {"adSourceInstanceName", loadedAdapter.adSourceInstanceName},
                            {"credentials", {{"placementId", placementId}}}}}}
        .dump();
}

// The unit scripts are read through the same reader before Finish, so an error in one unit entry
// is reported together with those of the section itself. A density of 0 is accepted and makes
// loaded banners measure 0 pixels.
std::optional<AdmobOptions> AdmobOptions::FromSettings(const ServiceSettings& settings, std::string* error) {
    AdmobOptions o;
    OptionReader r(AdmobStandIn::kClient, settings.Section(AdmobStandIn::kClient));
    r.Number("initLatency", o.initLatency);
    if (!(o.initLatency >= 0 && o.initLatency <= 3600)) r.Error("initLatency", "expected 0 to 3600 seconds");
    r.Flag("ecpmReadable", o.ecpmReadable);
    r.Text("currency", o.currency);
    r.Number("density", o.density);
    if (!(o.density >= 0 && o.density <= 1e6)) r.Error("density", "expected 0 to 1000000");
    r.Integer("expandedHeight", o.expandedHeight, 0, 100000);
    o.scripts = AdUnitScripts::Read(AdmobStandIn::kClient, r);
    r.Failures(o.failures);
    if (!r.Finish(error)) return std::nullopt;
    return o;
}

namespace {
// Declared ahead so that Core can keep weak pointers to both; their definitions need Core to be
// complete.
class StandInAd;
class StandInBanner;
}

// State shared by the client, its ads and its banners. Methods ending in Locked expect the caller
// to hold the mutex, which is not recursive.
struct AdmobStandIn::Core {
    Core(AdmobOptions o, CallRecorder& r) : options(std::move(o)), recorder(r) {}

    AdmobOptions options;
    CallRecorder& recorder;
    std::mutex mutex;
    // Entries are created on first use and stay for the life of Core, so the counters carry on
    // over successive loads of a unit.
    std::map<std::string, ScriptedUnit, std::less<>> units;  // by format name and unit id
    std::function<void(bool)> appState;
    /// The state last sent; the client reports changes only, so sending it again does nothing.
    std::optional<bool> lastAppState;
    // Tells whether this state differs from the last one and remembers it. An empty lastAppState
    // equals neither value, so the first report counts as a change: false, false, true gives true,
    // false, true.
    bool AppStateChangesLocked(bool foreground) {
        if (lastAppState == foreground) return false;
        lastAppState = foreground;
        return true;
    }
    // Weak, so the lists do not keep alive what the caller has dropped; readers must lock each
    // entry and skip the expired ones.
    std::vector<std::weak_ptr<StandInAd>> onScreen;
    std::vector<std::weak_ptr<StandInBanner>> banners;
    // Numbers the filled loads of ads and banners together, which keeps each "standin-N" response
    // id unique within this client.
    std::uint64_t responses = 0;
    ClientThread thread{"admob"};  // last: stopped before the state it reads goes

    // Finds or creates the counters of one format and unit. The id "main" loaded as interstitial
    // and as rewarded gives two entries, "interstitial/main" and "rewarded/main", that count
    // separately from one script. The reference stays valid when other units are added, since a
    // map does not move its elements.
    ScriptedUnit& UnitLocked(AdmobFormat format, const std::string& unit) {
        const std::string key = std::string(FormatName(format)) + "/" + unit;
        auto it = units.find(key);
        if (it == units.end()) it = units.emplace(key, ScriptedUnit(options.scripts.Of(unit))).first;
        return it->second;
    }
    /// A banner unit: its unit's script, its fills counted apart from full-screen units.
    ScriptedUnit& BannerUnitLocked(const std::string& unit) {
        // No FormatName result is "banner", so this prefix cannot meet a full-screen unit's key.
        const std::string key = "banner/" + unit;
        auto it = units.find(key);
        if (it == units.end()) it = units.emplace(key, ScriptedUnit(options.scripts.Of(unit))).first;
        return it->second;
    }
    // Callers in this file record before taking the mutex or after releasing it.
    void Record(const char* call, nlohmann::json args) { recorder.Record(kClient, call, std::move(args)); }
};

namespace {

// One loaded ad, good for a single Show. The posted tasks hold a shared pointer to it, so a show
// runs to its close even if the caller lets go of the ad.
class StandInAd : public IAdmobAd, public std::enable_shared_from_this<StandInAd> {
public:
    StandInAd(std::weak_ptr<AdmobStandIn::Core> core, AdmobFormat format, std::string unit, AdUnitScript script,
              AdmobResponseInfo response, std::string currency, bool ecpmReadable)
        : core_(std::move(core)),
          format_(format),
          unit_(std::move(unit)),
          script_(std::move(script)),
          response_(std::move(response)),
          currency_(std::move(currency)),
          ecpmReadable_(ecpmReadable) {}

    AdmobFormat format() const override { return format_; }

    // Also false after a show that failed, because Show marks the ad as used in both cases.
    bool CanShowAd() override {
        auto core = core_.lock();
        if (!core) return false;
        core->Record("CanShowAd", Args());
        std::lock_guard lock(core->mutex);
        return !shown_ && !destroyed_;
    }

    // Decides the outcome at once under the mutex but reports it from the client thread. A
    // successful show posts two tasks: the opening events now and the close after closeDelay.
    void Show(std::function<void()> onReward) override {
        auto core = core_.lock();
        if (!core) return;
        core->Record("Show", Args());
        auto self = shared_from_this();
        std::string why;
        std::uint64_t serial = 0;
        {
            std::lock_guard lock(core->mutex);
            // The order matters: the scripted failure is asked for last, so a show refused for
            // another reason does not use up one of the unit's showFailures.
            if (auto failure = core->options.failures.Take("Show")) why = *failure;
            else if (destroyed_) why = "The ad was destroyed.";
            else if (shown_) why = "The ad has already been shown.";
            else if (core->UnitLocked(format_, unit_).NextShowFails()) why = "The ad failed to show.";
            shown_ = true;  // a shown or failed ad is used up
            if (why.empty()) {
                onScreen_ = true;
                // The first show gets 1, which leaves 0 free to mean that nothing is on screen.
                serial = ++showSerial_;
                closesAt_ = AfterSeconds(script_.closeDelay);
                onReward_ = std::move(onReward);
                // Listed from here until Close removes it or the app goes to the background;
                // FullScreenAds reads this list.
                core->onScreen.push_back(self);
            }
        }
        if (!why.empty()) {
            // Posted instead of called directly, so the caller does not get the failure event from
            // inside its own Show.
            core->thread.Post([self, why] {
                const AdmobAdEvents e = self->Events();
                if (e.fullScreenContentFailed) e.fullScreenContentFailed({AdmobStandIn::kShowFailed, why});
            });
            return;
        }
        core->thread.Post([self] {
            // The events are read when the task runs, so handlers set between Show and this moment
            // are the ones called.
            const AdmobAdEvents e = self->Events();
            if (e.fullScreenContentOpened) e.fullScreenContentOpened();
            if (e.impressionRecorded) e.impressionRecorded();
            if (!self->script_.revenueAfterClose && e.paid) e.paid(self->Value());
        });
        // If the ad has been closed early by then, Close finds it off screen and returns without
        // sending events twice.
        core->thread.Post([self, serial] { self->Close(serial, false); }, script_.closeDelay);
    }

    // Only bars a later show. An ad already on screen still closes on schedule and sends its
    // events.
    void Destroy() override {
        auto core = core_.lock();
        if (!core) return;
        core->Record("Destroy", Args());
        std::lock_guard lock(core->mutex);
        destroyed_ = true;
    }

    // The response is fixed at construction, so it needs no lock and is still available after the
    // client is gone.
    AdmobResponseInfo GetResponseInfo() override { return response_; }

    void SetEvents(AdmobAdEvents events) override {
        auto core = core_.lock();
        if (!core) return;
        core->Record("SetEvents", Args());
        std::lock_guard lock(core->mutex);
        events_ = std::move(events);
    }

    std::int64_t ReadEcpmMicros() override {
        auto core = core_.lock();
        if (!core) return -1;
        core->Record("ReadEcpmMicros", Args());
        // An ecpm of 12.5 is 0.0125 currency units per impression and reads as 12500. The result
        // is -1 when the settings make the price unreadable.
        return ecpmReadable_ ? Value().valueMicros : -1;
    }

    /// On the client thread: the show `serial` ends (early: the app was minimised).
    void Close(std::uint64_t serial, bool early) {
        // Two paths can end one show: the delayed task from Show and an early close. The first to
        // arrive clears onScreen_ and the other returns at the check below.
        auto core = core_.lock();
        if (!core) return;
        std::function<void()> onReward;
        AdmobAdEvents e;
        {
            std::lock_guard lock(core->mutex);
            if (!onScreen_ || serial != showSerial_) return;
            onScreen_ = false;
            // Removes this ad and, in the same pass, entries whose ad no longer exists.
            std::erase_if(core->onScreen, [this](const std::weak_ptr<StandInAd>& w) {
                auto ad = w.lock();
                return !ad || ad.get() == this;
            });
            onReward = std::move(onReward_);
            // A moved-from std::function has an unspecified value, so it is emptied explicitly.
            onReward_ = nullptr;
            e = events_;
        }
        // An early close forfeits the reward but not the revenue: with revenueAfterClose the paid
        // event is still sent at the end.
        const bool rewarded = !early && format_ == AdmobFormat::Rewarded && script_.reward && onReward;
        // The script chooses the side of the close event on which the reward falls; the two
        // conditions exclude each other, so it is given at most once.
        if (rewarded && !script_.rewardAfterClose) onReward();
        if (e.fullScreenContentClosed) e.fullScreenContentClosed();
        if (rewarded && script_.rewardAfterClose) onReward();
        if (script_.revenueAfterClose && e.paid) e.paid(Value());
    }
    /// As the viewer sees it; the core's mutex held.
    AdOnScreen OnScreenLocked() const {
        // The reward flag is what the script promises for the full run; closing early still loses
        // it.
        return {AdmobStandIn::FormatName(format_), unit_, script_.network, script_.revenue(),
                format_ == AdmobFormat::Rewarded && script_.reward, SecondsUntil(closesAt_)};
    }
    /// The show on screen now, 0 when none.
    std::uint64_t ShowingSerial(AdmobStandIn::Core& core) {
        // Takes the mutex, so it must be called without it. The 0 for an ad already closed makes a
        // following Close do nothing.
        std::lock_guard lock(core.mutex);
        return onScreen_ ? showSerial_ : 0;
    }

private:
    nlohmann::json Args() const { return {AdmobStandIn::FormatName(format_), unit_}; }
    // Returns a copy so that the caller can run the handlers without the mutex. Once the client is
    // gone the copy is empty and no handler runs.
    AdmobAdEvents Events() {
        auto core = core_.lock();
        if (!core) return {};
        std::lock_guard lock(core->mutex);
        return events_;
    }
    // Converts to millionths: an ecpm of 10 is 0.01 per impression, so 10000. Rounding keeps a
    // product that lands just under a whole number from losing one. Precision 3 means precise.
    AdmobAdValue Value() const { return {std::llround(script_.revenue() * 1e6), currency_, 3}; }

    // Weak because Core's thread holds tasks that own ads; a strong pointer back would let the two
    // keep each other alive.
    std::weak_ptr<AdmobStandIn::Core> core_;
    // The const members can be read from either thread without the mutex.
    const AdmobFormat format_;
    const std::string unit_;
    const AdUnitScript script_;
    const AdmobResponseInfo response_;
    const std::string currency_;
    const bool ecpmReadable_;
    // Guarded by the core's mutex.
    bool shown_ = false, destroyed_ = false, onScreen_ = false;
    std::uint64_t showSerial_ = 0;
    std::chrono::steady_clock::time_point closesAt_{};
    AdmobAdEvents events_;
    std::function<void()> onReward_;
};

// One banner view that can be loaded many times. Each filled load earns one impression, counted
// once the banner is both loaded and visible, whichever of the two comes last.
class StandInBanner : public IAdmobBannerView, public std::enable_shared_from_this<StandInBanner> {
public:
    StandInBanner(std::weak_ptr<AdmobStandIn::Core> core, std::string unit, AdmobAdSize size, AdmobAdPosition position)
        : core_(std::move(core)), unit_(std::move(unit)), size_(size), position_(position) {}

    void LoadAd(const AdmobAdRequest& request) override {
        auto core = core_.lock();
        if (!core) return;
        nlohmann::json extras = nlohmann::json::object();
        for (const auto& [k, v] : request.extras) extras[k] = v;
        core->Record("BannerLoadAd", {unit_, extras});
        // Only the presence of the key counts here; its value is recorded but does not change the
        // behaviour.
        const bool collapsible = request.extras.count(AdmobAdRequest::kCollapsibleKey) > 0;
        // Drawn at the call and carried into the task, so a planned failure belongs to this
        // request however late the answer comes.
        const std::optional<std::string> failure = core->options.failures.Take("BannerLoadAd");
        double latency = 0;
        std::uint64_t serial = 0;
        {
            std::lock_guard lock(core->mutex);
            if (destroyed_) return;
            latency = core->BannerUnitLocked(unit_).script().loadLatency;
            // Each request outdates those before it. With loads 1 and 2 pending, answer 1 finds
            // loadSerial_ at 2 and ends without any event.
            serial = ++loadSerial_;
        }
        auto self = shared_from_this();
        core->thread.Post(
            [self, serial, collapsible, failure] {
                auto core = self->core_.lock();
                if (!core) return;
                bool fills = false, impression = false;
                AdmobBannerEvents e;
                {
                    std::lock_guard lock(core->mutex);
                    // A newer load or a destroy makes this answer stale.
                    if (self->destroyed_ || serial != self->loadSerial_) return;
                    ScriptedUnit& u = core->BannerUnitLocked(self->unit_);
                    // A planned failure skips NextLoadFills, so it does not advance the unit's
                    // count of loads.
                    fills = !failure && u.NextLoadFills();
                    if (fills) {
                        // Reached only on a fill: a failed load leaves the previous banner and its
                        // state as they were. Clearing paid_ gives the new banner an impression of
                        // its own.
                        self->loaded_ = true;
                        self->collapsible_ = collapsible;
                        self->expanded_ = false;
                        self->paid_ = false;
                        // Kept with the banner because the later impression and the fold take
                        // their revenue and delay from it.
                        self->script_ = u.script();
                        self->response_ = {"standin-" + std::to_string(++core->responses),
                                           {u.script().network, u.script().network + "-id",
                                            u.script().network + " instance"},
                                           u.script().networkPlacement};
                        // True when the view is already visible; otherwise the impression waits
                        // for Show.
                        impression = self->TakeImpressionLocked();
                    }
                    e = self->events_;
                }
                if (!fills) {
                    if (e.loadFailed) e.loadFailed({AdmobStandIn::kNoFill, failure ? *failure : "No fill."});
                    return;
                }
                // The loaded event goes out before the impression and paid events of the same
                // banner.
                if (e.loaded) e.loaded();
                if (impression) self->Impression(e);
            },
            latency);
    }

    // Does nothing on a view already visible. Hiding and showing again brings no second impression
    // for the same load, since paid_ stays set.
    void Show() override {
        auto core = core_.lock();
        if (!core) return;
        core->Record("BannerShow", {unit_});
        bool impression = false, expand = false;
        AdmobBannerEvents e;
        std::uint64_t serial = 0;
        double foldAfter = 0;
        {
            std::lock_guard lock(core->mutex);
            if (destroyed_ || visible_) return;
            visible_ = true;
            impression = TakeImpressionLocked();
            // A view expands at most once in its life, and only if the collapsible banner is
            // already loaded at this call. One that arrives while the view is visible stays
            // folded.
            expand = loaded_ && collapsible_ && !expandedOnce_;
            if (expand) {
                expanded_ = expandedOnce_ = true;
                // Ties the fold to the current load, so that it does not act on a banner requested
                // later.
                serial = loadSerial_;
                foldAfter = script_.closeDelay;
            }
            e = events_;
        }
        auto self = shared_from_this();
        if (impression) core->thread.Post([self, e] { self->Impression(e); });
        if (!expand) return;
        core->thread.Post([e] { if (e.fullScreenContentOpened) e.fullScreenContentOpened(); });
        // Folds the banner back after the script's closeDelay, using the handlers set at that
        // time. Hide does not cancel it; Destroy and a newer load request do.
        core->thread.Post(
            [self, serial] {
                auto core = self->core_.lock();
                if (!core) return;
                AdmobBannerEvents e;
                {
                    std::lock_guard lock(core->mutex);
                    if (self->destroyed_ || !self->expanded_ || serial != self->loadSerial_) return;
                    self->expanded_ = false;
                    e = self->events_;
                }
                if (e.fullScreenContentClosed) e.fullScreenContentClosed();
            },
            foldAfter);
    }

    // Changes visibility only; an expanded banner stays marked so until its fold.
    void Hide() override { SetVisible("BannerHide", false); }

    void SetPosition(AdmobAdPosition position) override {
        auto core = core_.lock();
        if (!core) return;
        // The position is recorded as its number, so Bottom appears as 1.
        core->Record("BannerSetPosition", {unit_, static_cast<int>(position)});
        std::lock_guard lock(core->mutex);
        position_ = position;
    }

    // Load answers and folds still pending see destroyed_ and end without events. The view also
    // drops out of Banners.
    void Destroy() override {
        auto core = core_.lock();
        if (!core) return;
        core->Record("BannerDestroy", {unit_});
        std::lock_guard lock(core->mutex);
        destroyed_ = true;
        visible_ = false;
        events_ = {};
    }

    // A read like this one and the size getters leaves no entry in the record.
    bool IsCollapsible() override {
        auto core = core_.lock();
        if (!core) return false;
        std::lock_guard lock(core->mutex);
        return loaded_ && collapsible_;
    }
    float GetWidthInPixels() override { return State().width; }
    float GetHeightInPixels() override { return State().height; }
    AdmobResponseInfo GetResponseInfo() override {
        auto core = core_.lock();
        if (!core) return {};
        std::lock_guard lock(core->mutex);
        // Copied under the mutex because a load answer may replace it from the client thread.
        // After a failed load it still describes the previous banner.
        return response_;
    }
    void SetEvents(AdmobBannerEvents events) override {
        auto core = core_.lock();
        if (!core) return;
        core->Record("BannerSetEvents", {unit_});
        std::lock_guard lock(core->mutex);
        // Without this check, setting events after Destroy would give the view handlers again.
        if (!destroyed_) events_ = std::move(events);
    }

    /// Under the core's mutex.
    AdmobStandIn::BannerState StateLocked(const AdmobOptions& options) const {
        AdmobStandIn::BannerState s;
        s.unit = unit_;
        s.position = position_;
        s.loaded = loaded_;
        s.visible = visible_;
        s.collapsible = collapsible_;
        s.expanded = expanded_;
        if (loaded_) {
            s.width = static_cast<float>(size_.width * options.density);
            // The larger height wins, so an expansion cannot shrink the banner. At density 2 a
            // 320x50 banner is 640x100 pixels, and with an expandedHeight of 300 it becomes
            // 640x600 while expanded.
            const int dp = expanded_ ? std::max(size_.height, options.expandedHeight) : size_.height;
            s.height = static_cast<float>(dp * options.density);
        }
        return s;
    }
    bool destroyedLocked() const { return destroyed_; }

private:
    // Takes the mutex and returns a snapshot; with the client gone it is a default state.
    AdmobStandIn::BannerState State() {
        auto core = core_.lock();
        if (!core) return {};
        std::lock_guard lock(core->mutex);
        return StateLocked(core->options);
    }
    void SetVisible(const char* call, bool visible) {
        auto core = core_.lock();
        if (!core) return;
        core->Record(call, {unit_});
        std::lock_guard lock(core->mutex);
        if (!destroyed_) visible_ = visible;
    }
    /// A loaded banner that is visible and not yet paid for counts its impression now.
    bool TakeImpressionLocked() {
        // Test and mark happen under one lock, so Show and a load answer cannot both claim the
        // impression. Load, show, hide, show yields true once; a new filled load makes it
        // available again.
        if (!loaded_ || !visible_ || paid_) return false;
        paid_ = true;
        return true;
    }
    // Runs on the client thread without the mutex. Reading script_ is fine there, as it is written
    // only by load answers on that same thread.
    void Impression(const AdmobBannerEvents& e) {
        auto core = core_.lock();
        if (!core) return;
        if (e.impressionRecorded) e.impressionRecorded();
        if (e.paid) e.paid({std::llround(script_.revenue() * 1e6), core->options.currency, 3});
    }

    std::weak_ptr<AdmobStandIn::Core> core_;
    const std::string unit_;
    const AdmobAdSize size_;
    // Guarded by the core's mutex.
    AdmobAdPosition position_;
    // expandedOnce_ is not reset by a new load, unlike expanded_ and paid_.
    bool loaded_ = false, visible_ = false, collapsible_ = false, expanded_ = false, expandedOnce_ = false;
    bool paid_ = false, destroyed_ = false;
    std::uint64_t loadSerial_ = 0;
    AdUnitScript script_;
    AdmobResponseInfo response_;
    AdmobBannerEvents events_;
};

}  // namespace

// The focus listener captures this object, which is why the destructor has to remove it.
AdmobStandIn::AdmobStandIn(AdmobOptions options, CallRecorder& recorder)
    : core_(std::make_shared<Core>(std::move(options), recorder)) {
    // The client's app-state events follow the application's focus, as a
    // real client's follow the app going to the background and back.
    focusListener_ = Application::AddFocusListener([this](bool focused) {
        if (focused) SendAppToForeground();
        else SendAppToBackground();
    });
}

AdmobStandIn::~AdmobStandIn() { Application::RemoveFocusListener(focusListener_); }

// These names appear in the recorded calls, in the unit keys and in the ads reported as on screen,
// so changing one changes all three.
const char* AdmobStandIn::FormatName(AdmobFormat format) {
    switch (format) {
        case AdmobFormat::Interstitial: return "interstitial";
        case AdmobFormat::Rewarded: return "rewarded";
        case AdmobFormat::AppOpen: return "app_open";
    }
    // Reached only for a value outside the enum.
    return "interstitial";
}

// Nothing else waits for this call: Load and CreateBannerView work without it. An empty completion
// is accepted.
void AdmobStandIn::Initialize(std::function<void()> completion) {
    core_->Record("Initialize", nlohmann::json::array());
    core_->thread.Post([completion = std::move(completion)] { if (completion) completion(); }, core_->options.initLatency);
}

// Reads the delay and any planned failure now, but decides on the fill when the answer is due.
// Loads are therefore counted in the order they are answered, not requested.
void AdmobStandIn::Load(AdmobFormat format, const std::string& unit, LoadCompletion completion) {
    core_->Record("Load", {FormatName(format), unit});
    const std::optional<std::string> failure = core_->options.failures.Take("Load");
    double latency = 0;
    {
        std::lock_guard lock(core_->mutex);
        latency = core_->UnitLocked(format, unit).script().loadLatency;
    }
    // The task sits in Core's own thread, so it takes a plain pointer: a shared one would let Core
    // keep itself alive. The thread is Core's last member and is destroyed first, while the rest
    // still exists. The weak pointer is for the ad, which may outlive Core.
    Core* core = core_.get();
    std::weak_ptr<Core> weak = core_;
    core->thread.Post(
        [core, weak, format, unit, failure, completion = std::move(completion)] {
            std::shared_ptr<IAdmobAd> ad;
            {
                std::lock_guard lock(core->mutex);
                ScriptedUnit& u = core->UnitLocked(format, unit);
                // With every = 3, a planned failure in between does not move the third load
                // forward, since NextLoadFills is not called for it.
                if (!failure && u.NextLoadFills()) {
                    const AdUnitScript& s = u.script();
                    AdmobResponseInfo response{"standin-" + std::to_string(++core->responses),
                                               {s.network, s.network + "-id", s.network + " instance"},
                                               s.networkPlacement};
                    ad = std::make_shared<StandInAd>(weak, format, unit, s, std::move(response),
                                                     core->options.currency, core->options.ecpmReadable);
                }
            }
            // The mutex is free again here, so the completion can show the ad straight away. A
            // load without a completion has still been counted.
            if (!completion) return;
            if (ad) completion(ad, std::nullopt);
            else completion(nullptr, AdmobError{kNoFill, failure ? *failure : "No fill."});
        },
        latency);
}

std::shared_ptr<IAdmobBannerView> AdmobStandIn::CreateBannerView(const std::string& unit, AdmobAdSize size,
                                                                 AdmobAdPosition position) {
    core_->Record("CreateBannerView", {unit, size.width, size.height, static_cast<int>(position)});
    auto view = std::make_shared<StandInBanner>(core_, unit, size, position);
    std::lock_guard lock(core_->mutex);
    // Dropped views are cleared out here, so the list does not grow with each banner ever made.
    std::erase_if(core_->banners, [](const std::weak_ptr<StandInBanner>& w) { return w.expired(); });
    core_->banners.push_back(view);
    return view;
}

// Lists hidden and not yet loaded views as well; only destroyed or dropped ones are left out.
std::vector<AdmobStandIn::BannerState> AdmobStandIn::Banners() {
    std::lock_guard lock(core_->mutex);
    std::vector<BannerState> out;
    for (auto& weak : core_->banners)
        if (auto view = weak.lock(); view && !view->destroyedLocked()) out.push_back(view->StateLocked(core_->options));
    return out;
}

std::vector<AdOnScreen> AdmobStandIn::FullScreenAds() {
    std::lock_guard lock(core_->mutex);
    std::vector<AdOnScreen> out;
    for (auto& weak : core_->onScreen)
        if (auto ad = weak.lock()) out.push_back(ad->OnScreenLocked());
    return out;
}

// Closes the ads as if cut short, so no reward is given. The work is posted because the closing
// events belong on the client thread.
void AdmobStandIn::CloseFullScreenAds() {
    core_->Record("CloseFullScreenAds", nlohmann::json::array());
    Core* core = core_.get();
    core->thread.Post([core] {
        std::vector<std::shared_ptr<StandInAd>> closing;
        {
            std::lock_guard lock(core->mutex);
            for (auto& weak : core->onScreen)
                if (auto ad = weak.lock()) closing.push_back(ad);
        }
        // The list was copied first because Close takes the mutex and edits onScreen itself, which
        // would disturb a loop over it.
        for (auto& ad : closing) ad->Close(ad->ShowingSerial(*core), true);
    });
}

// Setting a listener does not tell it the current state; it hears of the next change. Delivery
// looks it up again, so a replacement also receives changes still queued.
void AdmobStandIn::SetAppStateListener(std::function<void(bool foreground)> listener) {
    core_->Record("SetAppStateListener", nlohmann::json::array());
    std::lock_guard lock(core_->mutex);
    core_->appState = std::move(listener);
}

// Reports the change and then ends the full-screen ads early. The listener hears of the background
// before the ads send their close events.
void AdmobStandIn::SendAppToBackground() {
    {
        std::lock_guard lock(core_->mutex);
        // A repeated state ends here, before it is recorded or posted. Focus loss followed by a
        // direct call therefore produces one entry.
        if (!core_->AppStateChangesLocked(false)) return;
    }
    core_->Record("SendAppToBackground", nlohmann::json::array());
    Core* core = core_.get();
    core->thread.Post([core] {
        std::function<void(bool)> listener;
        std::vector<std::shared_ptr<StandInAd>> closing;
        {
            std::lock_guard lock(core->mutex);
            listener = core->appState;
            for (auto& weak : core->onScreen)
                if (auto ad = weak.lock()) closing.push_back(ad);
            // Empties the list at once; each ad's own onScreen_ flag still lets the Close below
            // run.
            core->onScreen.clear();
        }
        if (listener) listener(false);
        for (auto& ad : closing) ad->Close(ad->ShowingSerial(*core), true);
    });
}

// Only the listener is told: ads closed on the way to the background do not come back.
void AdmobStandIn::SendAppToForeground() {
    {
        std::lock_guard lock(core_->mutex);
        if (!core_->AppStateChangesLocked(true)) return;
    }
    core_->Record("SendAppToForeground", nlohmann::json::array());
    Core* core = core_.get();
    core->thread.Post([core] {
        std::function<void(bool)> listener;
        {
            std::lock_guard lock(core->mutex);
            listener = core->appState;
        }
        if (listener) listener(true);
    });
}

void AdmobStandIn::WaitIdle() { core_->thread.WaitIdle(); }

}  // namespace platform
