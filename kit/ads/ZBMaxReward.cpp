/*
 * Runs the MAX rewarded units through loading, showing and answering the caller who asked for the
 * ad. Each show ties answer_ to the front's request before the client is called; the reward event
 * marks it earned, and the close starts a short wait after which OnReward delivers the answer. A
 * failure to display ends the show through the front's failure callback instead. All units share
 * one format, one set of handlers and one retry, so the handlers compare the ad unit id where the
 * difference matters.
 */
#include "kit/ads/ZBMaxReward.h"

#include <utility>

#include "kit/ads/MaxLoads.h"
#include "kit/ads/OnMainThread.h"
#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBAdsManager.h"
#include "kit/ads/ZBInterstitialAd.h"
#include "kit/ads/ZBRewardAd.h"
#include "kit/core/Loom.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBStaticParams.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Handle.h"
#include "platform/services/Services.h"

namespace kit {

namespace {

using S = ZBInnerStaticSting;
constexpr auto kFormat = platform::MaxAdFormat::Rewarded;
constexpr int kKeyEventReward = 2;
constexpr float kRewardDelay = 0.25f;

constexpr MaxLoads::Events kEvents{S::EventRvLoadStart, S::EventRvLoadSuccess, S::EventRvLoadFailure};

platform::IMaxClient& Client() { return platform::Services::Max(); }

// Registered with the program, before any instance is made: the retry and
// the reward step are called by name, and an unregistered type would never get them.
const bool kRegistered = (ZBMaxReward::Register(), true);

}  // namespace

// Both names must match the strings given to Invoke in the load-failed and hidden handlers.
void ZBMaxReward::Register() {
    platform::ComponentRegistry::Get()
        .Register<ZBMaxReward>("ZBMaxReward")
        .Method("OnReward", &ZBMaxReward::OnReward)
        .Method("RetryLoadReward", &ZBMaxReward::RetryLoadReward);
}

void ZBMaxReward::SetRewardCallback() {
    platform::MaxEvents events;
    events.loaded = OnMainThread(this, &ZBMaxReward::OnRewardedAdLoadedEvent);
    events.loadFailed = OnMainThread(this, &ZBMaxReward::OnRewardedAdLoadFailedEvent);
    events.displayFailed = OnMainThread(this, &ZBMaxReward::OnRewardedAdFailedToDisplayEvent);
    events.displayed = OnMainThread(this, &ZBMaxReward::OnRewardedAdDisplayedEvent);
    events.hidden = OnMainThread(this, &ZBMaxReward::OnRewardedAdHiddenEvent);
    events.receivedReward = OnMainThread(this, &ZBMaxReward::OnRewardedAdReceivedRewardEvent);
    events.revenuePaid = OnMainThread(this, &ZBMaxReward::OnRewardedRevenue);
    Client().SetEvents(kFormat, std::move(events));
}

void ZBMaxReward::LoadReward() {
    loadStartTime = MaxLoads::Request(kFormat, ZBStaticParams::MaxRewardedId, ZBStaticParams::MaxSpareRewardedId, kEvents);
}

// Leaves loadStartTime alone, since only the main and spare request sets it; with no review id
// nothing is requested.
void ZBMaxReward::LoadReviewReward() {
    if (!ZBStaticParams::MaxReviewRewardedId.empty()) Client().LoadAd(kFormat, ZBStaticParams::MaxReviewRewardedId);
}

bool ZBMaxReward::IsRewardReady() { return Client().IsAdReady(kFormat, ZBStaticParams::MaxRewardedId); }
bool ZBMaxReward::IsSpareRewardReady() {
    return !ZBStaticParams::MaxSpareRewardedId.empty() &&
           Client().IsAdReady(kFormat, ZBStaticParams::MaxSpareRewardedId);
}
bool ZBMaxReward::IsReviewRewardReady() {
    return !ZBStaticParams::MaxReviewRewardedId.empty() &&
           Client().IsAdReady(kFormat, ZBStaticParams::MaxReviewRewardedId);
}

// As the stored information outlives its ad, the ready test guards it: an ad loaded at 0.05 gives
// 0.05 until its unit stops being ready, then -1.
double ZBMaxReward::GetRewardRevenue() { return MaxLoads::Revenue(IsRewardReady(), rewardAdInfo); }
double ZBMaxReward::GetSpareRewardRevenue() { return MaxLoads::Revenue(IsSpareRewardReady(), spareRewardAdInfo); }

// The order matters: the flag and the answer are prepared before ShowAd, so that a reward, close
// or failure event finds this show's state and not the previous one's. Readiness is not tested
// here or in the two shows below; the caller does that.
void ZBMaxReward::ShowReward() {
    showing_ = true;
    answer_.OnShow(*ZBRewardAd::Instance());
    Client().ShowAd(kFormat, ZBStaticParams::MaxRewardedId);
}
void ZBMaxReward::ShowSpareReward() {
    showing_ = true;
    answer_.OnShow(*ZBRewardAd::Instance());
    Client().ShowAd(kFormat, ZBStaticParams::MaxSpareRewardedId);
}
void ZBMaxReward::ShowReviewReward() {
    showing_ = true;
    answer_.OnShow(*ZBRewardAd::Instance());
    Client().ShowAd(kFormat, ZBStaticParams::MaxReviewRewardedId);
}

void ZBMaxReward::OnRewardedAdLoadedEvent(const std::string& adunit, const platform::MaxAdInfo& adInfo) {
    ZBDebugger::LogDebug("MAX rewarded loaded: " + adunit + " from " + adInfo.networkName);
    // The review unit matches neither id, so its information is not kept and it has no part in the
    // choice by revenue; its success still resets the shared retry.
    if (adunit == ZBStaticParams::MaxRewardedId) rewardAdInfo = adInfo;
    else if (adunit == ZBStaticParams::MaxSpareRewardedId) spareRewardAdInfo = adInfo;
    retry.OnLoaded();
    MaxLoads::TrackLoaded(kEvents, loadStartTime, adInfo);
}

void ZBMaxReward::OnRewardedAdLoadFailedEvent(const std::string& adunit, const platform::MaxErrorInfo& error) {
    ZBDebugger::LogDebug("MAX rewarded load failed: " + adunit + " " + error.message);
    MaxLoads::TrackFailed(kEvents, loadStartTime, error);
    // The delay is empty while a retry is pending, and then retryReview_ stays untouched, so the
    // pending retry loads what it was scheduled for. Example: the main unit fails and schedules a
    // retry, then the spare fails; the second failure is tracked, but one retry runs and requests
    // both.
    if (auto delay = retry.OnLoadFailed()) {
        retryReview_ = !ZBStaticParams::MaxReviewRewardedId.empty() && adunit == ZBStaticParams::MaxReviewRewardedId;
        Invoke("RetryLoadReward", static_cast<float>(*delay));
    }
}

void ZBMaxReward::RetryLoadReward() {
    // Cleared before loading, so that a failure of the new request can schedule the next retry.
    retry.OnRetryDue();
    if (retryReview_) LoadReviewReward();
    else LoadReward();
}

void ZBMaxReward::OnRewardedRevenue(const std::string&, const platform::MaxAdInfo& adInfo) {
    ZBAdsHooks::TrackMaxRevenue(adInfo);
    ZBAdsHooks::LogKeyEvent(kKeyEventReward, adInfo.revenue);
}

void ZBMaxReward::OnRewardedAdDisplayedEvent(const std::string&, const platform::MaxAdInfo& adInfo) {
    ZBDebugger::LogDebug("MAX rewarded displayed");
    ZBRewardAd* front = ZBRewardAd::Instance();
    front->mIsReward = false;  // this show's reward is its own
    front->TrackImpression(adInfo.networkName, adInfo.networkPlacement, adInfo.revenue);
}

void ZBMaxReward::OnRewardedAdReceivedRewardEvent(const std::string&, const platform::MaxAdInfo&) {
    // The reward is recorded twice: mIsReward is the front's flag, which the log line at the close
    // reads, while answer_ holds what the caller will be told.
    ZBRewardAd::Instance()->mIsReward = true;
    answer_.OnRewardEarned();
    ZBAdsHooks::TrackEvent(S::EventRewardEarned);
    ZBDebugger::LogDebug("MAX rewarded: reward earned");
}

void ZBMaxReward::OnRewardedAdHiddenEvent(const std::string&, const platform::MaxAdInfo&) {
    // Lets one ending through per show. A repeated hidden event would otherwise resume the game,
    // schedule a second answer and request another load.
    if (!std::exchange(showing_, false)) return;
    answer_.OnClosed(*ZBRewardAd::Instance());
    ZBAdsManager::Instance()->ResumeGame();
    // A reward event that trails the close still counts: the caller hears 0.25 s later.
    Invoke("OnReward", kRewardDelay);
    // The next ad is requested without waiting for the answer, which depends on answer_ and not on
    // what is loaded.
    LoadReward();
    ZBAdsHooks::InitAdjust();
    ZBRewardAd::Instance()->ResetIvTime();
    // What is logged here is the state at the close: it can say "not earned" although a trailing
    // reward event still changes the answer.
    ZBDebugger::LogDebug(std::string("MAX rewarded hidden; reward ") + (ZBRewardAd::Instance()->mIsReward ? "earned" : "not earned"));
}

// The answer is given from a queued step, not in this call. The unit could be gone when that step
// runs, so it holds a handle instead of a bare pointer and does nothing when the handle gives
// null.
void ZBMaxReward::OnReward() {
    Loom::QueueOnMainThread([self = platform::Handle<ZBMaxReward>(this)](const std::any&) {
        if (ZBMaxReward* unit = self.get()) unit->answer_.Answer(*ZBRewardAd::Instance());
    });
}

void ZBMaxReward::OnRewardedAdFailedToDisplayEvent(const std::string& adunit, const platform::MaxErrorInfo& error,
                                                   const platform::MaxAdInfo&) {
    if (!std::exchange(showing_, false)) return;
    // The answer is closed off before the front's failure callback runs, and no OnReward is
    // scheduled: the caller hears of this show through that callback.
    answer_.OnShowFailed();
    // Joins four parts in a fixed order: MAX's message and code, then the mediated network's
    // message and code. Codes -1 and 204 would stand second and fourth.
    const std::string text = error.message + S::ErrorPartSeparator + std::to_string(error.code) +
                             S::ErrorPartSeparator + error.mediatedNetworkErrorMessage + S::ErrorPartSeparator +
                             std::to_string(error.mediatedNetworkErrorCode);
    ZBAdsHooks::TrackEvent(S::EventRvShowFailure, {{S::ParamError, text}});
    ZBRewardAd::Instance()->CallShowFailCallback();
    LoadReward();
    ZBDebugger::LogDebug("MAX rewarded failed to display: " + adunit);
}

}  // namespace kit
