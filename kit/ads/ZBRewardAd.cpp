#include "kit/ads/ZBRewardAd.h"

#include "kit/ads/CallOnce.h"
#include "kit/ads/LiveAdProbe.h"
#include "kit/ads/ZBAdmobManager.h"
#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBAdsManager.h"
#include "kit/ads/ZBAnythinkManager.h"
#include "kit/ads/ZBH5Ad.h"
#include "kit/ads/ZBInterstitialAd.h"
#include "kit/ads/ZBMaxManager.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBStaticParams.h"
#include "kit/core/ZBTimeTools.h"
#include "kit/core/ZBTools.h"
#include "platform/engine/ComponentRegistry.h"

namespace kit {

namespace {

using S = ZBInnerStaticSting;
using ADType = ZBAdsManager::ADType;
// One name serves to register, start and cancel the tick. The text must match the registration, as
// the method is found by name.
constexpr const char* kTick = "CheckRvIvStatus";

ZBAdsManager& Ads() { return *ZBAdsManager::Instance(); }

// The tick is called by name: registered with the program, before any instance.
const bool kRegistered = (ZBRewardAd::Register(), true);

}  // namespace

void ZBRewardAd::Register() {
    platform::ComponentRegistry::Get().Register<ZBRewardAd>("ZBRewardAd").Method(kTick, &ZBRewardAd::CheckRvIvStatus);
}

void ZBRewardAd::ShowRewardedAd(const std::string& adPos, std::function<void(bool)> rewardCallback,
                                std::function<void()> showFailCallback, bool useSdkToast, const std::string& toast) {
    // The callback passed in is called directly. CallShowFailCallback would answer and clear the
    // request of the ad on screen, and give the game its focus back under that ad.
    if (Ads().IsFullScreenAdOnScreen()) {
        // One full-screen ad at a time: the one on screen keeps its request, this one fails at once.
        ZBDebugger::LogDebug("Rewarded ad refused at " + adPos + ": a full-screen ad is on screen");
        if (showFailCallback) showFailCallback();
        return;
    }
    if (wait.waiting()) {
        // The earlier request would never hear again once its callbacks are replaced.
        EndWait();
        // Must run before the members below are overwritten, since it answers with the callback
        // still stored from the earlier request.
        CallShowFailCallback();
    }
    mRVPos = adPos;
    ++requestId;
    auto [reward, fail] = CallOneOf(std::move(rewardCallback), std::move(showFailCallback));
    m_rewardCallback = reward;
    m_showFailCallback = fail;
    toastContent = toast;
    useSDKToast = useSdkToast;
    ZBAdsHooks::LogRewardBtnClick(adPos);

    if (IsRewardedAdReady()) {
        ZBAdsHooks::TrackEvent(S::EventRvShow, {{S::ParamPosition, adPos}});
        ShowReadyAd();
        return;
    }
    const int remote = ZBAdsHooks::GetRemoteConfigInt(S::RvWaitSecondsKey, 0);
    const int seconds = wait.Start(remote);
    ZBDebugger::LogDebug("Rewarded wait: remote " + std::to_string(remote) + " s, waiting " + std::to_string(seconds) +
                         " s");
    // Cancelling first keeps a tick left from an earlier request from running beside the new one,
    // which would make the wait count faster than once a second.
    CancelInvoke(kTick);
    // The first tick comes without delay and the next ones a second apart. It is started even when
    // the wait is 0 s, so the tick alone decides between fallback and giving up; only the loading
    // view and the wait event are left out.
    InvokeRepeating(kTick, 0, 1);
    if (seconds != 0) {
        ZBAdsHooks::ShowRewardLoadingView(seconds);
        ZBAdsHooks::TrackEvent(S::EventRvWait);
    }
}

void ZBRewardAd::CheckRvIvStatus() {
    // A full-screen ad that came up during the wait (an interstitial, an
    // app-open ad at a return: the wait does not hold the screen) is never
    // covered: the wait resumes once it has closed.
    if (wait.waiting() && Ads().IsFullScreenAdOnScreen()) return;
    const bool fallbackOn = FallbackSwitchOn();
    const bool rewardReady = IsRewardedAdReady();
    // The interstitial is asked only when it could matter: no rewarded ad is ready and the
    // fallback switch is on. A ready rewarded ad therefore leaves interReady false even if an
    // interstitial is loaded.
    const bool interReady = !rewardReady && fallbackOn && ZBInterstitialAd::Instance()->IsInnerInterstitialReady();
    switch (wait.Tick(rewardReady, fallbackOn, interReady)) {
        case RewardWait::Step::Idle:
            CancelInvoke(kTick);
            return;
        case RewardWait::Step::ShowReady:
            ZBDebugger::LogDebug("Rewarded wait: an ad is ready");
            // The loading view and the tick go before the ad comes up, so neither is left running
            // behind it.
            EndWait();
            // The game still has focus: the ad takes it now.
            ShowReadyAd();
            return;
        case RewardWait::Step::Fallback:
            ZBDebugger::LogDebug("Rewarded wait: an interstitial stands in");
            // Marks the coming interstitial as standing in for the rewarded ad, so it has to be
            // set before the interstitial is shown. The request's callbacks stay stored in this
            // branch; nothing is answered yet.
            m_sendReward = true;
            EndWait();
            ZBAdsHooks::TrackEvent(S::EventIvDispatched,
                                   {{S::ParamPosition, std::string(S::RvToIvPositionPrefix) + mRVPos}});
            Ads().PauseGame();
            ZBInterstitialAd::Instance()->CheckModelShowInter();
            return;
        case RewardWait::Step::KeepWaiting:
            // Loading is asked for on each tick that keeps waiting, and the interstitial is
            // included only while the fallback could use it.
            LoadRewardedAd();
            if (fallbackOn) ZBInterstitialAd::Instance()->LoadInterstitial();
            return;
        case RewardWait::Step::GiveUp:
            ZBDebugger::LogDebug("Rewarded wait: giving up");
            EndWait();
            // The toast comes before the failure callback. A game that asks again from that
            // callback replaces useSDKToast and toastContent, and the toast would then follow the
            // new request's settings.
            if (useSDKToast) ZBAdsHooks::ShowToast(GiveUpToastText());
            CallShowFailCallback();
            ZBAdsHooks::TrackEvent(S::EventRvGiveUp);
            return;
    }
}

void ZBRewardAd::ShowReadyAd() {
    // The pause comes before the route is known. If no network is found, Dispatch ends in
    // DoFailCallback, whose CallShowFailCallback resumes the game.
    Ads().PauseGame();
    if (Ads().IsReviewModel()) {
        // Review mode skips Dispatch, so the chosen route is reported here by hand.
        ZBAdsHooks::RouteChosen(ADType::Reward, AdRoute::Way::Priority, AdRoute::Target::Max);
        ZBMaxManager::ShowReviewReward();
    } else {
        CheckRevenueShowReward();
    }
}

void ZBRewardAd::EndWait() {
    ZBAdsHooks::HideRewardLoadingView();
    CancelInvoke(kTick);
}

std::string ZBRewardAd::GiveUpToastText() const {
    if (!toastContent.empty()) return toastContent;
    return ZBTools::IsChinese() ? S::RvGiveUpToastChinese : S::RvGiveUpToastOther;
}

// Review mode counts the review unit alone. Otherwise AdMob counts whether bidding is on or off,
// and the other networks count only with bidding on: a loaded MAX ad with bidding off still reads
// as not ready.
bool ZBRewardAd::IsRewardedAdReady() {
    if (Ads().IsReviewModel()) return ZBMaxManager::IsReviewRewardReady();
    if (Ads().UseBidding() &&
        (ZBMaxManager::IsRewardReady() || ZBAnythinkManager::IsReadyReward() || ZBH5Ad::H5AdsReady()))
        return true;
    return ZBAdmobManager::IsReadyReward();
}

// Follows the same modes as the readiness test: MAX alone in review mode, AdMob otherwise, with
// MAX added when bidding is on.
void ZBRewardAd::LoadRewardedAd() {
    if (Ads().IsReviewModel()) {
        ZBMaxManager::LoadReward();
        return;
    }
    const bool bidding = Ads().UseBidding();
    ZBAdmobManager::LoadReward();
    if (bidding) ZBMaxManager::LoadReward();
}


void ZBRewardAd::CheckRevenueShowReward() { Route(LiveAdProbe(ADType::Reward)); }

void ZBRewardAd::ShowPriorReward() {
    Route(LiveAdProbe(ADType::Reward, ZBAdsManager::AdsModel::Prior));
}

void ZBRewardAd::ShowBiddingReward() {
    Route(LiveAdProbe(ADType::Reward, ZBAdsManager::AdsModel::Bidding));
}

void ZBRewardAd::Route(const AdRoute::Probe& probe) {
    // The decision carries the target to show and the rule that chose it. The winner is logged
    // only for the two ways tested below.
    const AdRoute::Decision d = AdRoute::Choose(probe, AdRoute::HostComparator());
    if (d.way == AdRoute::Way::Price || d.way == AdRoute::Way::NoNetwork)
        ZBDebugger::LogDebug("Rewarded price winner " + std::string(ZBAdsManager::MemberName(d.winner)));
    Dispatch(d.target, d.way);
}

// Each network's case returns after its show call, so only None reaches the failure path at the
// end.
void ZBRewardAd::Dispatch(AdRoute::Target target, AdRoute::Way way) {
    ZBAdsHooks::RouteChosen(ADType::Reward, way, target);
    switch (target) {
        case AdRoute::Target::Admob: return ZBAdmobManager::ShowReward();
        case AdRoute::Target::Topon: return ZBAnythinkManager::ShowReward();
        case AdRoute::Target::MaxByRevenue: return ZBMaxManager::ShowRewardByRevenue();
        case AdRoute::Target::Max: return ZBMaxManager::ShowReward();
        case AdRoute::Target::MaxSpare: return ZBMaxManager::ShowSpareReward();
        case AdRoute::Target::H5:
            // The H5 ad answers the request it is shown for.
            ZBH5Ad::OnRewardAdCloseCallback = m_rewardCallback;
            // Both callbacks are set before ShowH5Ads, so an early answer from the H5 ad already
            // finds this request's pair.
            ZBH5Ad::OnRewardPlayFailCallback = m_showFailCallback;
            return ZBH5Ad::Instance()->ShowH5Ads(mRVPos, static_cast<int>(ADType::Reward));
        case AdRoute::Target::None: break;
    }
    DoFailCallback();
}

void ZBRewardAd::DoFailCallback() {
    // The request paused the game before it found no network: the failure gives the focus back.
    CallShowFailCallback();
    // Reloading comes after the answer, so the game hears of the failure first and a later request
    // has a chance of a ready ad.
    LoadRewardedAd();
}

void ZBRewardAd::CallRewardCallback(bool earned) {
    // The callback is taken out and both members cleared before the call. A callback that makes a
    // new request stores a new pair, which clearing afterwards would wipe. A second call finds
    // nothing and does nothing. Unlike the failure path, this one does not resume the game.
    auto callback = std::move(m_rewardCallback);
    m_rewardCallback = nullptr;
    m_showFailCallback = nullptr;
    if (callback) callback(earned);
}

void ZBRewardAd::CallShowFailCallback() {
    auto callback = std::move(m_showFailCallback);
    m_showFailCallback = nullptr;
    m_rewardCallback = nullptr;
    // After the request is taken: a game asking again from its focus listener makes a new one.
    Ads().ResumeGame();
    if (callback) callback();
}

// Takes the time from the interstitial's own clock, so it can be compared with that class's other
// readings.
void ZBRewardAd::ResetIvTime() { ZBInterstitialAd::Instance()->videoStartTime = ZBInterstitialAd::Now(); }

void ZBRewardAd::TrackImpression(std::string_view network, std::string_view placement, double revenue) {
    const int count = ZBTools::GetPrefsInt(S::RvShowCountKey, 0) + 1;
    ZBTools::SavePrefsInt(S::RvShowCountKey, count);
    // The first show's time is written once and then kept. This has to come before the event
    // below, which reads the time since the first show.
    if (!ZBTools::HasKey(S::FirstShowRvTimeKey))
        ZBTools::SavePrefsInt(S::FirstShowRvTimeKey, static_cast<int>(ZBTimeTools::GetCurrentTimestamp()));
    ZBAdsHooks::TrackEvent(S::EventRvImpression, {{S::ParamPosition, mRVPos},
                                                  {S::ParamNetwork, network},
                                                  {S::ParamPlacement, placement},
                                                  {S::ParamRevenue, revenue},
                                                  {S::ParamFirstShowSeconds, ZBTools::GetFirstShowRvTime()},
                                                  {S::ParamShowCount, count}});
    ZBAdsHooks::SetUserProperty(S::RvShowCountProperty, count);
    ZBAdsHooks::AdjTrackEvent(ZBAdjustEvent::RV_Show);
    // This count starts at 0 in each process, while the stored one goes on. With 7 shows stored,
    // the first ad after a restart reports 8 in the impression event and 1 here.
    ++mShowVideoTimes;
    ZBAdsHooks::AdjRvShowTimeEvent(mShowVideoTimes);
    ZBAdsHooks::HideRewardLoadingView();
}

bool ZBRewardAd::FallbackSwitchOn() {
    // Only the exact "on" text counts; other remote text reads as off.
    return ZBAdsHooks::GetRemoteConfigStr(S::RvToIvFallbackKey, S::SwitchOff) == S::SwitchOn;
}

}  // namespace kit
