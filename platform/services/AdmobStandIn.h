#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AdUnitScript.h"
#include "platform/services/AdmobClient.h"
#include "platform/services/CallRecorder.h"
#include "platform/services/ClientThread.h"
#include "platform/services/FailurePlan.h"
#include "platform/services/ServiceSettings.h"

namespace platform {

/// The AdMob-like client's behaviour, from the settings' "admob" section:
///
///   "admob": {
///     "initLatency": 0.05,
///     "ecpmReadable": true,            // false: every eCPM read answers -1
///     "currency": "USD",
///     "density": 3,                    // banner pixels per density-independent pixel
///     "expandedHeight": 250,           // a collapsible banner's height while expanded (dp)
///     "units": {...}, "defaultUnit": {...},   // AdUnitScript
///     "fail": {"Load": "offline"}      // a failed load answers its completion with an error
///   }
struct AdmobOptions {
    double initLatency = 0.05;
    bool ecpmReadable = true;
    std::string currency = "USD";
    double density = 3;
    int expandedHeight = 250;
    AdUnitScripts scripts;
    FailurePlan failures;

    static std::optional<AdmobOptions> FromSettings(const ServiceSettings& settings, std::string* error);
};

/// The AdMob-like client on the desktop: every call is recorded under
/// "admob" (the ads' calls too), and every completion and event comes from the
/// stand-in's own thread:
///   load: after loadLatency, the completion with an ad or an error (code 3, no fill);
///   show: opened, impression recorded and paid at once; after closeDelay the
///         reward (rewarded ads whose viewer earns it) and closed; a failed
///         show is failed to show (code 1).
///   banner views: a load answers loaded or load failed after loadLatency and
///         replaces the view's banner; the first time a loaded banner is
///         visible it records its impression and is paid. A request with the
///         collapsible extra loads a collapsible banner: shown, it expands to
///         expandedHeight (opened) and folds back after closeDelay (closed).
/// SendAppToBackground closes an ad on screen at once, without its reward,
/// as a real app minimised mid-show does; the application losing its focus
/// (Application::SetFocus: the window's focus, a script's focus step) sends
/// it, regaining it sends SendAppToForeground. An ad works only while its
/// stand-in lives.
class AdmobStandIn : public IAdmobClient {
public:
    static constexpr const char* kClient = "admob";
    static constexpr int kNoFill = 3;
    static constexpr int kShowFailed = 1;

    AdmobStandIn(AdmobOptions options, CallRecorder& recorder);
    ~AdmobStandIn() override;

    void Initialize(std::function<void()> completion) override;
    void Load(AdmobFormat format, const std::string& unit, LoadCompletion completion) override;
    std::shared_ptr<IAdmobBannerView> CreateBannerView(const std::string& unit, AdmobAdSize size,
                                                       AdmobAdPosition position) override;
    void SetAppStateListener(std::function<void(bool foreground)> listener) override;

    /// A banner view as the screen would show it (the kit lab draws it).
    struct BannerState {
        std::string unit;
        AdmobAdPosition position = AdmobAdPosition::Bottom;
        bool loaded = false, visible = false, collapsible = false, expanded = false;
        float width = 0, height = 0;  // pixels
    };
    /// Every view not destroyed, in creation order.
    std::vector<BannerState> Banners();
    /// The interstitial, rewarded and app-open ads on screen now.
    std::vector<AdOnScreen> FullScreenAds();
    /// The viewer closes every full-screen ad on screen now: closed, without the reward.
    void CloseFullScreenAds();

    /// The app goes to the background: the app-state event, and an ad on screen closes early.
    /// Like the real client's, the events report changes: a second one in a row does nothing.
    void SendAppToBackground();
    /// The app comes back: the app-state event (none when it was not away since the last one).
    void SendAppToForeground();
    /// Blocks until every completion and event posted so far has run. Not from one.
    void WaitIdle();

    static const char* FormatName(AdmobFormat format);

    struct Core;

private:
    std::shared_ptr<Core> core_;
    int focusListener_ = 0;
};

}  // namespace platform
