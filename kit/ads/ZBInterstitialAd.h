#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kit/ads/AdRoute.h"
#include "kit/ads/InterSlotRules.h"
#include "kit/ads/ZBIVADType.h"
#include "kit/core/ZBSingleton.h"

namespace kit {

/// The interstitial front: whether an opportunity of a slot may show (the
/// remote slot rules), and which network shows it (a fixed priority platform
/// or the price comparison). It also holds what the network adapters share
/// when an interstitial starts and ends. Main thread only.
///
/// Every request is answered exactly once through its close callback: true
/// when an ad was shown and closed, false when none could be shown (refused,
/// not ready, no network, failed to show).
class ZBInterstitialAd : public ZBSingleton<ZBInterstitialAd> {
public:
    /// The caller's close callback; called at most once, then cleared (CallCloseCallback).
    std::function<void(bool)> m_interCloseCallback;
    /// The ad position of the current request (an analytics parameter).
    std::string mIVPos;
    /// Per slot, when its last interstitial closed (seconds since start-up).
    std::map<ZBIVADType, float> adTypeTimeInterVal;
    /// The slot whose ad is on screen; Null when none.
    ZBIVADType currentShowIVADType = ZBIVADType::Null;
    /// When the last full-screen ad (interstitial or rewarded) closed, seconds
    /// since start-up (unscaled); 0 until one has.
    float videoStartTime = 0;

    /// The request of the game at an opportunity of slot `type`.
    void ShowInterstitial(const std::string& adPos, ZBIVADType type, std::function<void(bool)> closeCallback);
    /// Applies the rules (counting the opportunity) and reports readiness.
    bool IsInterstitialReady(const std::string& adPos, ZBIVADType type);
    /// nullopt when the opportunity is allowed, else the reason (a log text).
    std::optional<std::string> CanShowInter(ZBIVADType type);
    /// The rules document of remote configuration (the default when it is not a JSON array).
    static InterSlotRules::Table ReadRules();
    /// Opportunities per rule group since its last allowed one (memory only).
    std::map<std::int32_t, std::int32_t>& ruleCounters();

    /// The show routes (AdRoute's table): bidding off goes to AdMob, else a
    /// priority platform, else the price route. ShowPriorInter and
    /// ShowBiddingInter enter the table at the priority and the price rule.
    void CheckModelShowInter();
    void ShowPriorInter();
    void ShowBiddingInter();
    /// Any network can show now (no rules).
    bool IsInnerInterstitialReady();
    void LoadInterstitial();

    /// Calls the close callback with `shown` when it is set, clearing it first,
    /// so a late or repeated network event cannot call it again.
    void CallCloseCallback(bool shown);
    void SaveCurrentTimeInterVal(ZBIVADType type);
    /// The stored close time of `type`, 0 when none.
    float GetCurrentTimeInterVal(ZBIVADType type) const;

    /// The impression steps every adapter runs when its interstitial starts:
    /// the impression event (its position: the fallback prefix and the rewarded
    /// position while an interstitial stands in for a rewarded ad), the stored
    /// show count and its user property, the attribution event, and the
    /// loading view hidden.
    void TrackImpression(std::string_view network, std::string_view placement, double revenue);

    /// The close steps every adapter runs when its interstitial closes: the
    /// request is taken (the reward of a rewarded ad it stood in for, else the
    /// close callback and the slot's close time), the game's focus comes back,
    /// then the request hears true; the interval starts again. So a game asking
    /// for its next ad from its focus listener makes a new request. The reload
    /// is the adapter's. `queueCallback`: the caller's answer goes through the
    /// dispatcher (after this bookkeeping), still tied to this request.
    void OnInterstitialClosed(bool queueCallback = false);
    /// The steps of a failure to show: no slot is on screen; the request is
    /// taken, the focus comes back, then the rewarded request it stood in for
    /// hears its failure, else the close callback hears false. The reload is
    /// the adapter's.
    void OnInterstitialShowFailed();

    /// Seconds since start-up, real time: the clock of the intervals.
    static float Now();

protected:
    void OnInstanceCreate() override;

private:
    /// The one routing (AdRoute) over the live networks, then the dispatch.
    void Route(const AdRoute::Probe& probe);
    /// Hands the show to the route's network; None answers the request with false.
    void Dispatch(AdRoute::Target target, AdRoute::Way way);
    /// The stored counters of the rules, over the kit's stored preferences.
    std::unique_ptr<InterSlotRules::Store> store_;
    std::unique_ptr<InterSlotRules> rules_;
};

}  // namespace kit
