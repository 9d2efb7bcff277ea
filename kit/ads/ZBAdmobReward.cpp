/*
 * Holds one rewarded ad and carries each show request through to its answer. A load completion
 * stores the ad, reads its price and attaches the event handlers; ShowReward then notes the
 * front's current request, and the ad's events finish it. A close moves that request into a queue,
 * so that a late reward can still win, while a failure goes to OnFailedToShow. Closes and failed
 * shows both ask the manager for the next load, and failed loads come back through
 * RetryLoadReward.
 */
#include "kit/ads/ZBAdmobReward.h"

#include <utility>

#include <cmath>

#include "kit/ads/OnMainThread.h"
#include "kit/ads/ZBAdmobManager.h"
#include "kit/ads/ZBAdmobTools.h"
#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBAdsManager.h"
#include "kit/ads/ZBInterstitialAd.h"
#include "kit/ads/ZBRewardAd.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBStaticParams.h"
#include "kit/core/ZBTools.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/services/Services.h"

namespace kit {

namespace {

using S = ZBInnerStaticSting;
constexpr int kKeyEventReward = 2;
constexpr std::size_t kErrorTextLength = 100;
constexpr float kRewardGrace = 0.25f;

// The comma expression makes Register run during static initialisation, with no call needed from
// elsewhere.
const bool kRegistered = (ZBAdmobReward::Register(), true);

}  // namespace

void ZBAdmobReward::Register() {
    // Delayed calls are made by name, so these strings must match the ones given to Invoke in this
    // class.
    platform::ComponentRegistry::Get()
        .Register<ZBAdmobReward>("ZBAdmobReward")
        .Method("RetryLoadReward", &ZBAdmobReward::RetryLoadReward)
        .Method("OnRewardCloseDue", &ZBAdmobReward::OnRewardCloseDue);
}

void ZBAdmobReward::LoadReward() {
    // The old price is dropped as the load starts, so with the first-price switch on
    // GetRewardRevenue answers 0 until a new ad's price is read. The held ad and paidRevenue stay
    // as they are.
    ecpmRevenue = 0;
    platform::Services::Admob().Load(platform::AdmobFormat::Rewarded, ZBStaticParams::AdmobRewardedId,
                                     OnMainThreadDo(this, [](ZBAdmobReward& self, auto ad, auto error) {
                                         self.OnLoaded(ad, error);
                                     }));
    m_rvStartLoadTime = ZBInterstitialAd::Now();
    ZBAdsHooks::TrackEvent(S::EventRvLoadStart);
}

void ZBAdmobReward::RetryLoadReward() {
    retry.OnRetryDue();
    // Goes through the manager rather than straight to LoadReward, so the empty unit id check
    // covers retries too.
    ZBAdmobManager::LoadReward();
}

void ZBAdmobReward::OnLoaded(std::shared_ptr<platform::IAdmobAd> ad, std::optional<platform::AdmobError> error) {
    // Rounded up to whole seconds: a load of 2.1 s is reported as 3.
    const float duration = std::ceil(ZBInterstitialAd::Now() - m_rvStartLoadTime);
    // A completion repeated for the ad already held changes nothing (its show may be on screen).
    if (ad && ad == rewardedAd) return;
    // A completion with neither an error nor an ad counts as a failure too. An ad held from before
    // is left in place.
    if (error || !ad) {
        const std::string message = error ? error->message : std::string("no ad");
        ZBDebugger::LogDebug("AdMob rewarded load failed: " + message);
        const std::string text = error ? error->ToString() : message;
        ZBAdsHooks::TrackEvent(S::EventRvLoadFailure, {{S::ParamLoadDuration, duration},
                                                       {S::ParamError, ZBTools::RemoveSymbols(text).substr(0, kErrorTextLength)}});
        // An empty delay means this failure schedules no further attempt.
        if (auto delay = retry.OnLoadFailed()) Invoke("RetryLoadReward", static_cast<float>(*delay));
        return;
    }
    const platform::AdmobResponseInfo response = ad->GetResponseInfo();
    ZBDebugger::LogDebug("AdMob rewarded loaded: " + response.ToString());
    rewardedAd = ad;
    retry.OnLoaded();
    // Must come before the success event below, which reports GetRewardRevenue. An unreadable
    // price is stored as -1.
    ecpmRevenue = ZBAdmobTools::GetRewardedAdEcpm(ad.get());
    const std::string placement = ZBAdmobManager::Instance()->ParseResponseInfo(response);
    ZBAdsHooks::TrackEvent(S::EventRvLoadSuccess, {{S::ParamLoadDuration, duration},
                                                   {S::ParamNetwork, response.loadedAdapter.adSourceName},
                                                   {S::ParamPlacement, placement},
                                                   {S::ParamRevenue, GetRewardRevenue()}});

    // The held ad's show: its first close or failure ends it, a repeated or
    // stale one changes nothing.
    auto onScreen = std::make_shared<bool>(false);
    // The handlers capture this same pointer, so a later load can replace heldOnScreen_ without
    // touching the flag of an ad that is still showing.
    heldOnScreen_ = onScreen;
    platform::AdmobAdEvents events;
    events.paid = OnMainThreadDo(this, [response, placement](ZBAdmobReward& self, const platform::AdmobAdValue& v) {
        // The value arrives in millionths: 10000 becomes 0.01.
        const float revenue = static_cast<float>(v.valueMicros) / 1000000.0f;
        ZBDebugger::LogDebug("AdMob rewarded paid " + ZBAdmobTools::PaidText(v));
        self.paidRevenue = revenue;
        ZBAdmobManager::TrackAdImpression(response.loadedAdapter, v, ZBAdsManager::ADType::Reward, placement);
        ZBAdsHooks::LogKeyEvent(kKeyEventReward, revenue);
    });
    events.fullScreenContentOpened = OnMainThreadDo(this, [response, placement](ZBAdmobReward& self) {
        ZBDebugger::LogDebug("AdMob rewarded opened");
        ZBRewardAd::Instance()->TrackImpression(response.loadedAdapter.adSourceName, placement, self.ecpmRevenue);
    });
    events.fullScreenContentClosed = OnMainThreadDo(this, [onScreen](ZBAdmobReward& self) {
        // Reads the flag and clears it in one step: the first close finds true and goes on, while
        // a second one, or one after a failure, finds false and leaves.
        if (!std::exchange(*onScreen, false)) return;
        ZBAdmobManager::LoadReward();
        self.reshowInSecRv = ZBInterstitialAd::Now();
        ZBAdsHooks::InitAdjust();
        ZBRewardAd::Instance()->ResetIvTime();
        // A reward that trails the close still counts; after the grace the request hears false.
        // Taken before the focus comes back: the game may ask again from its focus listener.
        self.closedUnrewarded_.push_back(std::move(self.showing_));
        // A moved-from std::function has an unspecified state, so the slot is reset. Doing it
        // after ResumeGame could wipe a new request made from there.
        self.showing_ = {};
        ZBAdsManager::Instance()->ResumeGame();
        self.Invoke("OnRewardCloseDue", kRewardGrace);
        ZBDebugger::LogDebug("AdMob rewarded closed");
    });
    events.fullScreenContentFailed = OnMainThreadDo(this, [onScreen](ZBAdmobReward& self, const platform::AdmobError& e) {
        if (!std::exchange(*onScreen, false)) return;
        // A failed show never enters the close queue, so no delayed false follows the fail
        // callback.
        self.showing_ = {};
        self.OnFailedToShow(e.message);
    });
    ad->SetEvents(std::move(events));
}

bool ZBAdmobReward::IsReadyReward() { return rewardedAd && rewardedAd->CanShowAd(); }

void ZBAdmobReward::ShowReward() {
    // Cleared even when no ad is ready, since it records the request and not a successful show.
    rvFirstShow = false;
    if (!IsReadyReward()) {
        OnFailedToShow("no rewarded ad is held");
        return;
    }
    // The reward belongs to this request, whatever request follows it.
    ZBRewardAd* front = ZBRewardAd::Instance();
    showing_ = {front->m_rewardCallback, front->requestId};
    // Raised before Show, so that a close or failure arriving during the call is not taken for a
    // stale one.
    if (heldOnScreen_) *heldOnScreen_ = true;
    // The handler keeps its own copy of the request, so a reward that arrives after showing_ was
    // cleared or refilled still reaches the right caller.
    rewardedAd->Show(OnMainThreadDo(this, [request = showing_](ZBAdmobReward&) {
        ZBAdsHooks::TrackEvent(S::EventRewardEarned);
        Answer(request, true);
    }));
}

// Each close queues one request and one delayed call of equal delay, so taking the oldest pairs
// them up: closes at 10.0 s and 10.1 s come due at 10.25 s and 10.35 s.
void ZBAdmobReward::OnRewardCloseDue() {
    if (closedUnrewarded_.empty()) return;
    Request request = std::move(closedUnrewarded_.front());
    closedUnrewarded_.pop_front();
    Answer(std::move(request), false);  // nothing when the reward already answered it
}

// If request 7 is answered while the front is already on request 8, the ids differ and 7's own
// callback is called, leaving 8's alone. No record of earlier answers is kept here; the shared
// callback has to ignore a second one.
void ZBAdmobReward::Answer(Request r, bool earned) {
    ZBRewardAd* front = ZBRewardAd::Instance();
    if (front->requestId == r.id && front->m_rewardCallback) front->CallRewardCallback(earned);
    else if (r.reward) r.reward(earned);
}

// Serves both a request with no ready ad and a failure reported by the client. The next load is
// started before the caller's callback runs.
void ZBAdmobReward::OnFailedToShow(const std::string& message) {
    ZBDebugger::LogDebug("AdMob rewarded failed to show: " + message);
    ZBAdmobManager::LoadReward();
    ZBAdsHooks::TrackEvent(S::EventRvShowFailure, {{S::ParamError, message}});
    ZBRewardAd::Instance()->CallShowFailCallback();
}

// The paid figure is 0 until a first paid event and afterwards describes an ad already shown, not
// the one held.
double ZBAdmobReward::GetRewardRevenue() {
    return ZBAdmobManager::UseGoogleFirstPrice() ? ecpmRevenue : paidRevenue;
}

}  // namespace kit
