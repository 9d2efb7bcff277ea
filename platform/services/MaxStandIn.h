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
#include "platform/services/MaxClient.h"
#include "platform/services/ServiceSettings.h"

namespace platform {

/// The MAX-like client's behaviour, from the settings' "max" section:
///
///   "max": {
///     "initLatency": 0.05,            // seconds until the initialised event
///     "units": {...}, "defaultUnit": {...},   // AdUnitScript
///     "fail": {"LoadAd": "offline"}   // a failed load answers a load-failed event,
///                                     // a failed show a display-failed one
///   }
struct MaxOptions {
    double initLatency = 0.05;
    AdUnitScripts scripts;
    FailurePlan failures;

    static std::optional<MaxOptions> FromSettings(const ServiceSettings& settings, std::string* error);
};

/// The MAX-like client on the desktop: units behave as their scripts say,
/// every call is recorded under "max", and every event comes from the
/// stand-in's own thread at the moment a real client would send it:
///   load:  after loadLatency, loaded or load failed (code 204, no fill);
///   show:  displayed and revenue paid at once, after closeDelay the reward
///          (rewarded units whose viewer earns it) and hidden; a show that
///          fails, or finds no ready ad, is display failed (code -23).
/// A shown ad is used up: the unit is not ready until it loads again.
class MaxStandIn : public IMaxClient {
public:
    static constexpr const char* kClient = "max";
    static constexpr int kNoFill = 204;
    static constexpr int kDisplayFailed = -23;

    MaxStandIn(MaxOptions options, CallRecorder& recorder);
    ~MaxStandIn() override;

    void SetSdkKey(const std::string& sdkKey) override;
    void InitializeSdk(std::function<void()> initialized) override;
    bool IsInitialized() override;
    void SetVerboseLogging(bool enabled) override;
    void SetCreativeDebuggerEnabled(bool enabled) override;
    void ShowMediationDebugger() override;
    void SetEvents(MaxAdFormat format, MaxEvents events) override;
    void LoadAd(MaxAdFormat format, const std::string& unit) override;
    bool IsAdReady(MaxAdFormat format, const std::string& unit) override;
    void ShowAd(MaxAdFormat format, const std::string& unit) override;
    void CreateBanner(const std::string& unit, int position) override;
    void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) override;
    void UpdateBannerPosition(const std::string& unit, int position) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void DestroyBanner(const std::string& unit) override;

    /// Blocks until every event due so far has been delivered; events still
    /// waiting for their moment are waited for too. Not from an event.
    void WaitIdle() { thread_.WaitIdle(); }

    /// A banner as the screen would show it (the kit lab draws it).
    struct BannerView {
        bool loaded = false;
        bool shown = false;
        int position = 0;
    };
    std::optional<BannerView> Banner(const std::string& unit);
    /// Every banner not destroyed, by unit.
    std::vector<std::pair<std::string, BannerView>> Banners();
    /// The interstitial and rewarded ads on screen now.
    std::vector<AdOnScreen> FullScreenAds();
    /// The viewer closes every full-screen ad on screen now: hidden, without
    /// the reward (it had not run its time).
    void CloseFullScreenAds();

    static const char* FormatName(MaxAdFormat format);

private:
    using Key = std::pair<MaxAdFormat, std::string>;
    ScriptedUnit& UnitLocked(MaxAdFormat format, const std::string& unit);
    MaxAdInfo InfoLocked(MaxAdFormat format, const std::string& unit);
    MaxEvents EventsOf(MaxAdFormat format);
    void Record(const char* call, nlohmann::json args) { recorder_.Record(kClient, call, std::move(args)); }
    /// On the client thread: the show `serial` of a unit ends (early: closed by the viewer).
    void Hide(MaxAdFormat format, const std::string& unit, std::uint64_t serial, bool early);
    void FailDisplay(MaxAdFormat format, const std::string& unit, const std::string& why);

    MaxOptions options_;
    CallRecorder& recorder_;
    std::mutex mutex_;
    std::map<Key, ScriptedUnit> units_;
    std::map<MaxAdFormat, MaxEvents> events_;
    std::map<std::string, BannerView> banners_;
    bool initialized_ = false;
    ClientThread thread_{"max"};  // last: stopped before the state it reads goes
};

}  // namespace platform
