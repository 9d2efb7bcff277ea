// A randomised soak of the full-screen fronts: 10,000 show requests against
// the three network stand-ins behind a layer that, at random, fails shows,
// answers loads never, and delivers events twice, late or from other threads
// in random orders; the stand-ins' own scripts add rewards before, after or
// without the close, revenue after the close and the app minimised mid-show.
// After each request: it was answered exactly once and the game has focus.
// Seeded: the requests and the faults are the same on every run (the thread
// interleavings are not, which is the point).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "AdsStandInFixture.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "platform/services/ClientThread.h"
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
    explicit Chaos(std::uint32_t seed) : rng_(seed), a_("chaos-a"), b_("chaos-b") {}

    bool Roll(double p) {
        std::lock_guard lock(mutex_);
        return std::uniform_real_distribution<double>(0, 1)(rng_) < p;
    }
    /// `deliver` once, twice, late or from another thread.
    void Deliver(std::function<void()> deliver) {
        int how;
        double delay;
        {
            std::lock_guard lock(mutex_);
            how = std::uniform_int_distribution<int>(0, 9)(rng_);
            delay = std::uniform_real_distribution<double>(0, 0.003)(rng_);
        }
        switch (how) {
            case 0: deliver(); deliver(); return;                 // twice
            case 1: a_.Post(deliver, delay); return;              // late, from another thread
            case 2: b_.Post(deliver); a_.Post(deliver); return;   // twice, from two threads
            case 3: b_.Post(deliver, delay); return;
            default: deliver(); return;
        }
    }
    template <typename... Args>
    std::function<void(Args...)> Wrap(std::function<void(Args...)> f) {
        if (!f) return f;
        return [this, f](Args... args) { Deliver([f, args...] { f(args...); }); };
    }
    void WaitIdle() {
        a_.WaitIdle();
        b_.WaitIdle();
    }

private:
    std::mutex mutex_;
    std::mt19937 rng_;
    platform::ClientThread a_, b_;
};

class ChaosMax : public platform::IMaxClient {
public:
    ChaosMax(std::unique_ptr<platform::IMaxClient> inner, Chaos& chaos) : inner_(std::move(inner)), chaos_(chaos) {}
    void SetSdkKey(const std::string& k) override { inner_->SetSdkKey(k); }
    void InitializeSdk(std::function<void()> done) override { inner_->InitializeSdk(std::move(done)); }
    bool IsInitialized() override { return inner_->IsInitialized(); }
    void SetVerboseLogging(bool e) override { inner_->SetVerboseLogging(e); }
    void SetCreativeDebuggerEnabled(bool e) override { inner_->SetCreativeDebuggerEnabled(e); }
    void ShowMediationDebugger() override { inner_->ShowMediationDebugger(); }
    void SetEvents(platform::MaxAdFormat format, platform::MaxEvents e) override {
        auto& c = chaos_;
        e.loaded = c.Wrap(e.loaded);
        e.loadFailed = c.Wrap(e.loadFailed);
        e.displayed = c.Wrap(e.displayed);
        e.displayFailed = c.Wrap(e.displayFailed);
        e.hidden = c.Wrap(e.hidden);
        e.revenuePaid = c.Wrap(e.revenuePaid);
        e.receivedReward = c.Wrap(e.receivedReward);
        displayFailed_[static_cast<int>(format)] = e.displayFailed;
        inner_->SetEvents(format, std::move(e));
    }
    void LoadAd(platform::MaxAdFormat f, const std::string& u) override {
        if (!chaos_.Roll(0.05)) inner_->LoadAd(f, u);  // else the answer never comes
    }
    bool IsAdReady(platform::MaxAdFormat f, const std::string& u) override { return inner_->IsAdReady(f, u); }
    void ShowAd(platform::MaxAdFormat f, const std::string& u) override {
        auto& failed = displayFailed_[static_cast<int>(f)];
        if (failed && chaos_.Roll(0.1)) {
            failed(u, platform::MaxErrorInfo{-23, "chaos", 0, ""}, platform::MaxAdInfo{});
            return;
        }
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
    std::function<void(const std::string&, const platform::MaxErrorInfo&, const platform::MaxAdInfo&)> displayFailed_[3];
};

class ChaosTopOn : public platform::ITopOnClient {
public:
    ChaosTopOn(std::unique_ptr<platform::ITopOnClient> inner, Chaos& chaos) : inner_(std::move(inner)), chaos_(chaos) {}
    void SetDebugLog(bool e) override { inner_->SetDebugLog(e); }
    void Init(const std::string& id, const std::string& key) override { inner_->Init(id, key); }
    void SetEvents(platform::TopOnFormat f, platform::TopOnEvents e) override {
        e.loaded = chaos_.Wrap(e.loaded);
        e.loadFailed = chaos_.Wrap(e.loadFailed);
        e.shown = chaos_.Wrap(e.shown);
        e.closed = chaos_.Wrap(e.closed);
        e.showFailed = chaos_.Wrap(e.showFailed);
        e.reward = chaos_.Wrap(e.reward);
        inner_->SetEvents(f, std::move(e));
    }
    void AddAutoLoadUnits(platform::TopOnFormat f, const std::vector<std::string>& u) override {
        inner_->AddAutoLoadUnits(f, u);
    }
    std::string CheckAutoAdStatus(platform::TopOnFormat f, const std::string& u) override {
        return inner_->CheckAutoAdStatus(f, u);
    }
    void ShowAutoAd(platform::TopOnFormat f, const std::string& u) override { inner_->ShowAutoAd(f, u); }
    platform::TopOnStandIn* standIn() { return dynamic_cast<platform::TopOnStandIn*>(inner_.get()); }

private:
    std::unique_ptr<platform::ITopOnClient> inner_;
    Chaos& chaos_;
};

class ChaosAdmobAd : public platform::IAdmobAd {
public:
    ChaosAdmobAd(std::shared_ptr<platform::IAdmobAd> inner, Chaos& chaos) : inner_(std::move(inner)), chaos_(chaos) {}
    platform::AdmobFormat format() const override { return inner_->format(); }
    bool CanShowAd() override { return inner_->CanShowAd(); }
    void Show(std::function<void()> onReward) override {
        if (failed_ && chaos_.Roll(0.1)) {
            failed_(platform::AdmobError{1, "chaos"});
            return;
        }
        inner_->Show(chaos_.Wrap(std::move(onReward)));
    }
    void Destroy() override { inner_->Destroy(); }
    platform::AdmobResponseInfo GetResponseInfo() override { return inner_->GetResponseInfo(); }
    void SetEvents(platform::AdmobAdEvents e) override {
        e.paid = chaos_.Wrap(e.paid);
        e.fullScreenContentOpened = chaos_.Wrap(e.fullScreenContentOpened);
        e.fullScreenContentClosed = chaos_.Wrap(e.fullScreenContentClosed);
        e.fullScreenContentFailed = chaos_.Wrap(e.fullScreenContentFailed);
        failed_ = e.fullScreenContentFailed;
        inner_->SetEvents(std::move(e));
    }
    std::int64_t ReadEcpmMicros() override { return inner_->ReadEcpmMicros(); }

private:
    std::shared_ptr<platform::IAdmobAd> inner_;
    Chaos& chaos_;
    std::function<void(const platform::AdmobError&)> failed_;
};

class ChaosAdmob : public platform::IAdmobClient {
public:
    ChaosAdmob(std::unique_ptr<platform::IAdmobClient> inner, Chaos& chaos) : inner_(std::move(inner)), chaos_(chaos) {}
    void Initialize(std::function<void()> done) override { inner_->Initialize(std::move(done)); }
    void Load(platform::AdmobFormat f, const std::string& u, LoadCompletion done) override {
        if (chaos_.Roll(0.05)) return;  // the answer never comes
        Chaos& chaos = chaos_;
        // One wrapper per ad, whatever the delivery does with its completion.
        LoadCompletion deliver = chaos_.Wrap(std::move(done));
        inner_->Load(f, u, [deliver, &chaos](std::shared_ptr<platform::IAdmobAd> ad, std::optional<platform::AdmobError> error) {
            deliver(ad ? std::make_shared<ChaosAdmobAd>(ad, chaos) : nullptr, error);
        });
    }
    std::shared_ptr<platform::IAdmobBannerView> CreateBannerView(const std::string& u, platform::AdmobAdSize size,
                                                                 platform::AdmobAdPosition position) override {
        return inner_->CreateBannerView(u, size, position);
    }
    void SetAppStateListener(std::function<void(bool)> l) override { inner_->SetAppStateListener(std::move(l)); }
    platform::AdmobStandIn* standIn() { return dynamic_cast<platform::AdmobStandIn*>(inner_.get()); }

private:
    std::unique_ptr<platform::IAdmobClient> inner_;
    Chaos& chaos_;
};

// Units that fill at random (seeded), at once, closing at once; some pay the
// reward after the close, some never, some report revenue after the close.
constexpr const char* kSettings = R"({
  "max": {"initLatency": 0, "defaultUnit": {"fill": {"probability": 0.7, "seed": 11}, "loadLatency": 0, "closeDelay": 0},
          "units": {"max-rv": {"fill": {"probability": 0.6, "seed": 12}, "loadLatency": 0, "closeDelay": 0, "rewardAfterClose": true},
                    "max-rv-spare": {"fill": {"probability": 0.5, "seed": 13}, "loadLatency": 0, "closeDelay": 0, "reward": false},
                    "max-iv-spare": {"fill": {"probability": 0.5, "seed": 14}, "loadLatency": 0, "closeDelay": 0, "revenueAfterClose": true}}},
  "admob": {"initLatency": 0, "defaultUnit": {"fill": {"probability": 0.6, "seed": 21}, "loadLatency": 0, "closeDelay": 0},
            "units": {"admob-rv": {"fill": {"probability": 0.6, "seed": 22}, "loadLatency": 0, "closeDelay": 0, "rewardAfterClose": true}}},
  "topon": {"reloadDelay": 0, "defaultUnit": {"fill": {"probability": 0.5, "seed": 31}, "loadLatency": 0, "closeDelay": 0},
            "units": {"topon-rv": {"fill": {"probability": 0.5, "seed": 32}, "loadLatency": 0, "closeDelay": 0, "reward": false}}}
})";

class AdsSoakTest : public AdsStandInTest {
protected:
    std::unique_ptr<Chaos> chaos;
    ChaosMax* max = nullptr;
    ChaosAdmob* admob = nullptr;
    ChaosTopOn* topon = nullptr;

    void SetUp() override {
        AdsStandInTest::SetUp();
        // Every impression writes the stored counters at once (atomic and
        // synced): on a memory file system the soak measures the kit, not the disk.
        std::string tmpl = "/dev/shm/tl-soak-XXXXXX";
        if (std::filesystem::is_directory("/dev/shm") && ::mkdtemp(tmpl.data())) {
            memoryRoot = tmpl;
            platform::StorageFolder::SetRoot(memoryRoot);
            platform::PlayerPrefs::Reload();
        }
    }
    std::string memoryRoot;

    void InstallChaos(std::uint32_t seed) {
        std::string error;
        auto settings = platform::ServiceSettings::Parse(kSettings, "", &error);
        ASSERT_TRUE(settings) << error;
        ASSERT_TRUE(platform::Services::Install(*settings, &error)) << error;
        chaos = std::make_unique<Chaos>(seed);
        auto m = std::make_unique<platform::MaxStandIn>(*platform::MaxOptions::FromSettings(*settings, &error),
                                                        platform::Services::Recorder());
        auto a = std::make_unique<platform::AdmobStandIn>(*platform::AdmobOptions::FromSettings(*settings, &error),
                                                          platform::Services::Recorder());
        auto t = std::make_unique<platform::TopOnStandIn>(*platform::TopOnOptions::FromSettings(*settings, &error),
                                                          platform::Services::Recorder());
        auto cm = std::make_unique<ChaosMax>(std::move(m), *chaos);
        auto ca = std::make_unique<ChaosAdmob>(std::move(a), *chaos);
        auto ct = std::make_unique<ChaosTopOn>(std::move(t), *chaos);
        max = cm.get();
        admob = ca.get();
        topon = ct.get();
        platform::Services::SetMax(std::move(cm));
        platform::Services::SetAdmob(std::move(ca));
        platform::Services::SetTopOn(std::move(ct));
        // The host prices TopOn's units by the wrapped stand-in.
        auto* comparator = dynamic_cast<platform::PriceComparatorStandIn*>(&platform::Services::PriceComparator());
        ASSERT_NE(comparator, nullptr);
        comparator->SetUnitRevenue([this](const std::string& unit) { return topon->standIn()->ReadyRevenue(unit); });
        ZBStaticParams::MaxSpareInterstitialId = "max-iv-spare";
        ZBStaticParams::MaxSpareRewardedId = "max-rv-spare";
        ZBAdsManager::Install();
        ZBSDKManager::Instance()->InitializeSdk();
    }
    void Drain() {
        max->standIn()->WaitIdle();
        admob->standIn()->WaitIdle();
        topon->standIn()->WaitIdle();
        chaos->WaitIdle();
        max->standIn()->WaitIdle();
        admob->standIn()->WaitIdle();
        topon->standIn()->WaitIdle();
    }
    void TearDown() override {
        if (chaos) Drain();
        platform::Services::Reset();
        chaos.reset();
        AdsStandInTest::TearDown();
        std::error_code ec;
        if (!memoryRoot.empty()) std::filesystem::remove_all(memoryRoot, ec);
    }
};

TEST_F(AdsSoakTest, EveryRequestIsAnsweredExactlyOnceAndFocusComesBack) {
    const std::uint32_t seed = 20261230;
    std::mt19937 rng(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    InstallChaos(seed);
    ZBAdsHooks::Get().trackEvent = nullptr;  // 10,000 requests of events are not what is checked
    const char* documents[] = {
        R"({"interstitial_prior": [], "rewarded_prior": []})",
        R"({"interstitial_prior": ["max"], "rewarded_prior": ["topon"]})",
        R"({"interstitial_prior": ["admob"], "rewarded_prior": ["admob", "max"]})",
        R"({"interstitial_prior": ["topon"], "rewarded_prior": ["max"], "admob_reshow_in_sec": 0})",
        "not json",
    };
    constexpr int kRequests = 10000;
    int shownOrRewarded = 0;
    for (int i = 0; i < kRequests; ++i) {
        SCOPED_TRACE("request " + std::to_string(i) + " of seed " + std::to_string(seed));
        remote[S::IvRulesKey] = "[]";
        remote[S::BiddingKey] = chance(0.85) ? "on" : "off";
        remote[S::RvToIvFallbackKey] = chance(0.5) ? "on" : "off";
        remote[S::RvWaitSecondsKey] = std::to_string(std::uniform_int_distribution<int>(-1, 2)(rng));
        remote[ZBAdmobManager::firstPriceKey] = chance(0.5) ? "on" : "off";
        remote[S::ReviewModeKey] = chance(0.03) ? "Review" : "Online";
        if (chance(0.05)) ZBAdsManager::Instance()->ApplyAdsData(documents[rng() % std::size(documents)]);
        const bool minimise = chance(0.05);

        int answers = 0;
        bool lastAnswer = false;
        focus.clear();
        routes.clear();
        platform::Services::Recorder().Clear();
        const bool rewarded = chance(0.5);
        if (rewarded) {
            ZBSDKManager::Instance()->ShowRewardedAd(
                "soak", [&](bool r) { ++answers; lastAnswer = r; }, [&] { ++answers; }, chance(0.5), "");
        } else {
            ZBSDKManager::Instance()->ShowInterstitial("soak", static_cast<ZBIVADType>(i % 8),
                                                       [&](bool s) { ++answers; lastAnswer = s; });
        }
        if (minimise) admob->standIn()->SendAppToBackground();
        // Until answered (a wait of at most 60 s), then a little more for late or repeated events.
        for (int frame = 0; frame < 700 && answers == 0; ++frame) {
            if (frame % 8 == 7) Drain();
            Frames(1, 0.1f);
        }
        Drain();
        Frames(4, 0.1f);
        Drain();
        Frames(4, 0.1f);
        auto describe = [&] {
            std::string d = rewarded ? "rewarded" : "interstitial";
            for (const auto& [k, v] : remote) d += " " + k + "=" + v;
            for (const auto& r : routes) d += " | " + r;
            d += minimise ? " minimised" : "";
            for (const auto& c : platform::Services::Recorder().Calls())
                d += "\n  " + c.client + "." + c.call + " " + c.args.dump();
            return d;
        };
        ASSERT_EQ(answers, 1) << describe();
        if (!focus.empty()) ASSERT_TRUE(focus.back()) << "focus was not given back: " << describe();
        shownOrRewarded += lastAnswer ? 1 : 0;
    }
    // The faults leave most requests served: the soak walked the show paths, not only the refusals.
    EXPECT_GT(shownOrRewarded, kRequests / 4);
}

}  // namespace
}  // namespace kit
