/*
 * Takes the TopOn rewarded ad from automatic loading to the player's answer. Client events reach
 * the On... methods through OnMainThread, and answer_ follows one show through start, reward,
 * close or failure. The close does not answer the caller directly: it schedules OnReward after a
 * delay, which queues the final Answer on the main thread. As with the interstitial, showing_ lets
 * only the first close or failure end a show.
 */
#include "kit/ads/ZBAnythinkReward.h"

#include "kit/ads/OnMainThread.h"
#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBAdsManager.h"
#include "kit/ads/ZBAnythinkManager.h"
#include "kit/ads/ZBRewardAd.h"
#include "kit/core/Loom.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBStaticParams.h"
#include "kit/core/ZBTools.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Handle.h"
#include "platform/services/Services.h"

namespace kit {

namespace {

using S = ZBInnerStaticSting;
constexpr auto kFormat = platform::TopOnFormat::RewardedVideo;
constexpr int kKeyEventReward = 2;
constexpr float kRewardDelay = 0.25f;

platform::ITopOnClient& Client() { return platform::Services::TopOn(); }

// The comma expression runs Register while static objects are initialised and then gives the
// constant its value, so the registration needs no explicit call elsewhere.
const bool kRegistered = (ZBAnythinkReward::Register(), true);

}  // namespace

// Binds the text "OnReward" to the method. OnAdVideoClosedEvent passes the same text to Invoke, so
// renaming one means renaming the other.
void ZBAnythinkReward::Register() {
    platform::ComponentRegistry::Get()
        .Register<ZBAnythinkReward>("ZBAnythinkReward")
        .Method("OnReward", &ZBAnythinkReward::OnReward);
}

void ZBAnythinkReward::LoadReward() {
    // Only repeated starts are stopped here. Whether the client runs, the unit is set and bidding
    // is on has been tested by ZBAnythinkManager::LoadReward, so load through that.
    if (autoLoadStarted) return;
    // Registered before the unit is added, so that no early load event goes unheard.
    SetTopOnCallback();
    Client().AddAutoLoadUnits(kFormat, {ZBStaticParams::TopOnRewardedId});
    autoLoadStarted = true;
    ZBAdsHooks::TrackEvent(S::EventRvLoadStart);
    ZBDebugger::LogDebug("TopOn rewarded: automatic loading of " + ZBStaticParams::TopOnRewardedId);
}

void ZBAnythinkReward::SetTopOnCallback() {
    platform::TopOnEvents events;
    events.loaded = OnMainThread(this, &ZBAnythinkReward::OnAdLoad);
    events.loadFailed = OnMainThread(this, &ZBAnythinkReward::OnAdLoadFail);
    events.shown = OnMainThread(this, &ZBAnythinkReward::OnAdVideoStartEvent);
    events.showFailed = OnMainThread(this, &ZBAnythinkReward::OnAdVideoPlayFail);
    events.reward = OnMainThread(this, &ZBAnythinkReward::OnRewardEvent);
    events.closed = OnMainThread(this, &ZBAnythinkReward::OnAdVideoClosedEvent);
    Client().SetEvents(kFormat, std::move(events));
}

bool ZBAnythinkReward::IsRewardReady() {
    auto state = ZBAdsManager::TopOnCallback::FromJson(Client().CheckAutoAdStatus(kFormat, ZBStaticParams::TopOnRewardedId));
    return state && state->isReady;
}

void ZBAnythinkReward::ShowReward() {
    ZBDebugger::LogDebug("TopOn rewarded: show");
    // The mark and answer_ are both prepared before the client is called, so an event that comes
    // back quickly meets the state of this show and not of the last one.
    showing_ = true;
    answer_.OnShow(*ZBRewardAd::Instance());
    Client().ShowAutoAd(kFormat, ZBStaticParams::TopOnRewardedId);
}

void ZBAnythinkReward::OnAdLoad(const std::string& placement, const platform::TopOnAdInfo& info) {
    ZBDebugger::LogDebug("TopOn rewarded loaded: " + info.ToJson() + " state " +
                         Client().CheckAutoAdStatus(kFormat, placement));
}

void ZBAnythinkReward::OnAdLoadFail(const std::string&, const std::string& code, const std::string& message,
                                    const platform::TopOnAdInfo& info) {
    ZBDebugger::LogDebug("TopOn rewarded load failed: " + code + " " + message + " " + info.ToJson());
}

void ZBAnythinkReward::OnAdVideoStartEvent(const std::string&, const platform::TopOnAdInfo& info) {
    ZBAdsHooks::TrackTopOnRevenue(info);
    ZBRewardAd* front = ZBRewardAd::Instance();
    front->mIsReward = false;  // this show's reward is its own
    front->TrackImpression(ZBTools::SwitchNetworkFirmId(info.networkFirmId), info.adUnitId, info.publisherRevenue);
    ZBDebugger::LogDebug("TopOn rewarded started: " + info.ToJson());
    ZBAdsHooks::LogKeyEvent(kKeyEventReward, info.publisherRevenue);
}

// Records the reward without answering the caller; the answer waits for the close. showing_ is not
// tested, so a reward event that arrives after the close is recorded too.
void ZBAnythinkReward::OnRewardEvent(const std::string&, const platform::TopOnAdInfo&) {
    ZBRewardAd::Instance()->mIsReward = true;
    answer_.OnRewardEarned();
    ZBAdsHooks::TrackEvent(S::EventRewardEarned);
    ZBDebugger::LogDebug("TopOn rewarded: reward earned");
}

void ZBAnythinkReward::OnAdVideoClosedEvent(const std::string&, const platform::TopOnAdInfo& info) {
    if (!showing_) return;  // a repeated close
    showing_ = false;
    answer_.OnClosed(*ZBRewardAd::Instance());
    ZBAdsManager::Instance()->ResumeGame();
    // The delay leaves room for a reward event that comes just after the close: if it arrives
    // before OnReward runs, answer_ has heard of it by the time Answer is called.
    Invoke("OnReward", kRewardDelay);
    ZBAdsHooks::InitAdjust();
    ZBDebugger::LogDebug("TopOn rewarded closed: " + info.ToJson());
    ZBRewardAd::Instance()->ResetIvTime();
}

void ZBAnythinkReward::OnReward() {
    // The queued work holds a Handle and not a bare pointer, since the component may be gone when
    // the queue runs; get() then gives null and nothing is answered.
    Loom::QueueOnMainThread([self = platform::Handle<ZBAnythinkReward>(this)](const std::any&) {
        if (ZBAnythinkReward* unit = self.get()) unit->answer_.Answer(*ZBRewardAd::Instance());
    }, std::string());
}

void ZBAnythinkReward::OnAdVideoPlayFail(const std::string&, const std::string& code, const std::string& message,
                                         const platform::TopOnAdInfo&) {
    if (!showing_) return;
    // Cleared first, so a close that still follows this failure returns early and does not
    // schedule OnReward as well.
    showing_ = false;
    answer_.OnShowFailed();
    // Code and message are joined into one parameter: code "7" and message "no ad" give the fixed
    // prefix, then 7, the separator and no ad.
    const std::string e = std::string(S::TopOnPlayFailText) + code + S::ErrorPartSeparator + message;
    ZBAdsHooks::TrackEvent(S::EventRvShowFailure, {{S::ParamError, e}});
    ZBRewardAd::Instance()->CallShowFailCallback();
}

}  // namespace kit
