/*
 * Drives the MAX interstitial units from load request to close and on to the next load. A request
 * covers the main and the spare unit; the loaded event files the ad's information under its unit,
 * and the revenue getters read it from there. A failed load leads to a delayed call by name that
 * requests both units again. A show raises showing_, and the first hidden or display-failed event
 * lowers it, tells ZBInterstitialAd and loads anew. SetInterstitialCallback belongs before the
 * first load, so that no event finds the format without handlers.
 */
#include "kit/ads/ZBMaxInter.h"

#include <utility>

#include "kit/ads/MaxLoads.h"
#include "kit/ads/OnMainThread.h"
#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBAdsManager.h"
#include "kit/ads/ZBInterstitialAd.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBStaticParams.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/services/Services.h"

namespace kit {

namespace {

using S = ZBInnerStaticSting;
constexpr auto kFormat = platform::MaxAdFormat::Interstitial;
constexpr int kKeyEventInterstitial = 1;

constexpr MaxLoads::Events kEvents{S::EventIvLoadStart, S::EventIvLoadSuccess, S::EventIvLoadFailure};

platform::IMaxClient& Client() { return platform::Services::Max(); }

// Registered with the program, before any instance is made: the retry is
// called by name, and an unregistered type would never get it.
const bool kRegistered = (ZBMaxInter::Register(), true);

}  // namespace

// The method name here must match the string passed to Invoke in OnInterstitialLoadFailedEvent;
// the compiler checks neither.
void ZBMaxInter::Register() {
    platform::ComponentRegistry::Get()
        .Register<ZBMaxInter>("ZBMaxInter")
        .Method("RetryLoadInter", &ZBMaxInter::RetryLoadInter);
}

void ZBMaxInter::SetInterstitialCallback() {
    platform::MaxEvents events;
    events.loaded = OnMainThread(this, &ZBMaxInter::OnInterstitialLoadedEvent);
    events.loadFailed = OnMainThread(this, &ZBMaxInter::OnInterstitialLoadFailedEvent);
    events.displayFailed = OnMainThread(this, &ZBMaxInter::OnInterstitialAdFailedToDisplayEvent);
    events.hidden = OnMainThread(this, &ZBMaxInter::OnInterstitialHiddenEvent);
    events.displayed = OnMainThread(this, &ZBMaxInter::OnInterstitialDisplayedEvent);
    events.revenuePaid = OnMainThread(this, &ZBMaxInter::OnInterstitialRevenue);
    Client().SetEvents(kFormat, std::move(events));
}

// One start time serves both units: whichever answers, its report is given the time of the latest
// request.
void ZBMaxInter::LoadInter() {
    loadStartTime =
        MaxLoads::Request(kFormat, ZBStaticParams::MaxInterstitialId, ZBStaticParams::MaxSpareInterstitialId, kEvents);
}

bool ZBMaxInter::IsInterReady() { return Client().IsAdReady(kFormat, ZBStaticParams::MaxInterstitialId); }

// The empty test comes first, so the client is not asked about an empty unit id.
bool ZBMaxInter::IsSpareInterReady() {
    return !ZBStaticParams::MaxSpareInterstitialId.empty() &&
           Client().IsAdReady(kFormat, ZBStaticParams::MaxSpareInterstitialId);
}

// The stored information is not cleared by a show, so the ready test decides whether it counts: an
// ad loaded at 0.02 gives 0.02 while its unit is ready and -1 afterwards.
double ZBMaxInter::GetInterRevenue() { return MaxLoads::Revenue(IsInterReady(), interAdInfo); }
double ZBMaxInter::GetSpareInterRevenue() { return MaxLoads::Revenue(IsSpareInterReady(), spareInterAdInfo); }

void ZBMaxInter::ShowInter() {
    // Raised before the client is asked, so that the event ending this show finds it set however
    // soon it comes.
    showing_ = true;
    Client().ShowAd(kFormat, ZBStaticParams::MaxInterstitialId);
}
void ZBMaxInter::ShowSpareInter() {
    showing_ = true;
    Client().ShowAd(kFormat, ZBStaticParams::MaxSpareInterstitialId);
}

// An id that matches neither unit leaves both records as they were, but still counts as a success
// for the shared retry state.
void ZBMaxInter::OnInterstitialLoadedEvent(const std::string& adunit, const platform::MaxAdInfo& adInfo) {
    ZBDebugger::LogDebug("MAX interstitial loaded: " + adunit + " from " + adInfo.networkName);
    if (adunit == ZBStaticParams::MaxInterstitialId) interAdInfo = adInfo;
    else if (adunit == ZBStaticParams::MaxSpareInterstitialId) spareInterAdInfo = adInfo;
    retry.OnLoaded();
    MaxLoads::TrackLoaded(kEvents, loadStartTime, adInfo);
}

void ZBMaxInter::OnInterstitialLoadFailedEvent(const std::string& adunit, const platform::MaxErrorInfo& error) {
    ZBDebugger::LogDebug("MAX interstitial load failed: " + adunit + " " + error.message);
    MaxLoads::TrackFailed(kEvents, loadStartTime, error);
    // One chain of retries for both units: the failure of the other unit in
    // the same round finds this retry pending.
    if (auto delay = retry.OnLoadFailed()) Invoke("RetryLoadInter", static_cast<float>(*delay));
}

void ZBMaxInter::RetryLoadInter() {
    // The pending mark must go before the new request: a failure of that request would otherwise
    // find a retry still pending and schedule none, and the chain would stop.
    retry.OnRetryDue();
    LoadInter();
}

void ZBMaxInter::OnInterstitialRevenue(const std::string&, const platform::MaxAdInfo& adInfo) {
    ZBAdsHooks::TrackMaxRevenue(adInfo);
    ZBAdsHooks::LogKeyEvent(kKeyEventInterstitial, adInfo.revenue);
}

void ZBMaxInter::OnInterstitialDisplayedEvent(const std::string&, const platform::MaxAdInfo& adInfo) {
    ZBInterstitialAd::Instance()->TrackImpression(adInfo.networkName, adInfo.networkPlacement, adInfo.revenue);
    ZBDebugger::LogDebug("MAX interstitial displayed");
}

void ZBMaxInter::OnInterstitialAdFailedToDisplayEvent(const std::string& adunit, const platform::MaxErrorInfo& error,
                                                      const platform::MaxAdInfo&) {
    // Reads the flag and lowers it in one step. If a hidden event follows a failure of the same
    // show, it finds false and returns, so the front hears one ending and one new load is
    // requested.
    if (!std::exchange(showing_, false)) return;
    ZBDebugger::LogDebug("MAX interstitial failed to display: " + adunit + " " + error.message);
    ZBAdsHooks::TrackEvent(S::EventIvShowFailure);
    ZBInterstitialAd::Instance()->OnInterstitialShowFailed();
    LoadInter();
}

void ZBMaxInter::OnInterstitialHiddenEvent(const std::string&, const platform::MaxAdInfo&) {
    if (!std::exchange(showing_, false)) return;
    ZBInterstitialAd::Instance()->OnInterstitialClosed();
    LoadInter();
    ZBAdsHooks::InitAdjust();
    ZBDebugger::LogDebug("MAX interstitial hidden");
}

}  // namespace kit
