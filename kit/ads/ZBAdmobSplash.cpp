/*
 * Holds one app-open ad and makes sure that a show request ends in the app-open policy's callback.
 * LoadSplash discards the held ad and asks for another; its completion stores the ad and attaches
 * handlers that share an on-screen flag with this object. ShowSplash raises that flag, and the
 * first close or failure lowers it, starts the next load and calls EndSplash. A failed load only
 * logs and reports.
 */
#include "kit/ads/ZBAdmobSplash.h"

#include <utility>

#include "kit/ads/OnMainThread.h"
#include "kit/ads/ZBAdmobTools.h"
#include "kit/ads/ZBAdmobManager.h"
#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBSplashAd.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBStaticParams.h"
#include "platform/services/Services.h"

namespace kit {

namespace {
using S = ZBInnerStaticSting;
}  // namespace

void ZBAdmobSplash::LoadSplash() {
    // The held ad goes before the new request is made, so IsReadySplash is false until a load
    // succeeds.
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    platform::Services::Admob().Load(platform::AdmobFormat::AppOpen, ZBStaticParams::AdmobAppOpenId,
                                     OnMainThreadDo(this, [](ZBAdmobSplash& self, auto ad, auto error) {
                                         self.OnLoaded(ad, error);
                                     }));
}

void ZBAdmobSplash::OnLoaded(std::shared_ptr<platform::IAdmobAd> ad, std::optional<platform::AdmobError> error) {
    // A completion repeated for the ad already held changes nothing (its show may be on screen).
    if (ad && ad == appOpenAd) return;
    // Leaves the unit without a new ad and schedules nothing; another LoadSplash call is needed.
    if (error || !ad) {
        ZBDebugger::LogDebug("AdMob app-open load failed: " + (error ? error->ToString() : std::string("no ad")));
        ZBAdsHooks::TrackEvent(S::EventSplashLoadFailure);
        return;
    }
    ZBDebugger::LogDebug("AdMob app-open loaded");
    appOpenAd = ad;
    const platform::AdmobResponseInfo response = ad->GetResponseInfo();
    const std::string placement = ZBAdmobManager::Instance()->ParseResponseInfo(response);
    // The held ad's show: its first close or failure ends it, a repeated or
    // stale one changes nothing.
    auto onScreen = std::make_shared<bool>(false);
    // A fresh flag for each ad: handlers of an earlier ad keep their own and cannot end this one's
    // show.
    heldOnScreen_ = onScreen;
    platform::AdmobAdEvents events;
    events.paid = OnMainThreadDo(this, [response, placement](ZBAdmobSplash&, const platform::AdmobAdValue& v) {
        ZBDebugger::LogDebug("AdMob app-open paid " + ZBAdmobTools::PaidText(v));
        ZBAdmobManager::TrackAdImpression(response.loadedAdapter, v, ZBAdsManager::ADType::Splash, placement);
    });
    events.fullScreenContentOpened = OnMainThreadDo(this, [](ZBAdmobSplash& self) {
        ZBDebugger::LogDebug("AdMob app-open opened");
        ZBAdsHooks::AdjTrackEvent(ZBAdjustEvent::SP_Show);
        // The kind is read when the ad opens, so it is the one ShowSplash stored for the latest
        // request.
        ZBAdsHooks::TrackEvent(S::EventSplashShow,
                               {{S::ParamSplashKind, self._splashType == ZBAdsManager::SplashType::Hot
                                                         ? S::SplashKindHot
                                                         : S::SplashKindCold}});
    });
    events.fullScreenContentClosed = OnMainThreadDo(this, [onScreen](ZBAdmobSplash& self) {
        // Clearing the flag here also turns IsOnScreen false before the policy's callback runs,
        // because shownOnScreen_ points to the same bool.
        if (!std::exchange(*onScreen, false)) return;
        ZBDebugger::LogDebug("AdMob app-open closed");
        self.LoadSplash();
        self.EndSplash();
    });
    events.fullScreenContentFailed = OnMainThreadDo(this, [onScreen](ZBAdmobSplash& self, const platform::AdmobError& e) {
        if (!std::exchange(*onScreen, false)) return;
        ZBDebugger::LogDebug("AdMob app-open failed to show: " + e.ToString());
        self.LoadSplash();
        // The policy is released just as after a close; only the log line and the event tell the
        // two endings apart.
        self.EndSplash();
        ZBAdsHooks::TrackEvent(S::EventSplashShowFailure);
    });
    ad->SetEvents(std::move(events));
    ZBAdsHooks::TrackEvent(S::EventSplashLoadSuccess);
}

bool ZBAdmobSplash::IsReadySplash() { return appOpenAd && appOpenAd->CanShowAd(); }

void ZBAdmobSplash::ShowSplash(ZBAdsManager::SplashType type) {
    // Stored before the show starts, because the opened handler reads it.
    _splashType = type;
    if (!IsReadySplash()) {
        // Nothing would end the policy's wait otherwise.
        EndSplash();
        return;
    }
    // Raised before Show, or a failure reported during the call would be dropped as stale and the
    // policy would keep waiting.
    if (heldOnScreen_) *heldOnScreen_ = true;
    // A second pointer to this ad's flag, since a later load completion gives heldOnScreen_ a new
    // one.
    shownOnScreen_ = heldOnScreen_;
    appOpenAd->Show();
}

// The common end of a request: no ready ad, a close and a failed show all come through here.
void ZBAdmobSplash::EndSplash() { ZBSplashAd::Instance()->CallCallback(); }

}  // namespace kit
