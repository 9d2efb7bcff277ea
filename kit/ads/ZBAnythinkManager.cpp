/*
 * Starts the TopOn client and routes load, readiness and show calls to the rewarded and
 * interstitial units. Loading and readiness pass a common gate; the show calls do not, so callers
 * check readiness first.
 */
#include "kit/ads/ZBAnythinkManager.h"

#include "kit/ads/ZBAdsManager.h"
#include "kit/ads/ZBAnythinkInter.h"
#include "kit/ads/ZBAnythinkReward.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBOtherConfigs.h"
#include "kit/core/ZBStaticParams.h"
#include "platform/services/Services.h"

namespace kit {

namespace {

// The remote bidding switch is tested last, so it is read only when the client runs and the unit
// is set.
bool Gate(const std::string& unit) {
    return ZBAnythinkManager::Instance()->m_isInitTopOn && !unit.empty() && ZBAdsManager::Instance()->UseBidding();
}

}  // namespace

void ZBAnythinkManager::InitSdk() {
    if (m_isInitTopOn || !ZBAdsManager::Instance()->UseBidding() || ZBStaticParams::TopOnAppId.empty() ||
        ZBStaticParams::TopOnAppKey.empty())
        return;
    platform::ITopOnClient& client = platform::Services::TopOn();
    client.SetDebugLog(ZBOtherConfigs::IsDebugLog());
    client.Init(ZBStaticParams::TopOnAppId, ZBStaticParams::TopOnAppKey);
    // Must come before the two loads: Gate reads this flag and would refuse both units.
    m_isInitTopOn = true;
    ZBDebugger::LogDebug("TopOn started");
    LoadReward();
    LoadInter();
}

void ZBAnythinkManager::LoadReward() {
    if (Gate(ZBStaticParams::TopOnRewardedId)) ZBAnythinkReward::Instance()->LoadReward();
}

// Has no gate here, unlike LoadReward, because the interstitial unit calls UnitGate itself.
void ZBAnythinkManager::LoadInter() { ZBAnythinkInter::Instance()->LoadInter(); }

bool ZBAnythinkManager::IsReadyInter() { return ZBAnythinkInter::Instance()->IsInterReady(); }

bool ZBAnythinkManager::IsReadyReward() {
    return Gate(ZBStaticParams::TopOnRewardedId) && ZBAnythinkReward::Instance()->IsRewardReady();
}

void ZBAnythinkManager::ShowInter() { ZBAnythinkInter::Instance()->ShowInter(); }
void ZBAnythinkManager::ShowReward() { ZBAnythinkReward::Instance()->ShowReward(); }

bool ZBAnythinkManager::UnitGate(const std::string& unit) { return Gate(unit); }

}  // namespace kit
