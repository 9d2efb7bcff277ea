#include "kit/ads/ZBRewardAd.h"

#include "kit/ads/CallOnce.h"
#include "kit/ads/ZBAdmobManager.h"
#include "kit/ads/ZBAdmobSplash.h"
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
    if (wait.waiting()) {
        // The earlier request would never hear again once its callbacks are replaced.
        EndWait();
        CallShowFailCallback();
    }
    mRVPos = adPos;
    ++requestId;
    auto [reward, fail] = CallOneOf(std::move(rewardCallback), std::move(showFailCallback));
    m_rewardCallback = reward;
    m_showFailCallback = fail;
    toastContent = toast;
    useSDKToast = useSdkToast;
    ZBH5Ad::OnRewardAdCloseCallback = reward;
    ZBH5Ad::OnRewardPlayFailCallback = fail;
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
    CancelInvoke(kTick);
    InvokeRepeating(kTick, 0, 1);
    if (seconds != 0) {
        ZBAdsHooks::ShowRewardLoadingView(seconds);
        ZBAdsHooks::TrackEvent(S::EventRvWait);
    }
}

void ZBRewardAd::CheckRvIvStatus() {
    // An app-open ad that came up at a return (the wait does not hold the
    // focus) is never covered: the wait resumes once it has closed.
    if (wait.waiting() && ZBAdmobSplash::Instance()->IsOnScreen()) return;
    const bool fallbackOn = FallbackSwitchOn();
    const bool rewardReady = IsRewardedAdReady();
    const bool interReady = !rewardReady && fallbackOn && ZBInterstitialAd::Instance()->IsInnerInterstitialReady();
    switch (wait.Tick(rewardReady, fallbackOn, interReady)) {
        case RewardWait::Step::Idle:
            CancelInvoke(kTick);
            return;
        case RewardWait::Step::ShowReady:
            ZBDebugger::LogDebug("Rewarded wait: an ad is ready");
            EndWait();
            // The game still has focus: the ad takes it now.
            ShowReadyAd();
            return;
        case RewardWait::Step::Fallback:
            ZBDebugger::LogDebug("Rewarded wait: an interstitial stands in");
            m_sendReward = true;
            EndWait();
            ZBAdsHooks::TrackEvent(S::EventIvDispatched,
                                   {{S::ParamPosition, std::string(S::RvToIvPositionPrefix) + mRVPos}});
            Ads().PauseGame();
            ZBInterstitialAd::Instance()->CheckModelShowInter();
            return;
        case RewardWait::Step::KeepWaiting:
            LoadRewardedAd();
            if (fallbackOn) ZBInterstitialAd::Instance()->LoadInterstitial();
            return;
        case RewardWait::Step::GiveUp:
            ZBDebugger::LogDebug("Rewarded wait: giving up");
            EndWait();
            if (useSDKToast) ZBAdsHooks::ShowToast(GiveUpToastText());
            CallShowFailCallback();
            ZBAdsHooks::TrackEvent(S::EventRvGiveUp);
            return;
    }
}

void ZBRewardAd::ShowReadyAd() {
    Ads().PauseGame();
    if (Ads().IsReviewModel()) {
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

bool ZBRewardAd::IsRewardedAdReady() {
    if (Ads().IsReviewModel()) return ZBMaxManager::IsReviewRewardReady();
    if (Ads().UseBidding() &&
        (ZBMaxManager::IsRewardReady() || ZBAnythinkManager::IsReadyReward() || ZBH5Ad::H5AdsReady()))
        return true;
    return ZBAdmobManager::IsReadyReward();
}

void ZBRewardAd::LoadRewardedAd() {
    if (Ads().IsReviewModel()) {
        ZBMaxManager::LoadReward();
        return;
    }
    const bool bidding = Ads().UseBidding();
    ZBAdmobManager::LoadReward();
    if (bidding) ZBMaxManager::LoadReward();
}

void ZBRewardAd::CheckRevenueShowReward() {
    if (!Ads().UseBidding()) Dispatch(AdRoute::Target::Admob, AdRoute::Way::AdmobOnly);
    else if (Ads().GetAdsModelModel(ADType::Reward) == ZBAdsManager::AdsModel::Prior) ShowPriorReward();
    else ShowBiddingReward();
}

void ZBRewardAd::ShowPriorReward() {
    const ZBAdsManager::PlatformType p = Ads().GetPriorPlatform(ADType::Reward);
    ZBDebugger::LogDebug("Rewarded priority platform: " + std::string(ZBAdsManager::MemberName(p)));
    using P = ZBAdsManager::PlatformType;
    switch (p) {
        case P::Admob:
            if (ZBAdmobManager::IsReadyReward()) return Dispatch(AdRoute::Target::Admob, AdRoute::Way::Priority);
            return ShowBiddingReward();
        case P::Topon:
            if (ZBAnythinkManager::IsReadyReward()) return Dispatch(AdRoute::Target::Topon, AdRoute::Way::Priority);
            return ShowBiddingReward();
        case P::MAX:
            if (ZBMaxManager::IsRewardReady()) return Dispatch(AdRoute::Target::MaxByRevenue, AdRoute::Way::Priority);
            return ShowBiddingReward();
        default:
            return Dispatch(AdRoute::Target::None, AdRoute::Way::Priority);
    }
}

void ZBRewardAd::ShowBiddingReward() {
    const bool firstShow = ZBAdmobManager::GetfirstShow(ADType::Reward);
    const bool reshow = ZBAdmobManager::GetReshowInSec(ADType::Reward);
    if ((firstShow || reshow) && ZBAdmobManager::IsReadyReward() && !ZBAdmobManager::UseGoogleFirstPrice()) {
        ZBDebugger::LogDebug("Rewarded AdMob shortcut: first show " + std::to_string(firstShow) + ", reshow " +
                             std::to_string(reshow));
        return Dispatch(AdRoute::Target::Admob, AdRoute::Way::AdmobShortcut);
    }
    const double spare = ZBMaxManager::GetSpareRewardRevenue();
    const double max = ZBMaxManager::GetRewardRevenue();
    const double h5 = ZBH5Ad::H5AdsReady() ? ZBH5Ad::GetCurrentAdRevenue() : -1;
    const double admob = ZBAdmobManager::IsReadyReward() ? ZBAdmobManager::GetRewardRevenue() : -1;
    const auto winner = Ads().GetCustomContentInfo(max, admob, h5, spare, ZBStaticParams::TopOnRewardedId);
    ZBDebugger::LogDebug("Rewarded price winner " + std::string(ZBAdsManager::MemberName(winner)) +
                         ": topon 0, max " + std::to_string(max) + ", admob " + std::to_string(admob) + ", h5 " +
                         std::to_string(h5) + ", max spare " + std::to_string(spare));
    const AdRoute::Target target = AdRoute::TargetOf(winner);
    Dispatch(target, target == AdRoute::Target::None ? AdRoute::Way::NoNetwork : AdRoute::Way::Price);
}

void ZBRewardAd::Dispatch(AdRoute::Target target, AdRoute::Way way) {
    ZBAdsHooks::RouteChosen(ADType::Reward, way, target);
    switch (target) {
        case AdRoute::Target::Admob: return ZBAdmobManager::ShowReward();
        case AdRoute::Target::Topon: return ZBAnythinkManager::ShowReward();
        case AdRoute::Target::MaxByRevenue: return ZBMaxManager::ShowRewardByRevenue();
        case AdRoute::Target::Max: return ZBMaxManager::ShowReward();
        case AdRoute::Target::MaxSpare: return ZBMaxManager::ShowSpareReward();
        case AdRoute::Target::H5: return ZBH5Ad::Instance()->ShowH5Ads(mRVPos, static_cast<int>(ADType::Reward));
        case AdRoute::Target::None: break;
    }
    DoFailCallback();
}

void ZBRewardAd::DoFailCallback() {
    // The request paused the game before it found no network.
    Ads().ResumeGame();
    CallShowFailCallback();
    LoadRewardedAd();
}

void ZBRewardAd::CallRewardCallback(bool earned) {
    auto callback = std::move(m_rewardCallback);
    m_rewardCallback = nullptr;
    m_showFailCallback = nullptr;
    if (callback) callback(earned);
}

void ZBRewardAd::CallShowFailCallback() {
    auto callback = std::move(m_showFailCallback);
    m_showFailCallback = nullptr;
    m_rewardCallback = nullptr;
    if (callback) callback();
}

void ZBRewardAd::ResetIvTime() { ZBInterstitialAd::Instance()->videoStartTime = ZBInterstitialAd::Now(); }

void ZBRewardAd::TrackImpression(std::string_view network, std::string_view placement, double revenue) {
    const int count = ZBTools::GetPrefsInt(S::RvShowCountKey, 0) + 1;
    ZBTools::SavePrefsInt(S::RvShowCountKey, count);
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
    ++mShowVideoTimes;
    ZBAdsHooks::AdjRvShowTimeEvent(mShowVideoTimes);
    ZBAdsHooks::HideRewardLoadingView();
}

bool ZBRewardAd::FallbackSwitchOn() {
    return ZBAdsHooks::GetRemoteConfigStr(S::RvToIvFallbackKey, S::SwitchOff) == S::SwitchOn;
}

}  // namespace kit
