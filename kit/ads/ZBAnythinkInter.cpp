/*
 * Takes the TopOn interstitial from automatic loading to the end of a show and reports each
 * outcome to ZBInterstitialAd. LoadInter registers the handlers and gives the unit to the client,
 * whose events then arrive through OnMainThread in the On... methods. ShowInter sets showing_, and
 * whichever comes first, close or show failure, clears it and tells the front. Readiness is not
 * stored here: it is asked of the client each time.
 */
#include "kit/ads/ZBAnythinkInter.h"

#include "kit/ads/OnMainThread.h"
#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBAdsManager.h"
#include "kit/ads/ZBAnythinkManager.h"
#include "kit/ads/ZBInterstitialAd.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBStaticParams.h"
#include "kit/core/ZBTools.h"
#include "platform/services/Services.h"

namespace kit {

namespace {

using S = ZBInnerStaticSting;
constexpr auto kFormat = platform::TopOnFormat::Interstitial;
constexpr int kKeyEventInterstitial = 1;

platform::ITopOnClient& Client() { return platform::Services::TopOn(); }

}  // namespace

void ZBAnythinkInter::LoadInter() {
    // A call refused by the gate leaves autoLoadStarted false, so a later call can still start
    // loading once the client runs and bidding is on.
    if (!ZBAnythinkManager::UnitGate(ZBStaticParams::TopOnInterstitialId) || autoLoadStarted) return;
    // The handlers go in before the unit is added, so the first load result already has somewhere
    // to go.
    SetTopOnCallback();
    Client().AddAutoLoadUnits(kFormat, {ZBStaticParams::TopOnInterstitialId});
    autoLoadStarted = true;
    ZBAdsHooks::TrackEvent(S::EventIvLoadStart);
    ZBDebugger::LogDebug("TopOn interstitial: automatic loading of " + ZBStaticParams::TopOnInterstitialId);
}

void ZBAnythinkInter::SetTopOnCallback() {
    platform::TopOnEvents events;
    events.loaded = OnMainThread(this, &ZBAnythinkInter::OnAdLoad);
    events.loadFailed = OnMainThread(this, &ZBAnythinkInter::OnAdLoadFail);
    events.shown = OnMainThread(this, &ZBAnythinkInter::OnShow);
    events.closed = OnMainThread(this, &ZBAnythinkInter::OnAdClose);
    events.showFailed = OnMainThread(this, &ZBAnythinkInter::OnAdShowFail);
    Client().SetEvents(kFormat, std::move(events));
}

bool ZBAnythinkInter::IsInterReady() {
    if (!ZBAnythinkManager::UnitGate(ZBStaticParams::TopOnInterstitialId)) return false;
    // The client answers with a JSON text. If that text is not a JSON object the state is empty,
    // and the unit counts as not ready.
    auto state = ZBAdsManager::TopOnCallback::FromJson(Client().CheckAutoAdStatus(kFormat, ZBStaticParams::TopOnInterstitialId));
    return state && state->isReady;
}

void ZBAnythinkInter::ShowInter() {
    // Set before the client is called, because OnAdClose and OnAdShowFail ignore events while it
    // is false; an early failure would otherwise be lost and the front would never hear that the
    // show ended.
    showing_ = true;
    Client().ShowAutoAd(kFormat, ZBStaticParams::TopOnInterstitialId);
    ZBDebugger::LogDebug("TopOn interstitial: show");
}

void ZBAnythinkInter::OnAdLoad(const std::string& placement, const platform::TopOnAdInfo& info) {
    ZBDebugger::LogDebug("TopOn interstitial loaded: " + info.ToJson() + " state " +
                         Client().CheckAutoAdStatus(kFormat, placement));
}

void ZBAnythinkInter::OnAdLoadFail(const std::string&, const std::string& code, const std::string& message,
                                   const platform::TopOnAdInfo& info) {
    // The client loads again by itself.
    ZBDebugger::LogDebug("TopOn interstitial load failed: " + code + " " + message + " " + info.ToJson());
}

// Impression, revenue and key event are recorded here and not in ShowInter, so a show that fails
// to start is not counted.
void ZBAnythinkInter::OnShow(const std::string&, const platform::TopOnAdInfo& info) {
    ZBInterstitialAd* front = ZBInterstitialAd::Instance();
    front->TrackImpression(ZBTools::SwitchNetworkFirmId(info.networkFirmId), info.adUnitId, info.publisherRevenue);
    ZBAdsHooks::TrackTopOnRevenue(info);
    ZBDebugger::LogDebug("TopOn interstitial shown: " + info.ToJson());
    ZBAdsHooks::LogKeyEvent(kKeyEventInterstitial, info.publisherRevenue);
}

void ZBAnythinkInter::OnAdClose(const std::string&, const platform::TopOnAdInfo& info) {
    if (!showing_) return;  // a repeated close
    // Cleared before the front is told, so that a show started in response keeps its own mark.
    showing_ = false;
    ZBDebugger::LogDebug("TopOn interstitial closed: " + info.ToJson());
    // The caller hears through the dispatcher, after the bookkeeping; no reload (the client loads).
    ZBInterstitialAd::Instance()->OnInterstitialClosed(/*queueCallback=*/true);
    ZBAdsHooks::InitAdjust();
}

void ZBAnythinkInter::OnAdShowFail(const std::string&, const std::string& code, const std::string& message,
                                   const platform::TopOnAdInfo&) {
    // Shares the flag with OnAdClose: a failure that follows a close, or a second failure, stops
    // here and the front does not end the same show twice.
    if (!showing_) return;
    showing_ = false;
    ZBDebugger::LogDebug("TopOn interstitial failed to show: " + code + " " + message);
    ZBAdsHooks::TrackEvent(S::EventIvShowFailure);
    ZBInterstitialAd::Instance()->OnInterstitialShowFailed();
}

}  // namespace kit
