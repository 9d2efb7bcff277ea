/*
 * Gates calls to the MAX unit singletons and picks between their main and spare ads, keeping no
 * state of its own. InitSdk runs first: it subscribes the units, starts the client and sends the
 * first loads through the same gates that later calls use. Loads and the mediated ready checks
 * consult ZBAdsManager, while the interstitial and rewarded show calls pass straight through, so a
 * caller asks for readiness before it shows.
 */
#include "kit/ads/ZBMaxManager.h"

#include <string>

#include "kit/ads/AdRoute.h"
#include "kit/ads/ZBAdsManager.h"
#include "kit/ads/ZBMAXBanner.h"
#include "kit/ads/ZBMaxInter.h"
#include "kit/ads/ZBMaxReward.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBStaticParams.h"
#include "platform/services/Services.h"

namespace kit {

void ZBMaxManager::InitSdk() {
    platform::IMaxClient& client = platform::Services::Max();
    ZBDebugger::LogDebug("MAX: starting");
    client.SetCreativeDebuggerEnabled(false);
    // Subscribing comes before the start and the loads below, so that even an early loaded or
    // failed event has its handler.
    ZBMaxReward::Instance()->SetRewardCallback();
    ZBMAXBanner::Instance()->SetBannerCallback();
    ZBMaxInter::Instance()->SetInterstitialCallback();
    ZBDebugger::LogDebug("MAX: units subscribed");
    // The key has to be set by the time InitializeSdk runs.
    client.SetSdkKey(ZBStaticParams::MaxSdkKey);
    // Runs on the client's thread: it only logs, and the kit log is thread-safe.
    client.InitializeSdk([] { ZBDebugger::LogDebug("MAX: started"); });
    LoadReward();
    LoadInter();
    LoadBanner();
}

namespace {

// The unit id is tested first, so with an empty id the answer is already true and review mode is
// not asked.
bool BannerRefused() {
    ZBAdsManager* ads = ZBAdsManager::Instance();
    return ads->IsAdUnitEmpty(ZBStaticParams::MaxBannerId, ZBAdsManager::ADType::Banner) || ads->IsReviewModel();
}

}  // namespace

void ZBMaxManager::LoadBanner() {
    // Refusal also removes a banner made earlier, for instance one created before review mode came
    // on.
    if (BannerRefused()) DestroyBanner();
    else ZBMAXBanner::Instance()->LoadBanner();
}

void ZBMaxManager::ShowBanner(int _maxPos) {
    if (BannerRefused()) DestroyBanner();
    else ZBMAXBanner::Instance()->ShowBanner(_maxPos);
}

void ZBMaxManager::HideBanner() {
    // Review mode is not tested here, so a banner already on the screen can still be hidden.
    if (!ZBStaticParams::MaxBannerId.empty()) ZBMAXBanner::Instance()->HideBanner();
}

void ZBMaxManager::DestroyBanner() { ZBMAXBanner::Instance()->DestroyBanner(); }

bool ZBMaxManager::IsBannerReady() { return ZBMAXBanner::Instance()->IsBannerReady(); }

void ZBMaxManager::LoadInter() {
    ZBAdsManager* ads = ZBAdsManager::Instance();
    // Review mode returns before the id test, so a missing interstitial id is not examined there.
    if (ads->IsReviewModel()) return;
    if (ads->IsAdUnitEmpty(ZBStaticParams::MaxInterstitialId, ZBAdsManager::ADType::Interstitial)) return;
    if (ads->UseBidding()) ZBMaxInter::Instance()->LoadInter();
}

// With bidding off the answer is false even if an ad loaded earlier is still ready. One ready unit
// of the two is enough, so the caller cannot tell from this which one it was.
bool ZBMaxManager::IsInterReady() {
    if (!ZBAdsManager::Instance()->UseBidding()) return false;
    ZBMaxInter* inter = ZBMaxInter::Instance();
    return inter->IsInterReady() || inter->IsSpareInterReady();
}

void ZBMaxManager::ShowInter() { ZBMaxInter::Instance()->ShowInter(); }
void ZBMaxManager::ShowSpareInter() { ZBMaxInter::Instance()->ShowSpareInter(); }
double ZBMaxManager::GetInterRevenue() { return ZBMaxInter::Instance()->GetInterRevenue(); }
double ZBMaxManager::GetSpareInterRevenue() { return ZBMaxInter::Instance()->GetSpareInterRevenue(); }

void ZBMaxManager::ShowInterByRevenue() {
    const double main = GetInterRevenue();
    const double spare = GetSpareInterRevenue();
    ZBDebugger::LogDebug("MAX interstitial by revenue: main " + std::to_string(main) + ", spare " +
                         std::to_string(spare));
    if (AdRoute::MaxUnitByRevenue(main, spare) == AdRoute::MaxUnit::Main) ShowInter();
    else ShowSpareInter();
}

void ZBMaxManager::LoadReward() {
    ZBAdsManager* ads = ZBAdsManager::Instance();
    // Review mode shows the review unit only, whatever the bidding switch says.
    if (ads->IsReviewModel()) ZBMaxReward::Instance()->LoadReviewReward();
    else if (ads->UseBidding()) ZBMaxReward::Instance()->LoadReward();
}

// Covers the mediated units only; the review unit has its own check below, which does not depend
// on bidding.
bool ZBMaxManager::IsRewardReady() {
    if (!ZBAdsManager::Instance()->UseBidding()) return false;
    ZBMaxReward* reward = ZBMaxReward::Instance();
    return reward->IsRewardReady() || reward->IsSpareRewardReady();
}

bool ZBMaxManager::IsReviewRewardReady() { return ZBMaxReward::Instance()->IsReviewRewardReady(); }
void ZBMaxManager::ShowReward() { ZBMaxReward::Instance()->ShowReward(); }
void ZBMaxManager::ShowSpareReward() { ZBMaxReward::Instance()->ShowSpareReward(); }
void ZBMaxManager::ShowReviewReward() { ZBMaxReward::Instance()->ShowReviewReward(); }
double ZBMaxManager::GetRewardRevenue() { return ZBMaxReward::Instance()->GetRewardRevenue(); }
double ZBMaxManager::GetSpareRewardRevenue() { return ZBMaxReward::Instance()->GetSpareRewardRevenue(); }

// Same rule as ShowInterByRevenue: -1 stands for a unit that is not ready, and a tie, even at -1,
// goes to the main unit.
void ZBMaxManager::ShowRewardByRevenue() {
    const double main = GetRewardRevenue();
    const double spare = GetSpareRewardRevenue();
    ZBDebugger::LogDebug("MAX rewarded by revenue: main " + std::to_string(main) + ", spare " + std::to_string(spare));
    if (AdRoute::MaxUnitByRevenue(main, spare) == AdRoute::MaxUnit::Main) ShowReward();
    else ShowSpareReward();
}

}  // namespace kit
