// A randomised soak of the mediation: 10,000 mixed requests (interstitials,
// rewarded ads, banners, native ads, returns from the background that may
// bring an app-open ad) against the three network stand-ins and the host's H5
// and native ads, behind a layer that, at random, fails shows, answers loads
// never, and delivers events twice, late or from other threads in random
// orders; the stand-ins' own scripts add rewards before, after or without the
// close, revenue after the close and the app minimised mid-show. After each
// request: a full-screen one was answered exactly once, the game has focus,
// no full-screen ad went on screen over another, a banner's reported size and
// a native ad's rectangle lie on the screen. Seeded: the requests and the
// faults are the same on every run (the thread interleavings are not, which
// is the point).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "AdsStandInFixture.h"
#include "kit/ads/ZBAdmobSplash.h"
#include "kit/ads/ZBNativeAd.h"
#include "kit/ads/ZBSplashAd.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "platform/render/Screen.h"
#include "platform/services/ClientThread.h"
#include "platform/services/HostStandIn.h"
#include "platform/services/PriceComparatorStandIn.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StorageFolder.h"

namespace kit {
namespace {

using S = ZBInnerStaticSting;

/// The faults' dice, shared by every network's layer (their callbacks roll
/// on several threads).
class Chaos {
public:
    /// `threaded` false: every delivery is made at once on the calling thread
    /// (once or twice), so a run on the driven clock is the same every time.
    explicit Chaos(std::uint32_t seed, bool threaded = true)
        : rng_(seed), threaded_(threaded), a_("chaos-a"), b_("chaos-b") {}

    // The draw is uniform from 0 up to but not including 1, so a p of 0.05 comes true about once
    // in 20 calls. The lock is needed because callbacks on several threads draw from the same
    // generator.
    bool Roll(double p) {
        std::lock_guard lock(mutex_);
        return std::uniform_real_distribution<double>(0, 1)(rng_) < p;
    }
    /// `deliver` once, twice, late or from another thread.
    void Deliver(std::function<void()> deliver) {
        // Both numbers are drawn under the lock, and the lock is dropped before `deliver` runs.
        // The callback may lead straight back into Roll or Deliver, and with this non-recursive
        // mutex still held that would deadlock. The two draws are made whether or not the delay
        // ends up being used.
        int how;
        double delay;
        {
            std::lock_guard lock(mutex_);
            how = std::uniform_int_distribution<int>(0, 9)(rng_);
            delay = std::uniform_real_distribution<double>(0, 0.003)(rng_);
        }
        // Without threads a draw of 0 out of 0 to 9 still repeats the event, so one delivery in
        // ten is doubled. Every other draw delivers once, inside this call, and the delay is
        // ignored.
        if (!threaded_) {
            deliver();
            if (how == 0) deliver();
            return;
        }
        // Each listed case has one chance in ten. The draws 4 to 9 fall to the default, so six
        // deliveries in ten arrive once and undisturbed.
        switch (how) {
            case 0: deliver(); deliver(); return;                 // twice
            case 1: a_.Post(deliver, delay); return;              // late, from another thread
            case 2: b_.Post(deliver); a_.Post(deliver); return;   // twice, from two threads
            case 3: b_.Post(deliver, delay); return;
            default: deliver(); return;
        }
    }
    // Puts the dice between an event and its handler. The arguments are copied into the inner
    // lambda, so a late delivery from another thread doesn't depend on the caller's variables. The
    // result keeps a pointer to this object, which must therefore outlive every handler made here.
    template <typename... Args>
    std::function<void(Args...)> Wrap(std::function<void(Args...)> f) {
        // An unset handler stays unset. Wrapping it would give a non-empty function that throws
        // std::bad_function_call when it is called.
        if (!f) return f;
        return [this, f](Args... args) { Deliver([f, args...] { f(args...); }); };
    }
    void WaitIdle() {
        a_.WaitIdle();
        b_.WaitIdle();
    }

private:
    // Guards `rng_` alone; no callback runs while it is held.
    std::mutex mutex_;
    std::mt19937 rng_;
    bool threaded_;
    // Two threads, so that one event can be reported by both at about the same time. They are
    // declared last and so destroyed first, while the mutex and the generator still exist.
    platform::ClientThread a_, b_;
};

/// What the networks have on screen, as they put full-screen ads there and
/// take them away (before the fault layer delays or repeats the news): a show
/// while another ad is on screen is noted. Shows come from the main thread,
/// closes from the clients' threads.
class FullScreen {
public:
    // The host is asked about H5 ads through this function because an H5 show is reported to
    // Opened but its end isn't reported to Closed.
    explicit FullScreen(std::function<bool()> h5OnScreen) : h5OnScreen_(std::move(h5OnScreen)) {}
    /// `key`: the network, for AdMob its format, then the unit or ad.
    void Opened(const std::string& key) {
        // The lock is held while `h5OnScreen_` is asked as well, so that function must not call
        // back into this object.
        std::lock_guard lock(mutex_);
        // The name to count under is cut from the key. "max max-rv" is counted as "max", and
        // "admob rewarded 1234" is cut at its last space to "admob rewarded". "h5" has no space,
        // so find gives npos and substr keeps the whole word.
        const auto space = key.find(' ');
        const auto second = key.rfind(' ');
        ++shows_[key.rfind("admob", 0) == 0 ? key.substr(0, second) : key.substr(0, space)];
        // The check comes before the insert, otherwise each ad would overlap itself. An ad opened
        // while "max max-rv" is in the set is noted as "... over max max-rv". With the set empty,
        // a network ad can still lie over an H5 ad, and that is where the host is asked.
        if (!open_.empty()) overlaps_.push_back(key + " over " + *open_.begin());
        else if (key != "h5" && h5OnScreen_()) overlaps_.push_back(key + " over an H5 ad");
        // H5 stays out of the set because nothing here would take it out again, and every later
        // show would then count as an overlap.
        if (key != "h5") open_.insert(key);
    }
    // Erasing a key that isn't in the set does nothing, so a close or a failure without a matching
    // show is harmless.
    void Closed(const std::string& key) {
        std::lock_guard lock(mutex_);
        open_.erase(key);
    }
    // Hands over the overlaps noted so far and leaves the list empty, so a check sees those since
    // the previous check.
    std::vector<std::string> TakeOverlaps() {
        std::lock_guard lock(mutex_);
        return std::exchange(overlaps_, {});
    }
    /// Shows by network ("max", "topon", "h5", "admob rewarded", ...).
    std::map<std::string, int> Shows() {
        // Returns a copy made under the lock, so the caller can read it while shows go on.
        std::lock_guard lock(mutex_);
        return shows_;
    }

private:
    std::mutex mutex_;
    std::map<std::string, int> shows_;
    std::set<std::string> open_;
    std::vector<std::string> overlaps_;
    std::function<bool()> h5OnScreen_;
};

/// `f` that first tells the screen `key(args...)` closed.
template <typename... Args>
std::function<void(Args...)> ClosingOn(FullScreen& screen, std::function<std::string(Args...)> key,
                                       std::function<void(Args...)> f) {
    // An unset handler stays unset here too, as in Chaos::Wrap.
    if (!f) return f;
    // The screen is told before `f` runs, because `f` may start the next show within the same call
    // and that show would then be noted as an overlap. `screen` is held by reference and has to
    // outlive the handler.
    return [&screen, key, f](Args... args) {
        screen.Closed(key(args...));
        f(args...);
    };
}

// Stands between the kit and a MAX client. Events pass through the dice, some loads are dropped
// and some shows fail before they reach the inner client. The remaining calls, banners included,
// go straight through.
class ChaosMax : public platform::IMaxClient {
public:
    ChaosMax(std::unique_ptr<platform::IMaxClient> inner, Chaos& chaos, FullScreen& screen)
        : inner_(std::move(inner)), chaos_(chaos), screen_(screen) {}
    void SetSdkKey(const std::string& k) override { inner_->SetSdkKey(k); }
    void InitializeSdk(std::function<void()> done) override { inner_->InitializeSdk(std::move(done)); }
    bool IsInitialized() override { return inner_->IsInitialized(); }
    void SetVerboseLogging(bool e) override { inner_->SetVerboseLogging(e); }
    void SetCreativeDebuggerEnabled(bool e) override { inner_->SetCreativeDebuggerEnabled(e); }
    void ShowMediationDebugger() override { inner_->ShowMediationDebugger(); }
    // Each handler is wrapped by the dice first, and the closing ones then by ClosingOn on the
    // outside. The screen thus learns of a close when the network reports it, while the kit may
    // hear of it late or twice. In the other order, a delayed close would leave the ad marked as
    // open and produce false overlaps.
    void SetEvents(platform::MaxAdFormat format, platform::MaxEvents e) override {
        auto& c = chaos_;
        e.loaded = c.Wrap(e.loaded);
        e.loadFailed = c.Wrap(e.loadFailed);
        e.displayed = c.Wrap(e.displayed);
        e.displayFailed = c.Wrap(e.displayFailed);
        e.hidden = c.Wrap(e.hidden);
        e.revenuePaid = c.Wrap(e.revenuePaid);
        e.receivedReward = c.Wrap(e.receivedReward);
        // Kept before ClosingOn is added: ShowAd uses this copy for a failure it makes up, and
        // such a show was never reported to the screen as opened.
        displayFailed_[static_cast<int>(format)] = e.displayFailed;
        std::function<std::string(const std::string&, const platform::MaxAdInfo&)> key =
            [](const std::string& u, const platform::MaxAdInfo&) { return "max " + u; };
        // Both `hidden` and `displayFailed` take the unit off the screen, since ShowAd marks it as
        // opened before the network has accepted the show.
        e.hidden = ClosingOn(screen_, key, e.hidden);
        e.displayFailed = ClosingOn(screen_,
                                    std::function<std::string(const std::string&, const platform::MaxErrorInfo&,
                                                              const platform::MaxAdInfo&)>(
                                        [](const std::string& u, const platform::MaxErrorInfo&,
                                           const platform::MaxAdInfo&) { return "max " + u; }),
                                    e.displayFailed);
        inner_->SetEvents(format, std::move(e));
    }
    void LoadAd(platform::MaxAdFormat f, const std::string& u) override {
        // About one load in 20 is swallowed, so neither `loaded` nor `loadFailed` follows. The kit
        // has to get by without an answer.
        if (!chaos_.Roll(0.05)) inner_->LoadAd(f, u);  // else the answer never comes
    }
    bool IsAdReady(platform::MaxAdFormat f, const std::string& u) override { return inner_->IsAdReady(f, u); }
    void ShowAd(platform::MaxAdFormat f, const std::string& u) override {
        // A reference to the stored handler for this format. It is empty until SetEvents was
        // called for the format, and then no die is rolled and no failure is made up.
        auto& failed = displayFailed_[static_cast<int>(f)];
        if (failed && chaos_.Roll(0.1)) {
            // The made-up failure goes through the dice like a real one. It may reach the kit
            // inside this very call, later, twice or from another thread.
            failed(u, platform::MaxErrorInfo{-23, "chaos", 0, ""}, platform::MaxAdInfo{});
            return;
        }
        // Must come before the inner show. With a close delay of 0 the close can arrive from the
        // client's thread at once; if it came before Opened, the key would stay in the set and the
        // next show would look like an overlap.
        screen_.Opened("max " + u);
        inner_->ShowAd(f, u);
    }
    void CreateBanner(const std::string& u, int p) override { inner_->CreateBanner(u, p); }
    void SetBannerBackgroundColor(const std::string& u, float r, float g, float b, float a) override {
        inner_->SetBannerBackgroundColor(u, r, g, b, a);
    }
    void UpdateBannerPosition(const std::string& u, int p) override { inner_->UpdateBannerPosition(u, p); }
    void ShowBanner(const std::string& u) override { inner_->ShowBanner(u); }
    void HideBanner(const std::string& u) override { inner_->HideBanner(u); }
    void DestroyBanner(const std::string& u) override { inner_->DestroyBanner(u); }

    platform::MaxStandIn* standIn() { return dynamic_cast<platform::MaxStandIn*>(inner_.get()); }

private:
    std::unique_ptr<platform::IMaxClient> inner_;
    Chaos& chaos_;
    FullScreen& screen_;
    // Indexed by the numeric value of MaxAdFormat, so the values passed to SetEvents and ShowAd
    // must lie between 0 and 2.
    std::function<void(const std::string&, const platform::MaxErrorInfo&, const platform::MaxAdInfo&)> displayFailed_[3];
};

// The TopOn layer disturbs only the delivery of events. It neither drops loads nor makes up show
// failures; failures that the inner client reports still go through the dice.
class ChaosTopOn : public platform::ITopOnClient {
public:
    ChaosTopOn(std::unique_ptr<platform::ITopOnClient> inner, Chaos& chaos, FullScreen& screen)
        : inner_(std::move(inner)), chaos_(chaos), screen_(screen) {}
    void SetDebugLog(bool e) override { inner_->SetDebugLog(e); }
    void Init(const std::string& id, const std::string& key) override { inner_->Init(id, key); }
    void SetEvents(platform::TopOnFormat f, platform::TopOnEvents e) override {
        e.loaded = chaos_.Wrap(e.loaded);
        e.loadFailed = chaos_.Wrap(e.loadFailed);
        e.shown = chaos_.Wrap(e.shown);
        e.closed = chaos_.Wrap(e.closed);
        e.showFailed = chaos_.Wrap(e.showFailed);
        e.reward = chaos_.Wrap(e.reward);
        // As in the MAX layer, the screen is told outside the dice, at the moment the network
        // reports the end of the ad.
        e.closed = ClosingOn(screen_,
                             std::function<std::string(const std::string&, const platform::TopOnAdInfo&)>(
                                 [](const std::string& u, const platform::TopOnAdInfo&) { return "topon " + u; }),
                             e.closed);
        e.showFailed = ClosingOn(
            screen_,
            std::function<std::string(const std::string&, const std::string&, const std::string&,
                                      const platform::TopOnAdInfo&)>(
                [](const std::string& u, const std::string&, const std::string&, const platform::TopOnAdInfo&) {
                    return "topon " + u;
                }),
            e.showFailed);
        inner_->SetEvents(f, std::move(e));
    }
    void AddAutoLoadUnits(platform::TopOnFormat f, const std::vector<std::string>& u) override {
        inner_->AddAutoLoadUnits(f, u);
    }
    std::string CheckAutoAdStatus(platform::TopOnFormat f, const std::string& u) override {
        return inner_->CheckAutoAdStatus(f, u);
    }
    void ShowAutoAd(platform::TopOnFormat f, const std::string& u) override {
        // Marked as opened before the inner show, so that an immediate close finds the key in the
        // set.
        screen_.Opened("topon " + u);
        inner_->ShowAutoAd(f, u);
    }
    platform::TopOnStandIn* standIn() { return dynamic_cast<platform::TopOnStandIn*>(inner_.get()); }

private:
    std::unique_ptr<platform::ITopOnClient> inner_;
    Chaos& chaos_;
    FullScreen& screen_;
};

// Wraps one loaded AdMob ad. Here events and shows belong to the ad object and not to a unit of
// the client, so the faults for showing sit in this class, while ChaosAdmob handles loading.
class ChaosAdmobAd : public platform::IAdmobAd {
public:
    // The key ends in this object's address, so two ads of the same format that exist together are
    // told apart. An example is "admob rewarded 140234", which Shows counts as "admob rewarded".
    // `key_` is declared after `inner_`, so the format can already be read when the key is built.
    ChaosAdmobAd(std::shared_ptr<platform::IAdmobAd> inner, Chaos& chaos, FullScreen& screen)
        : inner_(std::move(inner)), chaos_(chaos), screen_(screen),
          key_("admob " + std::string(platform::AdmobStandIn::FormatName(inner_->format())) + " " +
               std::to_string(reinterpret_cast<std::uintptr_t>(this))) {}
    platform::AdmobFormat format() const override { return inner_->format(); }
    bool CanShowAd() override { return inner_->CanShowAd(); }
    void Show(std::function<void()> onReward) override {
        // Until SetEvents has stored a failure handler, there is nobody to tell and the show goes
        // through.
        if (failed_ && chaos_.Roll(0.1)) {
            failed_(platform::AdmobError{1, "chaos"});
            return;
        }
        screen_.Opened(key_);
        // The reward goes through the dice too, so it may come twice or after the close, and the
        // request must still be answered once.
        inner_->Show(chaos_.Wrap(std::move(onReward)));
    }
    void Destroy() override { inner_->Destroy(); }
    platform::AdmobResponseInfo GetResponseInfo() override { return inner_->GetResponseInfo(); }
    void SetEvents(platform::AdmobAdEvents e) override {
        e.paid = chaos_.Wrap(e.paid);
        e.fullScreenContentOpened = chaos_.Wrap(e.fullScreenContentOpened);
        e.fullScreenContentClosed = chaos_.Wrap(e.fullScreenContentClosed);
        e.fullScreenContentFailed = chaos_.Wrap(e.fullScreenContentFailed);
        // Taken after the dice and before ClosingOn, because a failure made up in Show has no
        // opened ad to close.
        failed_ = e.fullScreenContentFailed;
        // The handlers hold a copy of the key instead of a pointer to this wrapper, so a close
        // that arrives after the wrapper is gone still names the right ad.
        const std::string key = key_;
        e.fullScreenContentClosed =
            ClosingOn(screen_, std::function<std::string()>([key] { return key; }), e.fullScreenContentClosed);
        e.fullScreenContentFailed = ClosingOn(
            screen_, std::function<std::string(const platform::AdmobError&)>([key](const platform::AdmobError&) { return key; }),
            e.fullScreenContentFailed);
        inner_->SetEvents(std::move(e));
    }
    std::int64_t ReadEcpmMicros() override { return inner_->ReadEcpmMicros(); }

private:
    std::shared_ptr<platform::IAdmobAd> inner_;
    Chaos& chaos_;
    FullScreen& screen_;
    std::string key_;
    std::function<void(const platform::AdmobError&)> failed_;
};

// The AdMob client layer. It loses some loads, disturbs the completion of the others and wraps
// each loaded ad in a ChaosAdmobAd.
class ChaosAdmob : public platform::IAdmobClient {
public:
    ChaosAdmob(std::unique_ptr<platform::IAdmobClient> inner, Chaos& chaos, FullScreen& screen)
        : inner_(std::move(inner)), chaos_(chaos), screen_(screen) {}
    void Initialize(std::function<void()> done) override { inner_->Initialize(std::move(done)); }
    void Load(platform::AdmobFormat f, const std::string& u, LoadCompletion done) override {
        if (chaos_.Roll(0.05)) return;  // the answer never comes
        // Local references let the completion capture the dice and the screen directly. A load
        // still under way then doesn't need this client object.
        Chaos& chaos = chaos_;
        FullScreen& screen = screen_;
        // One wrapper per ad, whatever the delivery does with its completion.
        LoadCompletion deliver = chaos_.Wrap(std::move(done));
        // The ad is wrapped before the dice decide on the delivery. If the completion runs twice,
        // both calls receive the same shared ChaosAdmobAd, as a network repeating its news would
        // send. A failed load passes on a null ad with its error.
        inner_->Load(f, u, [deliver, &chaos, &screen](std::shared_ptr<platform::IAdmobAd> ad,
                                                      std::optional<platform::AdmobError> error) {
            deliver(ad ? std::make_shared<ChaosAdmobAd>(ad, chaos, screen) : nullptr, error);
        });
    }
    std::shared_ptr<platform::IAdmobBannerView> CreateBannerView(const std::string& u, platform::AdmobAdSize size,
                                                                 platform::AdmobAdPosition position) override {
        // Banner views are handed out unwrapped, so their events reach the kit undisturbed.
        return inner_->CreateBannerView(u, size, position);
    }
    void SetAppStateListener(std::function<void(bool)> l) override { inner_->SetAppStateListener(std::move(l)); }
    platform::AdmobStandIn* standIn() { return dynamic_cast<platform::AdmobStandIn*>(inner_.get()); }

private:
    std::unique_ptr<platform::IAdmobClient> inner_;
    Chaos& chaos_;
    FullScreen& screen_;
};

// Units that fill at random (seeded), at once, closing at once; some pay the
// reward after the close, some never, some report revenue after the close.
// The host's H5 ads close at once; its native ads load at once.
constexpr const char* kSettings = R"({
  "max": {"initLatency": 0, "defaultUnit": {"fill": {"probability": 0.7, "seed": 11}, "loadLatency": 0, "closeDelay": 0},
          "units": {"max-rv": {"fill": {"probability": 0.6, "seed": 12}, "loadLatency": 0, "closeDelay": 0, "rewardAfterClose": true},
                    "max-rv-spare": {"fill": {"probability": 0.5, "seed": 13}, "loadLatency": 0, "closeDelay": 0, "reward": false},
                    "max-iv-spare": {"fill": {"probability": 0.5, "seed": 14}, "loadLatency": 0, "closeDelay": 0, "revenueAfterClose": true}}},
  "admob": {"initLatency": 0, "defaultUnit": {"fill": {"probability": 0.6, "seed": 21}, "loadLatency": 0, "closeDelay": 0},
            "units": {"admob-rv": {"fill": {"probability": 0.6, "seed": 22}, "loadLatency": 0, "closeDelay": 0, "rewardAfterClose": true},
                      "admob-splash": {"fill": {"probability": 0.7, "seed": 23}, "loadLatency": 0, "closeDelay": 0}}},
  "topon": {"reloadDelay": 0, "defaultUnit": {"fill": {"probability": 0.5, "seed": 31}, "loadLatency": 0, "closeDelay": 0},
            "units": {"topon-rv": {"fill": {"probability": 0.5, "seed": 32}, "loadLatency": 0, "closeDelay": 0, "reward": false}}},
  "host": {"h5Ready": true, "h5Revenue": 0.004, "h5CloseDelay": 0, "nativeLoadLatency": 0}
})";

class AdsSoakTest : public AdsStandInTest {
protected:
    // The wrapped clients hold references to these two objects, so both must stay alive until the
    // services have let the clients go.
    std::unique_ptr<Chaos> chaos;
    std::unique_ptr<FullScreen> screen;
    // Plain pointers to clients owned by platform::Services. They are valid from InstallChaos
    // until the services are reset.
    ChaosMax* max = nullptr;
    ChaosAdmob* admob = nullptr;
    ChaosTopOn* topon = nullptr;
    platform::HostStandIn* host = nullptr;
    int started = 0;  // the start callback of InitializeSdk
    // What the kit reported about the banner's close button, in order: whether it is shown, and
    // the size. The tests clear it between checks.
    std::vector<std::pair<bool, platform::Vector2>> closeButton;

    void SetUp() override {
        AdsStandInTest::SetUp();
        // Every impression writes the stored counters at once (atomic and
        // synced): on a memory file system the soak measures the kit, not the disk.
        std::string tmpl = "/dev/shm/tl-soak-XXXXXX";
        // mkdtemp replaces the X characters in place, hence the writable `data()`. Where there is
        // no /dev/shm, or the folder can't be made, `memoryRoot` stays empty and the storage root
        // is left as the base fixture set it.
        if (std::filesystem::is_directory("/dev/shm") && ::mkdtemp(tmpl.data())) {
            memoryRoot = tmpl;
            platform::StorageFolder::SetRoot(memoryRoot);
            // Read again after the root has changed, so that the preferences in memory belong to
            // the new folder.
            platform::PlayerPrefs::Reload();
        }
    }
    // Empty means that no folder was made, and TearDown then has nothing to remove.
    std::string memoryRoot;

    /// The stand-ins of `settingsJson` behind the fault layer, and the kit
    /// made (started when `start`).
    void InstallChaos(std::uint32_t seed, const char* settingsJson = kSettings, bool threaded = true,
                      bool start = true) {
        // Install first sets up services from the settings, host and price comparator included.
        // The three ad clients are then built again from the same settings and put in their place
        // behind the fault layer. The asserts leave only this helper, not the test that called it.
        std::string error;
        auto settings = platform::ServiceSettings::Parse(settingsJson, "", &error);
        ASSERT_TRUE(settings) << error;
        ASSERT_TRUE(platform::Services::Install(*settings, &error)) << error;
        host = dynamic_cast<platform::HostStandIn*>(&platform::Services::Host());
        ASSERT_NE(host, nullptr);
        chaos = std::make_unique<Chaos>(seed, threaded);
        // The host's `h5Type` is nonzero while an H5 ad is on screen. `host` is read at the time
        // of the question, so it has to be set before any show.
        screen = std::make_unique<FullScreen>([this] { return host->Ads().h5Type != 0; });
        auto m = std::make_unique<platform::MaxStandIn>(*platform::MaxOptions::FromSettings(*settings, &error),
                                                        platform::Services::Recorder());
        auto a = std::make_unique<platform::AdmobStandIn>(*platform::AdmobOptions::FromSettings(*settings, &error),
                                                          platform::Services::Recorder());
        auto t = std::make_unique<platform::TopOnStandIn>(*platform::TopOnOptions::FromSettings(*settings, &error),
                                                          platform::Services::Recorder());
        auto cm = std::make_unique<ChaosMax>(std::move(m), *chaos, *screen);
        auto ca = std::make_unique<ChaosAdmob>(std::move(a), *chaos, *screen);
        auto ct = std::make_unique<ChaosTopOn>(std::move(t), *chaos, *screen);
        // The pointers are taken before the ownership moves to the services below.
        max = cm.get();
        admob = ca.get();
        topon = ct.get();
        platform::Services::SetMax(std::move(cm));
        platform::Services::SetAdmob(std::move(ca));
        platform::Services::SetTopOn(std::move(ct));
        // The host prices TopOn's units by the wrapped stand-in.
        auto* comparator = dynamic_cast<platform::PriceComparatorStandIn*>(&platform::Services::PriceComparator());
        ASSERT_NE(comparator, nullptr);
        // The lambda reads `topon` on each call, so it follows the client of the latest
        // InstallChaos.
        comparator->SetUnitRevenue([this](const std::string& unit) { return topon->standIn()->ReadyRevenue(unit); });
        // These ids have to match the unit names in the settings texts. "admob-splash", for
        // example, gets its own fill and delays there.
        ZBStaticParams::MaxSpareInterstitialId = "max-iv-spare";
        ZBStaticParams::MaxSpareRewardedId = "max-rv-spare";
        ZBStaticParams::AdmobAppOpenId = "admob-splash";
        ZBStaticParams::AdmobBannerId = "banner-normal";
        ZBStaticParams::AdmobCollapsibleBannerId = "banner-collapsible";
        ZBStaticParams::MaxBannerId = "max-banner";
        ZBStaticParams::NativeUnitId = "native";
        // An H5 show is a full-screen ad too: the host is asked through this hook.
        ZBAdsHooks& hooks = ZBAdsHooks::Get();
        // The previous hook is copied into `inner` before it is replaced, so the call still
        // reaches it. The show is noted before the hook answers: the host can't yet report this
        // very ad as on screen, and an attempt that the host refuses is counted in Shows as well.
        hooks.showH5Ads = [this, inner = hooks.showH5Ads](int type) {
            screen->Opened("h5");
            return inner ? inner(type) : false;
        };
        ZBSDKManager::Instance()->OnBannerCustomCloseBtnDisplayChanged = [this](bool shown, platform::Vector2 size) {
            closeButton.emplace_back(shown, size);
        };
        if (start) ZBSDKManager::Instance()->InitializeSdk([this] { ++started; });
    }
    void Drain() {
        for (int pass = 0; pass < 2; ++pass) {
            max->standIn()->WaitIdle();
            admob->standIn()->WaitIdle();
            topon->standIn()->WaitIdle();
            host->WaitIdle();
            if (pass == 0) chaos->WaitIdle();
        }
    }
    void TearDown() override {
        // Skipped when InstallChaos never got as far as the dice, or when the test has already
        // taken them down. The client pointers used by Drain aren't valid then.
        if (chaos) Drain();
        ZBSDKManager::Instance()->OnBannerCustomCloseBtnDisplayChanged = nullptr;
        // The clients go before the dice, because their wrapped handlers point to `chaos`.
        platform::Services::Reset();
        chaos.reset();
        AdsStandInTest::TearDown();
        ZBStaticParams::ResetToDefaults();
        // With an error code, a folder that can't be removed doesn't throw out of TearDown.
        std::error_code ec;
        if (!memoryRoot.empty()) std::filesystem::remove_all(memoryRoot, ec);
    }
};

TEST_F(AdsSoakTest, EveryRequestIsAnsweredExactlyOnceAndFocusComesBack) {
    // The test and the dice start from the same seed but use separate generators. Callbacks
    // rolling on other threads therefore can't change the sequence of requests.
    const std::uint32_t seed = 20261230;
    std::mt19937 rng(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    // Both bounds are included.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    InstallChaos(seed);
    ZBAdsHooks::Get().trackEvent = nullptr;  // 10,000 requests of events are not what is checked
    const char* documents[] = {
        R"({"interstitial_prior": [], "rewarded_prior": []})",
        R"({"interstitial_prior": ["max"], "rewarded_prior": ["topon"]})",
        R"({"interstitial_prior": ["admob"], "rewarded_prior": ["admob", "max"]})",
        R"({"interstitial_prior": ["topon"], "rewarded_prior": ["max"], "admob_reshow_in_sec": 0})",
        "not json",
    };
    // What the host may say an H5 ad pays, numbers or not.
    const double h5Revenues[] = {0.004, 0.02, 0, -1, std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(), 1e308};
    // Used as a slot width for native ads further down, to see that a value that isn't a number
    // doesn't end up on screen.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float screenW = static_cast<float>(platform::Screen::width());
    const float screenH = static_cast<float>(platform::Screen::height());
    enum class Kind { Interstitial, Rewarded, Banner, Native, Return };
    constexpr int kRequests = 10000;
    int shownOrRewarded = 0, fullScreen = 0, returns = 0;
    for (int i = 0; i < kRequests; ++i) {
        SCOPED_TRACE("request " + std::to_string(i) + " of seed " + std::to_string(seed));
        // The remote configuration is rolled anew for each request, so requests meet many mixes of
        // switches. The values are strings, as the remote config hook returns them.
        remote[S::IvRulesKey] = "[]";
        remote[S::BiddingKey] = chance(0.85) ? "on" : "off";
        remote[S::RvToIvFallbackKey] = chance(0.5) ? "on" : "off";
        remote[S::RvWaitSecondsKey] = std::to_string(pick(-1, 2));
        remote[ZBAdmobManager::firstPriceKey] = chance(0.5) ? "on" : "off";
        remote[S::ReviewModeKey] = chance(0.03) ? "Review" : "Online";
        remote[S::MaxBannerFallbackKey] = chance(0.5) ? "1" : "0";
        remote[ZBSplashAd::HotStartSwitchKey] = chance(0.8) ? "on" : "off";
        remote[ZBSplashAd::HotStartMinBackgroundKey] = chance(0.5) ? "0" : "30";
        // About 500 times in 10,000 requests a new priority document is applied. One in five of
        // these isn't JSON at all.
        if (chance(0.05)) ZBAdsManager::Instance()->ApplyAdsData(documents[rng() % std::size(documents)]);
        host->options().h5Ready = chance(0.4);
        host->options().h5Revenue = h5Revenues[rng() % std::size(h5Revenues)];
        host->options().h5Reward = chance(0.7);
        host->options().h5ShowFailures = chance(0.1) ? 1 : 0;
        // A return from the background mid-show: the app-open policy must not put its ad over the one on screen.
        const bool minimise = chance(0.05);
        // One draw picks the kind: 35% interstitial, 35% rewarded and 10% for each of the others.
        // A roll of 0.72, for instance, fails the first two tests and becomes a banner.
        const double roll = std::uniform_real_distribution<double>(0, 1)(rng);
        const Kind kind = roll < 0.35 ? Kind::Interstitial
                          : roll < 0.7 ? Kind::Rewarded
                          : roll < 0.8 ? Kind::Banner
                          : roll < 0.9 ? Kind::Native
                                       : Kind::Return;

        int answers = 0;
        bool lastAnswer = false;
        // The logs are emptied so that the checks and the failure text speak of this request
        // alone.
        focus.clear();
        routes.clear();
        closeButton.clear();
        platform::Services::Recorder().Clear();
        ZBSDKManager* sdk = ZBSDKManager::Instance();
        switch (kind) {
            case Kind::Rewarded:
                // Both callbacks count as answers, so a request that calls the two of them reaches
                // 2 and fails. The second one leaves `lastAnswer` false, which counts the request
                // as not served.
                sdk->ShowRewardedAd(
                    "soak", [&](bool r) { ++answers; lastAnswer = r; }, [&] { ++answers; }, chance(0.5), "");
                break;
            case Kind::Interstitial:
                // The type runs through the values 0 to 7 in turn instead of being rolled.
                sdk->ShowInterstitial("soak", static_cast<ZBIVADType>(i % 8),
                                      [&](bool shown) { ++answers; lastAnswer = shown; });
                break;
            case Kind::Banner:
                if (chance(0.7)) sdk->ShowBanner(chance(0.5) ? ZBBannerType::Collapsible : ZBBannerType::Normal, pick(-1, 7));
                else sdk->HideBanner();
                break;
            case Kind::Native: {
                // Out of 0 to 3, one value loads, one removes and two show, so about half of these
                // requests show a native ad.
                const int op = pick(0, 3);
                if (op == 0) ZBNativeAd::Instance()->LoadNative();
                if (op == 1) sdk->RemoveNative();
                if (op >= 2) {
                    // Slots on, across and off the screen, empty or not numbers.
                    const float x = static_cast<float>(pick(-2000, 3000)), y = static_cast<float>(pick(-2000, 3000));
                    const float w = chance(0.05) ? nan : static_cast<float>(pick(-10, 2000));
                    sdk->ShowNative(platform::Rect(x, y, w, static_cast<float>(pick(0, 800))), nullptr, "soak");
                }
                (void)sdk->IsNativeAdReady();
                break;
            }
            case Kind::Return: {
                // The background news is delivered by Drain before game time moves on. The time
                // away then varies around the 30 that the minimum may be set to: 3 frames of 5 s
                // make 15 s, 8 frames of 6 s make 48 s.
                admob->standIn()->SendAppToBackground();
                Drain();
                Frames(pick(1, 10), static_cast<float>(pick(1, 8)));  // away up to 80 s
                admob->standIn()->SendAppToForeground();
                ++returns;
                break;
            }
        }
        // Comes right after the request, when its ad may be on screen or still awaited.
        if (minimise) {
            admob->standIn()->SendAppToBackground();
            Frames(1, 0.1f);
            admob->standIn()->SendAppToForeground();
        }
        const bool full = kind == Kind::Interstitial || kind == Kind::Rewarded;
        // Until answered (a wait of at most 60 s), then a little more for late or repeated events.
        for (int frame = 0; full && frame < 700 && answers == 0; ++frame) {
            // The loop allows 700 frames of 0.1 s, 70 s in all, which is more than the longest
            // wait. Draining only on frames 7, 15, 23 and so on leaves the threads free to
            // interleave with the frames in between.
            if (frame % 8 == 7) Drain();
            Frames(1, 0.1f);
        }
        Drain();
        Frames(4, 0.1f);
        Drain();
        Frames(4, 0.1f);
        // Used only behind `<<` in the asserts, which gtest evaluates on failure, so the long text
        // costs nothing while the checks pass.
        auto describe = [&] {
            std::string d = full ? (kind == Kind::Rewarded ? "rewarded" : "interstitial") : "other";
            for (const auto& [k, v] : remote) d += " " + k + "=" + v;
            for (const auto& r : routes) d += " | " + r;
            d += minimise ? " minimised" : "";
            for (const auto& c : platform::Services::Recorder().Calls())
                d += "\n  " + c.client + "." + c.call + " " + c.args.dump();
            return d;
        };
        if (full) {
            // A count of 0 means the request was lost, and 2 or more means that a repeated or late
            // event got through to the game.
            ASSERT_EQ(answers, 1) << describe();
            ++fullScreen;
            shownOrRewarded += lastAnswer ? 1 : 0;
        }
        // An empty list means that focus was never taken for this request. Otherwise the last
        // report must be true, whatever came before it.
        if (!focus.empty()) {
            ASSERT_TRUE(focus.back()) << "focus was not given back: " << describe();
        }
        const auto overlaps = screen->TakeOverlaps();
        ASSERT_TRUE(overlaps.empty()) << overlaps.front() << ": " << describe();
        for (const auto& [shown, size] : closeButton) {
            // When the button is hidden, the reported size must be zero in both directions.
            if (!shown) {
                EXPECT_EQ(size.x, 0);
                EXPECT_EQ(size.y, 0);
                continue;
            }
            // Written as comparisons that must hold, so a size that isn't a number fails as well.
            ASSERT_TRUE(size.x > 0 && size.x <= screenW && size.y > 0 && size.y <= screenH)
                << "a banner of " << size.x << "x" << size.y << ": " << describe();
        }
        const auto ads = host->Ads();
        // The slots asked for may lie partly or wholly off the screen. The kit may show nothing,
        // but a rectangle it does show must have an area and lie inside the screen.
        if (ads.nativeShown) {
            const auto& r = ads.nativeRect;
            ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= screenW &&
                        r.y + r.height <= screenH)
                << "a native ad at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        }
    }
    // The faults leave most requests served: the soak walked the show paths, not only the refusals.
    EXPECT_GT(shownOrRewarded, fullScreen / 4);
    // About 1,000 returns are expected from the 10% share, so the bound of 500 leaves ample room
    // for chance.
    EXPECT_GT(returns, kRequests / 20);
    EXPECT_EQ(started, 1) << "the start callback runs once";
    // Every kind of full-screen ad went on screen, the app-open ad and H5's included.
    const auto shows = screen->Shows();
    // The names are the ones FullScreen::Opened cuts from its keys. Asking `count` first turns a
    // network without shows into 0, where `at` would throw.
    for (const char* network : {"max", "topon", "h5", "admob interstitial", "admob rewarded", "admob app_open"})
        EXPECT_GT(shows.count(network) ? shows.at(network) : 0, 10) << network;
}

// Ads that stay up for seconds of the driven clock, so requests overlap:
// several a frame, before the kit starts, while ads are on screen, during
// rewarded waits and app-open ads. Units fill late or not at all.
constexpr const char* kOverlapSettings = R"({
  "max": {"initLatency": 0.3, "defaultUnit": {"fill": {"probability": 0.7, "seed": 41}, "loadLatency": 0.6, "closeDelay": 3, "ecpm": 2},
          "units": {"max-rv": {"fill": {"probability": 0.6, "seed": 42}, "loadLatency": 1.5, "closeDelay": 4, "ecpm": 2, "rewardAfterClose": true},
                    "max-rv-spare": {"fill": {"probability": 0.5, "seed": 43}, "loadLatency": 0.8, "closeDelay": 2, "ecpm": 3, "reward": false},
                    "max-iv-spare": {"fill": {"probability": 0.5, "seed": 44}, "loadLatency": 0.4, "closeDelay": 2.5, "ecpm": 3}}},
  "admob": {"initLatency": 0.2, "defaultUnit": {"fill": {"probability": 0.6, "seed": 51}, "loadLatency": 1, "closeDelay": 3},
            "units": {"admob-rv": {"fill": {"probability": 0.6, "seed": 52}, "loadLatency": 2, "closeDelay": 3, "rewardAfterClose": true},
                      "admob-splash": {"fill": {"probability": 0.8, "seed": 53}, "loadLatency": 0.5, "closeDelay": 2}}},
  "topon": {"reloadDelay": 0, "defaultUnit": {"fill": {"probability": 0.5, "seed": 61}, "loadLatency": 1, "closeDelay": 3},
            "units": {"topon-rv": {"fill": {"probability": 0.5, "seed": 62}, "loadLatency": 1.2, "closeDelay": 3.5}}},
  "host": {"h5Ready": true, "h5Revenue": 0.004, "h5CloseDelay": 2.5, "nativeLoadLatency": 0.2}
})";

/// The stand-ins' clock follows the game's; on leaving, everything they still
/// hold runs and the real clock returns.
struct DrivenClock {
    // Takes over the game's current time at once, since that time need not be zero when the clock
    // is made.
    DrivenClock() {
        platform::ClientThread::SetDrivenClock(true);
        Advance();
    }
    ~DrivenClock() {
        // The time lies far beyond every delay used here, so whatever is still held falls due.
        // This has to happen before the driven clock is switched off.
        platform::ClientThread::AdvanceTo(1e9);
        platform::ClientThread::SetDrivenClock(false);
    }
    void Advance() { platform::ClientThread::AdvanceTo(platform::Time::unscaledTime()); }
};

TEST_F(AdsSoakTest, OverlappingRequestsAreEachAnsweredOnceWithOneAdOnScreen) {
    for (const std::uint32_t seed : {7u, 20270104u, 99u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        DrivenClock clock;
        std::mt19937 rng(seed);
        auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        // The kit isn't started yet; the loop does that later, so that the first requests find it
        // uninitialised.
        InstallChaos(seed, kOverlapSettings, /*threaded=*/false, /*start=*/false);
        ZBAdsHooks::Get().trackEvent = nullptr;
        const char* documents[] = {
            R"({"interstitial_prior": [], "rewarded_prior": []})",
            R"({"interstitial_prior": ["max"], "rewarded_prior": ["topon"]})",
            R"({"interstitial_prior": ["admob"], "rewarded_prior": ["max"]})",
            R"({"interstitial_prior": ["topon"], "rewarded_prior": ["admob"], "admob_reshow_in_sec": 0})",
        };
        const float screenW = static_cast<float>(platform::Screen::width());
        const float screenH = static_cast<float>(platform::Screen::height());

        // One entry per full-screen request: how often it was answered.
        std::vector<int> answers;
        // Set inside the callbacks and checked after each step, so a double answer is reported
        // close to the step that caused it.
        bool answeredTwice = false;
        auto answer = [&answers, &answeredTwice](std::size_t id) {
            if (++answers[id] > 1) answeredTwice = true;
        };
        // Counts of the situations this test exists for. They are checked at the end, so a run
        // that never met them doesn't pass by luck.
        int overScreen = 0, beforeStart = 0, duringWait = 0, duringAppOpen = 0, refusedAtOnce = 0;
        int awaySteps = -1;  // steps until the app comes back; -1: in the foreground
        auto request = [&](bool interstitial) {
            ZBSDKManager* sdk = ZBSDKManager::Instance();
            // The state is read before the request is made, because the request itself may put an
            // ad on screen.
            const bool onScreen = ZBAdsManager::Instance()->IsFullScreenAdOnScreen();
            overScreen += onScreen ? 1 : 0;
            beforeStart += ZBAdsManager::Instance()->isInitialized ? 0 : 1;
            duringWait += ZBRewardAd::Instance()->wait.waiting() ? 1 : 0;
            duringAppOpen += ZBAdmobSplash::Instance()->IsOnScreen() ? 1 : 0;
            // The entry is added before the kit is called, since the answer may come within the
            // call. The callbacks keep the index and not a reference, because the vector can move
            // its contents as it grows.
            const std::size_t id = answers.size();
            answers.push_back(0);
            if (interstitial)
                sdk->ShowInterstitial("soak", static_cast<ZBIVADType>(pick(0, 7)), [&answer, id](bool) { answer(id); });
            else
                sdk->ShowRewardedAd(
                    "soak", [&answer, id](bool) { answer(id); }, [&answer, id] { answer(id); }, chance(0.3), "");
            if (onScreen) {
                // No frame has run since the call, so the kit must refuse synchronously. A failed
                // assert leaves only this lambda, and the main loop therefore asks HasFatalFailure
                // afterwards.
                ASSERT_EQ(answers[id], 1) << "a request over an ad on screen is answered at once";
                ++refusedAtOnce;
            }
        };
        // A game that asks for its next ad as soon as its focus comes back.
        int fromListener = 0;
        // Requests made here run inside the kit's own focus report, at the end of an ad, so the
        // kit must already be ready for the next one. The lambda refers to variables of this loop
        // body and has to be replaced before they go out of scope.
        ZBSDKManager::Instance()->SetGameFocusListener = [&](bool f) {
            focus.push_back(f);
            if (!f || !chance(0.3)) return;
            ++fromListener;
            request(chance(0.5));
        };
        // Emptied so that the alternation checked at the end starts with the first ad of this
        // seed.
        focus.clear();
        constexpr int kSteps = 1500;  // 150 s of game time
        for (int step = 0; step < kSteps; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            // Thirty steps of 0.1 s put the start 3 s into the run. Requests made before it must
            // be answered once like all the others.
            if (step == 30) ZBSDKManager::Instance()->InitializeSdk([this] { ++started; });
            // The configuration changes every 5 s of game time, so a change can fall in the middle
            // of a wait or an ad.
            if (step % 50 == 0) {
                remote[S::IvRulesKey] = "[]";
                remote[S::BiddingKey] = chance(0.85) ? "on" : "off";
                remote[S::RvToIvFallbackKey] = chance(0.5) ? "on" : "off";
                remote[S::RvWaitSecondsKey] = std::to_string(pick(0, 5));
                remote[ZBAdmobManager::firstPriceKey] = chance(0.5) ? "on" : "off";
                remote[S::ReviewModeKey] = chance(0.05) ? "Review" : "Online";
                remote[S::MaxBannerFallbackKey] = chance(0.5) ? "1" : "0";
                remote[ZBSplashAd::HotStartSwitchKey] = "on";
                remote[ZBSplashAd::HotStartMinBackgroundKey] = "0";
                ZBAdsManager::Instance()->ApplyAdsData(documents[rng() % std::size(documents)]);
                host->options().h5Ready = chance(0.5);
                host->options().h5Reward = chance(0.7);
                host->options().h5ShowFailures = chance(0.2) ? 1 : 0;
            }
            ZBSDKManager* sdk = ZBSDKManager::Instance();
            // Several requests in one frame, a quick tap after a quick tap.
            const int n = chance(0.3) ? pick(1, 3) : 0;
            for (int r = 0; r < n; ++r) {
                const double roll = std::uniform_real_distribution<double>(0, 1)(rng);
                if (roll < 0.7) {
                    // The same roll is used again: within the 70% for full-screen ads, the lower
                    // half becomes an interstitial and the upper half a rewarded ad.
                    request(roll < 0.35);
                    if (HasFatalFailure()) return;
                } else if (roll < 0.8) {
                    if (chance(0.7)) sdk->ShowBanner(chance(0.5) ? ZBBannerType::Collapsible : ZBBannerType::Normal, pick(0, 1));
                    else sdk->HideBanner();
                } else if (roll < 0.9) {
                    // The chances are nested: 30% load, 14% (0.2 of the remaining 70%) remove, and
                    // the other 56% show.
                    if (chance(0.3)) ZBNativeAd::Instance()->LoadNative();
                    else if (chance(0.2)) sdk->RemoveNative();
                    else
                        sdk->ShowNative(platform::Rect(static_cast<float>(pick(-100, 600)), static_cast<float>(pick(-100, 1200)),
                                                       static_cast<float>(pick(0, 500)), static_cast<float>(pick(0, 300))),
                                        nullptr, "soak");
                } else if (awaySteps < 0) {
                    // Reached only while the app is in the foreground, so it isn't sent away
                    // twice.
                    admob->standIn()->SendAppToBackground();
                    awaySteps = pick(1, 20);
                }
            }
            // The count is tested and then lowered. A pick of 1 drops to 0 in this same step, and
            // the next step finds 0, brings the app back and leaves -1, the mark for the
            // foreground.
            if (awaySteps >= 0 && awaySteps-- == 0) admob->standIn()->SendAppToForeground();
            // Comes before the frame, so that events due by now are sent before the game runs its
            // next update.
            clock.Advance();
            Frames(1, 0.1f);
            ASSERT_FALSE(answeredTwice);
            const auto overlaps = screen->TakeOverlaps();
            ASSERT_TRUE(overlaps.empty()) << overlaps.front();
            for (const auto& [shown, size] : closeButton)
                if (shown) {
                    ASSERT_TRUE(size.x > 0 && size.x <= screenW && size.y > 0 && size.y <= screenH);
                }
            closeButton.clear();
            const auto ads = host->Ads();
            if (ads.nativeShown) {
                const auto& r = ads.nativeRect;
                ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= screenW &&
                            r.y + r.height <= screenH);
            }
        }
        // The run may end while the app is away. It has to come back before the final wait, in
        // which everything still open is to finish.
        if (awaySteps >= 0) admob->standIn()->SendAppToForeground();
        // Long enough for the longest wait and every ad to end.
        for (int frame = 0; frame < 1200; ++frame) {
            // The 1,200 frames of 0.1 s make 120 s without new requests from the loop, though the
            // focus listener may still add some.
            clock.Advance();
            Frames(1, 0.1f);
        }
        ASSERT_FALSE(answeredTwice);
        for (std::size_t id = 0; id < answers.size(); ++id) ASSERT_EQ(answers[id], 1) << "request " << id;
        // Even positions must be false and odd ones true. Two ads that each took the focus without
        // giving it back would show as false, false and fail at position 1.
        for (std::size_t i = 0; i < focus.size(); ++i)
            ASSERT_EQ(focus[i], i % 2 == 1) << "focus heard " << i << ": false and true alternate, false first";
        EXPECT_TRUE(focus.empty() || focus.back()) << "focus given back at the end";
        EXPECT_FALSE(ZBAdsManager::Instance()->IsFullScreenAdOnScreen());
        EXPECT_EQ(started, 1);
        // The run walked the overlaps it is for.
        EXPECT_GT(overScreen, 20);
        // Each request made over an ad on screen must have been refused within its own call.
        EXPECT_EQ(refusedAtOnce, overScreen);
        EXPECT_GT(beforeStart, 0);
        EXPECT_GT(duringWait, 0);
        EXPECT_GT(duringAppOpen, 0);
        EXPECT_GT(fromListener, 0);
        const auto shows = screen->Shows();
        // A lower bar than in the first soak, since each seed makes far fewer requests: one show
        // of each kind is enough.
        for (const char* network : {"max", "topon", "h5", "admob interstitial", "admob rewarded", "admob app_open"})
            EXPECT_GT(shows.count(network) ? shows.at(network) : 0, 0) << network;
        // Puts back a listener that uses only the fixture, before the variables of this loop body
        // go away.
        ZBSDKManager::Instance()->SetGameFocusListener = [this](bool f) { focus.push_back(f); };
        // The next seed expects exactly one start of its own.
        started = 0;
        Restart();
        // As in TearDown, the clients go before the dice they point to. With `chaos` empty,
        // TearDown also skips Drain, whose client pointers are no longer valid after the reset.
        platform::Services::Reset();
        chaos.reset();
        // These callbacks are static and would otherwise carry over from one seed to the next.
        ZBH5Ad::OnInterAdCloseCallback = nullptr;
        ZBH5Ad::OnRewardAdCloseCallback = nullptr;
        ZBH5Ad::OnRewardPlayFailCallback = nullptr;
    }
}

}  // namespace
}  // namespace kit
