/*
 * Loads, holds and shows one interstitial at a time. OnLoaded stores the ad and wires its events,
 * ShowInter marks it as on screen, and the first close or failure event clears that mark, starts
 * the next load and tells ZBInterstitialAd how the show ended. Failed loads come back through
 * RetryLoadInter. Loads that follow a show or a retry go through ZBAdmobManager, which checks the
 * ad unit first.
 */
#include "kit/ads/ZBAdmobInter.h"

#include <utility>

#include <cmath>

#include "kit/ads/OnMainThread.h"
#include "kit/ads/ZBAdmobManager.h"
#include "kit/ads/ZBAdmobTools.h"
#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBAdsManager.h"
#include "kit/ads/ZBInterstitialAd.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBStaticParams.h"
#include "kit/core/ZBTools.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/services/Services.h"

namespace kit {

namespace {

using S = ZBInnerStaticSting;
constexpr int kKeyEventInterstitial = 1;
// Limits the error text sent with the load failure event; a cleaned text of 250 characters is cut
// to its first 100.
constexpr std::size_t kErrorTextLength = 100;

const bool kRegistered = (ZBAdmobInter::Register(), true);

}  // namespace

void ZBAdmobInter::Register() {
    platform::ComponentRegistry::Get()
        .Register<ZBAdmobInter>("ZBAdmobInter")
        .Method("RetryLoadInter", &ZBAdmobInter::RetryLoadInter);
}

void ZBAdmobInter::LoadInter() {
    // Cleared before the request, so a load that fails leaves 0 here and not the previous ad's
    // figure. The held ad itself stays until a new one arrives.
    ecpmRevenue = 0;
    platform::Services::Admob().Load(platform::AdmobFormat::Interstitial, ZBStaticParams::AdmobInterstitialId,
                                     OnMainThreadDo(this, [](ZBAdmobInter& self, auto ad, auto error) {
                                         self.OnLoaded(ad, error);
                                     }));
    loadStartTime = ZBInterstitialAd::Now();
    ZBAdsHooks::TrackEvent(S::EventIvLoadStart);
}

void ZBAdmobInter::RetryLoadInter() {
    // The record must learn that its pending retry has run before the new load can fail and ask
    // for another.
    retry.OnRetryDue();
    ZBAdmobManager::LoadInter();
}

void ZBAdmobInter::OnLoaded(std::shared_ptr<platform::IAdmobAd> ad, std::optional<platform::AdmobError> error) {
    // Rounded up to a whole number: a load that took 2.1 seconds is reported as 3.
    const float duration = std::ceil(ZBInterstitialAd::Now() - loadStartTime);
    // A completion repeated for the ad already held changes nothing (its show may be on screen).
    if (ad && ad == interstitialAd) return;
    if (error || !ad) {
        const std::string text = error ? error->ToString() : std::string("no ad");
        ZBDebugger::LogDebug("AdMob interstitial load failed: " + text);
        ZBAdsHooks::TrackEvent(S::EventIvLoadFailure, {{S::ParamLoadDuration, duration},
                                                       {S::ParamError, ZBTools::RemoveSymbols(text).substr(0, kErrorTextLength)}});
        // An empty delay means no retry is scheduled. The name must match the one given in
        // Register.
        if (auto delay = retry.OnLoadFailed()) Invoke("RetryLoadInter", static_cast<float>(*delay));
        return;
    }
    const platform::AdmobResponseInfo response = ad->GetResponseInfo();
    ZBDebugger::LogDebug("AdMob interstitial loaded: " + response.ToString());
    interstitialAd = ad;
    retry.OnLoaded();
    ecpmRevenue = ZBAdmobTools::GetInterstitialAdEcpm(ad.get());
    const std::string placement = ZBAdmobManager::Instance()->ParseResponseInfo(response);
    ZBAdsHooks::TrackEvent(S::EventIvLoadSuccess, {{S::ParamLoadDuration, duration},
                                                   {S::ParamNetwork, response.loadedAdapter.adSourceName},
                                                   {S::ParamPlacement, placement},
                                                   {S::ParamRevenue, GetInterRevenue()}});

    // The held ad's show: its first close or failure ends it, a repeated or
    // stale one changes nothing.
    auto onScreen = std::make_shared<bool>(false);
    // Each ad gets a flag of its own, shared by this member and by the ad's handlers. When a new
    // ad replaces the held one, the old handlers keep the old flag, so their late events cannot
    // end the new ad's show.
    heldOnScreen_ = onScreen;
    platform::AdmobAdEvents events;
    events.paid = OnMainThreadDo(this, [response, placement](ZBAdmobInter& self, const platform::AdmobAdValue& v) {
        const float revenue = static_cast<float>(v.valueMicros) / 1000000.0f;
        ZBDebugger::LogDebug("AdMob interstitial paid " + ZBAdmobTools::PaidText(v));
        self.paidRevenue = revenue;
        ZBAdmobManager::TrackAdImpression(response.loadedAdapter, v, ZBAdsManager::ADType::Interstitial, placement);
        ZBAdsHooks::LogKeyEvent(kKeyEventInterstitial, revenue);
    });
    events.fullScreenContentOpened = OnMainThreadDo(this, [response, placement](ZBAdmobInter& self) {
        ZBDebugger::LogDebug("AdMob interstitial opened");
        ZBInterstitialAd::Instance()->TrackImpression(response.loadedAdapter.adSourceName, placement,
                                                      self.GetInterRevenue());
    });
    events.fullScreenContentClosed = OnMainThreadDo(this, [onScreen](ZBAdmobInter& self) {
        // Reads the flag and clears it in one step: the first close finds true and goes on, a
        // second finds false and returns. The failure handler uses the same flag, so just one of
        // the two can end a show.
        if (!std::exchange(*onScreen, false)) return;
        ZBDebugger::LogDebug("AdMob interstitial closed");
        // The next load is started before the close is announced, so it is already requested when
        // the listeners run.
        ZBAdmobManager::LoadInter();
        self.reshowInSecIv = ZBInterstitialAd::Now();
        ZBInterstitialAd::Instance()->OnInterstitialClosed();
        ZBAdsHooks::InitAdjust();
    });
    events.fullScreenContentFailed = OnMainThreadDo(this, [onScreen](ZBAdmobInter& self, const platform::AdmobError& e) {
        if (!std::exchange(*onScreen, false)) return;
        self.OnFailedToShow(e.ToString());
    });
    ad->SetEvents(std::move(events));
}

bool ZBAdmobInter::IsReadyInter() { return interstitialAd && interstitialAd->CanShowAd(); }

void ZBAdmobInter::ShowInter() {
    // Cleared on the request itself, even when no ad is ready and the show fails.
    ivFirstShow = false;
    if (!IsReadyInter()) {
        // Nothing would ever answer this request or give the game its focus back.
        OnFailedToShow("no interstitial is held");
        return;
    }
    // Raised before Show, so that a close or failure event sent from within that call is not
    // mistaken for a stale one.
    if (heldOnScreen_) *heldOnScreen_ = true;
    interstitialAd->Show();
}

// Reached from a failed show and from a request without a ready ad. Both ask for a new ad, then
// report the failure so that the request gets its answer.
void ZBAdmobInter::OnFailedToShow(const std::string& why) {
    ZBDebugger::LogDebug("AdMob interstitial failed to show: " + why);
    ZBAdmobManager::LoadInter();
    ZBAdsHooks::TrackEvent(S::EventIvShowFailure);
    ZBInterstitialAd::Instance()->OnInterstitialShowFailed();
}

double ZBAdmobInter::GetInterRevenue() {
    // The eCPM figure is known as soon as the ad loads, while paidRevenue changes only on a paid
    // event and until then holds the value of an earlier ad, or 0.
    return ZBAdmobManager::UseGoogleFirstPrice() ? ecpmRevenue : paidRevenue;
}

}  // namespace kit
