/*
 * Builds the questions the routing asks about one full-screen type by binding each to a call on
 * the live managers. Building the probe queries no network: the bound calls read the state of the
 * moment when the routing makes them. Both types go through one builder, and the calls that differ
 * between them come from a table picked by type. The overload with a model takes the finished
 * probe and replaces just its bidding and model answers.
 */
#include "kit/ads/LiveAdProbe.h"

#include <string>

#include "kit/ads/ZBAdmobManager.h"
#include "kit/ads/ZBAnythinkManager.h"
#include "kit/ads/ZBH5Ad.h"
#include "kit/ads/ZBMaxManager.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBStaticParams.h"

namespace kit {

namespace {

using ADType = ZBAdsManager::ADType;

// The manager is fetched anew for each question, so a probe holds no pointer to it.
ZBAdsManager& Ads() { return *ZBAdsManager::Instance(); }

/// What differs between the two full-screen types: which network calls answer.
struct TypeCalls {
    const char* name;
    bool (*admobReady)();
    bool (*toponReady)();
    bool (*maxReady)();
    double (*maxRevenue)();
    double (*maxSpareRevenue)();
    double (*admobRevenue)();
    // A pointer, not a copy, so the prices carry the unit id as it is when they are asked for,
    // even if it was set after the table was built.
    const std::string* toponUnitId;
};

// The tables are function-local statics that live until the program ends. The probe's lambdas keep
// a reference to one after LiveAdProbe has returned, which would dangle if the table were a local
// or a temporary.
const TypeCalls& CallsFor(ADType type) {
    static const TypeCalls inter{"Interstitial",
                                 &ZBAdmobManager::IsReadyInter,
                                 &ZBAnythinkManager::IsReadyInter,
                                 &ZBMaxManager::IsInterReady,
                                 &ZBMaxManager::GetInterRevenue,
                                 &ZBMaxManager::GetSpareInterRevenue,
                                 &ZBAdmobManager::GetInterRevenue,
                                 &ZBStaticParams::TopOnInterstitialId};
    static const TypeCalls reward{"Rewarded",
                                  &ZBAdmobManager::IsReadyReward,
                                  &ZBAnythinkManager::IsReadyReward,
                                  &ZBMaxManager::IsRewardReady,
                                  &ZBMaxManager::GetRewardRevenue,
                                  &ZBMaxManager::GetSpareRewardRevenue,
                                  &ZBAdmobManager::GetRewardRevenue,
                                  &ZBStaticParams::TopOnRewardedId};
    // A type other than Interstitial gets the rewarded calls.
    return type == ADType::Interstitial ? inter : reward;
}

}  // namespace

AdRoute::Probe LiveAdProbe(ADType type) {
    const TypeCalls& c = CallsFor(type);
    AdRoute::Probe p;
    p.useBidding = [] { return Ads().UseBidding(); };
    p.model = [type] { return Ads().GetAdsModelModel(type); };
    p.prior = [type, &c] {
        const ZBAdsManager::PlatformType v = Ads().GetPriorPlatform(type);
        ZBDebugger::LogDebug(std::string(c.name) + " priority platform: " + std::string(ZBAdsManager::MemberName(v)));
        return v;
    };
    p.admobReady = c.admobReady;
    p.toponReady = c.toponReady;
    p.maxReady = c.maxReady;
    p.admobFirstShow = [type] { return ZBAdmobManager::GetfirstShow(type); };
    p.admobReshowDue = [type] { return ZBAdmobManager::GetReshowInSec(type); };
    p.googleFirstPrice = [] { return ZBAdmobManager::UseGoogleFirstPrice(); };
    p.prices = [&c] {
        AdRoute::Prices prices;
        prices.maxSpare = c.maxSpareRevenue();
        prices.max = c.maxRevenue();
        // H5 and AdMob are asked for revenue only when they report a ready ad, and otherwise count
        // as -1. The two MAX figures are taken as their calls return them.
        prices.h5 = ZBH5Ad::H5AdsReady() ? ZBH5Ad::GetCurrentAdRevenue() : -1;
        prices.admob = c.admobReady() ? c.admobRevenue() : -1;
        prices.toponUnitId = *c.toponUnitId;
        // TopOn shows as 0 in this log line because only its unit id is known here, not a price.
        ZBDebugger::LogDebug(std::string(c.name) + " prices: topon 0, max " + std::to_string(prices.max) + ", admob " +
                             std::to_string(prices.admob) + ", h5 " + std::to_string(prices.h5) + ", max spare " +
                             std::to_string(prices.maxSpare));
        return prices;
    };
    return p;
}

AdRoute::Probe LiveAdProbe(ADType type, ZBAdsManager::AdsModel model) {
    AdRoute::Probe p = LiveAdProbe(type);
    p.useBidding = [] { return true; };
    p.model = [model] { return model; };
    return p;
}

}  // namespace kit
