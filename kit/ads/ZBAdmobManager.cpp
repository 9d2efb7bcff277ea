/*
 * Puts one front before the AdMob adapters for banner, interstitial, rewarded and splash ads.
 * InitSdk starts the client and, once it is up, requests the first ads and sets the reshow clocks
 * that GetReshowInSec later reads. Interstitial, rewarded and splash loads first pass an ad unit
 * check, while ready, show and revenue calls go straight to the adapter's shared instance. The
 * adapters call back into this class for reloads, for impression tracking and for the placement
 * text dug out of a response.
 */
#include "kit/ads/ZBAdmobManager.h"

#include <nlohmann/json.hpp>

#include "kit/ads/OnMainThread.h"
#include "kit/ads/ZBAdmobBanner.h"
#include "kit/ads/ZBAdmobInter.h"
#include "kit/ads/ZBAdmobReward.h"
#include "kit/ads/ZBAdmobSplash.h"
#include "kit/ads/ZBAdmobTools.h"
#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBInterstitialAd.h"
#include "kit/analytics/AnalyticsTexts.h"
#include "kit/analytics/ZBAnalyticsManager.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBStaticParams.h"
#include "platform/services/Services.h"

namespace kit {

namespace {

using S = ZBInnerStaticSting;
ZBAdsManager& Ads() { return *ZBAdsManager::Instance(); }

}  // namespace

void ZBAdmobManager::InitSdk() {
    // The loads wait inside the callback because they need a started client. The callback is
    // passed through OnMainThreadDo, since the adapters keep their state on the main thread.
    platform::Services::Admob().Initialize(OnMainThreadDo(this, [](ZBAdmobManager&) {
        LoadReward();
        LoadInter();
        LoadBanner();
        LoadSplash();
        // Both clocks start now, so the reshow interval is measured from the client's start until
        // a first close moves it. Left at 0, they would count the time before that as well.
        ZBAdmobInter::Instance()->reshowInSecIv = ZBInterstitialAd::Now();
        ZBAdmobReward::Instance()->reshowInSecRv = ZBInterstitialAd::Now();
        ZBDebugger::LogDebug("AdMob started");
    }));
}

// Retries and reloads after a show also enter here, so a unit that is empty by then stops the
// chain instead of sending a request.
void ZBAdmobManager::LoadInter() {
    if (!Ads().IsAdUnitEmpty(ZBStaticParams::AdmobInterstitialId, ADType::Interstitial))
        ZBAdmobInter::Instance()->LoadInter();
}
void ZBAdmobManager::LoadReward() {
    if (!Ads().IsAdUnitEmpty(ZBStaticParams::AdmobRewardedId, ADType::Reward)) ZBAdmobReward::Instance()->LoadReward();
}
void ZBAdmobManager::LoadSplash() {
    if (!Ads().IsAdUnitEmpty(ZBStaticParams::AdmobAppOpenId, ADType::Splash)) ZBAdmobSplash::Instance()->LoadSplash();
}

bool ZBAdmobManager::IsReadyInter() { return ZBAdmobInter::Instance()->IsReadyInter(); }
bool ZBAdmobManager::IsReadyReward() { return ZBAdmobReward::Instance()->IsReadyReward(); }
bool ZBAdmobManager::IsReadySplash() { return ZBAdmobSplash::Instance()->IsReadySplash(); }
void ZBAdmobManager::ShowInter() { ZBAdmobInter::Instance()->ShowInter(); }
void ZBAdmobManager::ShowReward() { ZBAdmobReward::Instance()->ShowReward(); }
void ZBAdmobManager::ShowSplash(ZBAdsManager::SplashType type) { ZBAdmobSplash::Instance()->ShowSplash(type); }
double ZBAdmobManager::GetInterRevenue() { return ZBAdmobInter::Instance()->GetInterRevenue(); }
double ZBAdmobManager::GetRewardRevenue() { return ZBAdmobReward::Instance()->GetRewardRevenue(); }

// There is no unit check at this level; the banner adapter checks the unit of each slot itself, so
// one empty unit does not hold back the other slot.
void ZBAdmobManager::LoadBanner() { ZBAdmobBanner::Instance()->SetBanner(); }

void ZBAdmobManager::ShowBanner(ZBAdsManager::ZBBannerType type, platform::AdmobAdPosition position) {
    // The unit must belong to the slot being asked for, because either one can be configured
    // without the other.
    const std::string& unit = type == ZBAdsManager::ZBBannerType::Collapsible ? ZBStaticParams::AdmobCollapsibleBannerId
                                                                              : ZBStaticParams::AdmobBannerId;
    // When either test holds, the request removes the views of both slots rather than leaving an
    // earlier banner on screen.
    if (Ads().IsAdUnitEmpty(unit, ADType::Banner) || Ads().IsReviewModel()) DestoryBanner();
    else ZBAdmobBanner::Instance()->ShowBanner(type, position);
}

void ZBAdmobManager::HideBanner() { ZBAdmobBanner::Instance()->HideBanner(); }
void ZBAdmobManager::DestoryBanner() { ZBAdmobBanner::Instance()->DestoryBanner(); }
bool ZBAdmobManager::IsReadyBanner(ZBAdsManager::ZBBannerType type) {
    return ZBAdmobBanner::Instance()->IsReadyBanner(type);
}

// True until the first request to show that format; the adapter clears its flag. Formats without
// such a flag answer false.
bool ZBAdmobManager::GetfirstShow(ADType type) {
    if (type == ADType::Reward) return ZBAdmobReward::Instance()->rvFirstShow;
    if (type == ADType::Interstitial) return ZBAdmobInter::Instance()->ivFirstShow;
    return false;
}

bool ZBAdmobManager::GetReshowInSec(ADType type) {
    const std::int32_t r = Ads().admob_reshow_in_sec;
    // The value -1 turns the reshow rule off, so nothing is ever due.
    if (r == -1) return false;
    float since = 0;
    if (type == ADType::Reward) since = ZBInterstitialAd::Now() - ZBAdmobReward::Instance()->reshowInSecRv;
    else if (type == ADType::Interstitial) since = ZBInterstitialAd::Now() - ZBAdmobInter::Instance()->reshowInSecIv;
    else return false;
    // The comparison is strict. With r = 30, an ad closed exactly 30 seconds ago is not yet due,
    // and one closed 30.5 seconds ago is.
    const bool due = since > static_cast<float>(r);
    ZBDebugger::LogDebug("AdMob reshow due " + std::to_string(due) + " for " + std::string(ZBAdsManager::MemberName(type)));
    return due;
}

bool ZBAdmobManager::UseGoogleFirstPrice() {
    // Off unless the remote text equals SwitchOn exactly; a missing key falls back to SwitchOff.
    // The answer is read anew on each call, so a changed remote value switches the revenue source
    // of the interstitial adapter at once.
    return ZBAdsHooks::GetRemoteConfigStr(firstPriceKey, S::SwitchOff) == S::SwitchOn;
}

void ZBAdmobManager::TrackAdImpression(const platform::AdmobAdapterResponseInfo& adapter,
                                       const platform::AdmobAdValue& value, ADType type, const std::string& placement) {
    // Converts millionths to currency units: 1500000 micros give 1.5. The division is done in
    // float and then widened, so rev carries float precision even though it is a double.
    const double rev = static_cast<float>(value.valueMicros) / 1000000.0f;
    ZBAnalyticsManager* analytics = ZBAnalyticsManager::Instance();
    using Track = ZBAnalyticsManager::ZBRevenueTrackType;
    // The same impression goes to three receivers: attribution, Firebase and the analytics
    // manager. A new field has to be added to each call by itself, as they share no common record.
    platform::Services::Attribution().TrackAdRevenue({analytics->GetRevenueTrackSource(Track::AdjustSource), rev,
                                                      value.currencyCode, adapter.adSourceName, placement,
                                                      adapter.adSourceInstanceName});
    const std::string format(ZBAdsManager::MemberName(type));
    platform::Services::Firebase().LogEvent(analytics->GetRevenueTrackSource(Track::FirebaseSource),
                                            {{texts::kRevenuePlatformKey, std::string(S::AdmobPlatformText)},
                                             {texts::kRevenueNetworkKey, adapter.adSourceName},
                                             {texts::kRevenueUnitKey, adapter.adSourceInstanceName},
                                             {texts::kRevenueFormatKey, format},
                                             {texts::kRevenueValueKey, rev},
                                             {texts::kRevenueCurrencyKey, value.currencyCode}});
    analytics->Track(texts::kTdRevenueEvent, {{texts::kRevenuePlatformKey, S::AdmobPlatformText},
                                              {texts::kRevenueNetworkKey, adapter.adSourceName},
                                              {texts::kRevenueUnitKey, adapter.adSourceInstanceName},
                                              {texts::kRevenueFormatKey, format},
                                              {texts::kRevenueValueKey, static_cast<float>(rev)},
                                              {texts::kRevenueCurrencyKey, texts::kRevenueCurrency}});
    ZBDebugger::LogDebug("AdMob revenue " + ZBAdmobTools::PaidText(value) + " from " + adapter.adSourceName + " (" +
                         adapter.adSourceId + ") " + format);
}

std::string ZBAdmobManager::ParseResponseInfo(const platform::AdmobResponseInfo& responseInfo) const {
    // The last argument turns exceptions off, so text that is not valid JSON gives a discarded
    // value, which the next line turns into an empty result.
    const nlohmann::json doc = nlohmann::json::parse(responseInfo.ToString(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return "";
    // Walks three nested keys and gives up with an empty string at the first one that is missing
    // or, for the outer two, not an object. Callers can therefore pass the result on without a
    // check of their own.
    auto first = doc.find(S::ResponsePathFirst);
    if (first == doc.end()) return "";
    if (!first->is_object()) return "";
    auto second = first->find(S::ResponsePathSecond);
    if (second == first->end() || !second->is_object()) return "";
    auto third = second->find(S::ResponsePathThird);
    if (third == second->end()) return "";
    // A string is returned without its JSON quotes, and any other value as its JSON text: "abc"
    // gives abc, and the number 12 gives 12.
    return third->is_string() ? third->get<std::string>() : third->dump();
}

}  // namespace kit
