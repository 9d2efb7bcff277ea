/*
 * Decides whether a slot's opportunity may show an interstitial, picks the network for it, and
 * settles the request when the ad closes or fails. ShowInterstitial stores the request, applies
 * the rules and readiness checks, pauses the game and routes the show; the end comes back through
 * OnInterstitialClosed or OnInterstitialShowFailed. The flag m_sendReward on ZBRewardAd is shared
 * state: while it is set, the interstitial stands in for a rewarded ad, and its end is answered to
 * that request instead of m_interCloseCallback.
 */
#include "kit/ads/ZBInterstitialAd.h"

#include <utility>

#include "kit/ads/CallOnce.h"
#include "kit/ads/LiveAdProbe.h"
#include "kit/ads/ZBAdmobManager.h"
#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBAdsManager.h"
#include "kit/ads/ZBAnythinkManager.h"
#include "kit/ads/ZBH5Ad.h"
#include "kit/ads/ZBMaxManager.h"
#include "kit/ads/ZBRewardAd.h"
#include "kit/core/Loom.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBStaticParams.h"
#include "kit/core/ZBTools.h"
#include "platform/engine/Time.h"

namespace kit {

namespace {

using S = ZBInnerStaticSting;
using ADType = ZBAdsManager::ADType;

/// The rules' counters in the kit's stored preferences.
class PrefsStore : public InterSlotRules::Store {
public:
    std::int32_t FirstSkipCount(std::string_view slot) override { return ZBTools::GetPrefsInt(SkipKey(slot), 0); }
    void SetFirstSkipCount(std::string_view slot, std::int32_t count) override {
        ZBTools::SavePrefsInt(SkipKey(slot), count);
    }
    bool HasFirstCheckMark(std::string_view slot) override {
        return !ZBTools::GetPrefsString(CheckKey(slot), "").empty();
    }
    // The mark's value is its own key.
    void SetFirstCheckMark(std::string_view slot) override { ZBTools::SavePrefsString(CheckKey(slot), CheckKey(slot)); }

private:
    // The slot's text is the tail of both stored keys, so a renamed slot starts again from a count
    // of 0 and no mark.
    static std::string SkipKey(std::string_view slot) { return S::IvFirstSkipPrefix + std::string(slot); }
    static std::string CheckKey(std::string_view slot) { return S::IvFirstCheckPrefix + std::string(slot); }
};

ZBAdsManager& Ads() { return *ZBAdsManager::Instance(); }

nlohmann::ordered_json Position(const std::string& adPos) { return {{S::ParamPosition, adPos}}; }

}  // namespace

float ZBInterstitialAd::Now() { return static_cast<float>(platform::Time::realtimeSinceStartup()); }

// The store comes first because the rules are built over it. Until this hook has run, rules_ is
// null, and both CanShowInter and ruleCounters dereference it.
void ZBInterstitialAd::OnInstanceCreate() {
    store_ = std::make_unique<PrefsStore>();
    rules_ = std::make_unique<InterSlotRules>(
        InterSlotRules::Keys{S::IvRuleFirstSkips, S::IvRuleGroup, S::IvRuleGroupSkips, S::IvRuleInterval}, *store_);
}

std::map<std::int32_t, std::int32_t>& ZBInterstitialAd::ruleCounters() { return rules_->ruleCounters; }

void ZBInterstitialAd::ShowInterstitial(const std::string& adPos, ZBIVADType type,
                                        std::function<void(bool)> closeCallback) {
    if (Ads().IsFullScreenAdOnScreen()) {
        // One full-screen ad at a time: the one on screen keeps its request, this one hears no at once.
        ZBDebugger::LogDebug("Interstitial refused at " + adPos + ": a full-screen ad is on screen");
        if (closeCallback) closeCallback(false);
        return;
    }
    // The position and callback are overwritten only past the on-screen check: the ad on screen
    // still needs its own for its impression event and its answer.
    mIVPos = adPos;
    // One answer, whichever holder gives it.
    m_interCloseCallback = CallOnce(std::move(closeCallback));
    ZBAdsHooks::TrackEvent(S::EventIvRequest, Position(adPos));
    // This check counts the opportunity in the slot rules, so call it once per request and not as
    // a harmless query; IsInnerInterstitialReady answers without the rules.
    if (!IsInterstitialReady(adPos, type)) {
        ZBDebugger::LogDebug("Interstitial not shown at " + adPos);
        CallCloseCallback(false);
        return;
    }
    ZBAdsHooks::TrackEvent(S::EventIvReady, Position(adPos));
    // The slot and the pause must be in place before routing. If no network can show, routing
    // fails within the call, and OnInterstitialShowFailed has to find them set in order to undo
    // them; set afterwards, they would stay behind with no ad on screen.
    currentShowIVADType = type;
    Ads().PauseGame();
    CheckModelShowInter();
    ZBAdsHooks::TrackEvent(S::EventIvDispatched, Position(adPos));
}

bool ZBInterstitialAd::IsInterstitialReady(const std::string& adPos, ZBIVADType type) {
    // Review mode is tested before the rules, so a refusal here leaves their counters alone.
    if (Ads().IsReviewModel()) {
        ZBDebugger::LogDebug("Interstitial refused: review mode");
        return false;
    }
    if (auto reason = CanShowInter(type)) {
        ZBDebugger::LogDebug("Interstitial refused: " + *reason);
        ZBAdsHooks::TrackEvent(S::EventIvBlocked, Position(adPos));
        return false;
    }
    if (IsInnerInterstitialReady()) return true;
    ZBDebugger::LogDebug("Interstitial allowed but no network has one");
    // The load serves a later opportunity; this request is still answered with false.
    LoadInterstitial();
    ZBAdsHooks::TrackEvent(S::EventIvNotReady);
    return false;
}

// The document is read and parsed again at each check, so no table from an earlier configuration
// is held here.
InterSlotRules::Table ZBInterstitialAd::ReadRules() {
    return InterSlotRules::Table::Parse(ZBAdsHooks::GetRemoteConfigStr(S::IvRulesKey, S::IvRulesDefault),
                                        S::IvRulesDefault);
}

std::optional<std::string> ZBInterstitialAd::CanShowInter(ZBIVADType type) {
    return rules_->CanShowInter(type, ReadRules(), Now(), videoStartTime);
}


void ZBInterstitialAd::CheckModelShowInter() { Route(LiveAdProbe(ADType::Interstitial)); }

void ZBInterstitialAd::ShowPriorInter() {
    Route(LiveAdProbe(ADType::Interstitial, ZBAdsManager::AdsModel::Prior));
}

void ZBInterstitialAd::ShowBiddingInter() {
    Route(LiveAdProbe(ADType::Interstitial, ZBAdsManager::AdsModel::Bidding));
}

void ZBInterstitialAd::Route(const AdRoute::Probe& probe) {
    bool compared = false;
    // The comparator is wrapped to note whether a price comparison ran, because a None target
    // alone does not tell an unusable priority list from a comparison without a winner. The flag
    // is a local captured by reference, so the wrapper must not outlive this call.
    const AdRoute::Decision d =
        AdRoute::Choose(probe, [&compared, host = AdRoute::HostComparator()](const AdRoute::Entries& e) {
            compared = true;
            return host(e);
        });
    if (compared)
        ZBDebugger::LogDebug("Interstitial price winner " + std::string(ZBAdsManager::MemberName(d.winner)));
    // A priority list that names no platform loads again; a failed comparison does not.
    if (d.target == AdRoute::Target::None && !compared) LoadInterstitial();
    Dispatch(d.target, d.way);
}

// The route is reported before the show, None included. Cases with a network return at once; None
// falls through to the failure steps, so a paused game is not left waiting.
void ZBInterstitialAd::Dispatch(AdRoute::Target target, AdRoute::Way way) {
    ZBAdsHooks::RouteChosen(ADType::Interstitial, way, target);
    switch (target) {
        case AdRoute::Target::Admob: return ZBAdmobManager::ShowInter();
        case AdRoute::Target::Topon: return ZBAnythinkManager::ShowInter();
        case AdRoute::Target::MaxByRevenue: return ZBMaxManager::ShowInterByRevenue();
        case AdRoute::Target::Max: return ZBMaxManager::ShowInter();
        case AdRoute::Target::MaxSpare: return ZBMaxManager::ShowSpareInter();
        // The callback is copied, not moved, so the front can still answer through
        // OnInterstitialShowFailed if the host refuses. The CallOnce wrapper keeps the two holders
        // from answering the game twice.
        case AdRoute::Target::H5:
            // The H5 ad answers the request it is shown for (none when it stands in for a rewarded ad).
            ZBH5Ad::OnInterAdCloseCallback = ZBRewardAd::Instance()->m_sendReward ? nullptr : m_interCloseCallback;
            return ZBH5Ad::Instance()->ShowH5Ads(mIVPos, static_cast<int>(ADType::Interstitial));
        case AdRoute::Target::None: break;
    }
    // No network shows: the paused game and the request are both answered here.
    ZBDebugger::LogDebug("Interstitial: no network can show");
    OnInterstitialShowFailed();
}

// AdMob counts in either mode, the other networks only with bidding on, which matches the routes:
// with bidding off a show goes to AdMob, so another network's ad would be of no use.
bool ZBInterstitialAd::IsInnerInterstitialReady() {
    if (Ads().IsReviewModel()) return false;
    if (Ads().UseBidding() &&
        (ZBMaxManager::IsInterReady() || ZBAnythinkManager::IsReadyInter() || ZBH5Ad::H5AdsReady()))
        return true;
    return ZBAdmobManager::IsReadyInter();
}

void ZBInterstitialAd::LoadInterstitial() {
    const bool bidding = Ads().UseBidding();
    ZBAdmobManager::LoadInter();
    if (bidding) ZBMaxManager::LoadInter();
}

void ZBInterstitialAd::CallCloseCallback(bool shown) {
    // A moved-from std::function has an unspecified state, hence the explicit null. Clearing
    // before the call also protects a new request made inside the callback, whose own callback
    // would otherwise be wiped.
    auto callback = std::move(m_interCloseCallback);
    m_interCloseCallback = nullptr;
    if (callback) callback(shown);
}

void ZBInterstitialAd::SaveCurrentTimeInterVal(ZBIVADType type) { adTypeTimeInterVal[type] = Now(); }

float ZBInterstitialAd::GetCurrentTimeInterVal(ZBIVADType type) const {
    auto it = adTypeTimeInterVal.find(type);
    return it == adTypeTimeInterVal.end() ? 0.0f : it->second;
}

void ZBInterstitialAd::TrackImpression(std::string_view network, std::string_view placement, double revenue) {
    ZBRewardAd* reward = ZBRewardAd::Instance();
    const std::string position =
        reward->m_sendReward ? std::string(S::RvToIvPositionPrefix) + reward->mRVPos : mIVPos;
    ZBAdsHooks::TrackEvent(S::EventIvImpression, {{S::ParamIvPosition, position},
                                                  {S::ParamNetwork, network},
                                                  {S::ParamPlacement, placement},
                                                  {S::ParamRevenue, revenue}});
    const int count = ZBTools::GetPrefsInt(S::IvShowCountKey, 0) + 1;
    ZBTools::SavePrefsInt(S::IvShowCountKey, count);
    ZBAdsHooks::SetUserProperty(S::IvShowCountProperty, count);
    ZBAdsHooks::AdjTrackEvent(ZBAdjustEvent::IV_Show);
    ZBAdsHooks::HideRewardLoadingView();
}

void ZBInterstitialAd::OnInterstitialClosed(bool queueCallback) {
    ZBRewardAd* reward = ZBRewardAd::Instance();
    // The stand-in was shown for a rewarded request: its reward is earned,
    // even if the fallback switch turned off while it was on screen.
    const bool forReward = std::exchange(reward->m_sendReward, false);
    std::function<void(bool)> answer;
    if (forReward) {
        answer = std::move(reward->m_rewardCallback);
        reward->m_rewardCallback = nullptr;
        reward->m_showFailCallback = nullptr;
    } else {
        answer = std::move(m_interCloseCallback);
        m_interCloseCallback = nullptr;
        if (currentShowIVADType != ZBIVADType::Null) SaveCurrentTimeInterVal(currentShowIVADType);
        currentShowIVADType = ZBIVADType::Null;
    }
    videoStartTime = Now();
    // The request is taken before the focus comes back, and answered last:
    // the game may ask for its next ad from its focus listener or its answer.
    Ads().ResumeGame();
    if (!answer) return;
    // The lambda holds its own copy of the answer, so a request made before the queue runs cannot
    // replace it.
    if (queueCallback) Loom::QueueOnMainThread([answer](const std::any&) { answer(true); }, std::string());
    else answer(true);
}

// No close time is written here, so a failed show does not restart the interval for the next
// opportunity.
void ZBInterstitialAd::OnInterstitialShowFailed() {
    currentShowIVADType = ZBIVADType::Null;
    ZBRewardAd* reward = ZBRewardAd::Instance();
    if (std::exchange(reward->m_sendReward, false)) {
        reward->CallShowFailCallback();  // gives the focus back once it has taken the request
        return;
    }
    auto answer = std::move(m_interCloseCallback);
    m_interCloseCallback = nullptr;
    Ads().ResumeGame();
    if (answer) answer(false);
}

}  // namespace kit
