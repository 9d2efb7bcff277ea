/*
 * Starts the ad sources, keeps the mediation settings, and passes show, hide and readiness
 * requests on to the front of each ad type. Settings travel from the remote text through
 * AdConfig::FromJson into ApplyAdsData, and GetAdsModelModel and GetPriorPlatform later decide
 * from the joined priority lists stored there. Where price decides, GetCustomContentInfo has the
 * host's comparator name the winning source. PauseGame and ResumeGame bracket a full-screen show
 * through focusTaken_, which IsFullScreenAdOnScreen reads too, so each pause needs its resume
 * before the next show can take the focus.
 */
#include "kit/ads/ZBAdsManager.h"

#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "kit/ads/AdRoute.h"
#include "kit/ads/DocumentFields.h"
#include "kit/ads/ZBAdmobManager.h"
#include "kit/ads/ZBAdmobSplash.h"
#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBAnythinkManager.h"
#include "kit/ads/ZBBannerAd.h"
#include "kit/ads/ZBH5Ad.h"
#include "kit/ads/ZBNativeAd.h"
#include "kit/ads/ZBInterstitialAd.h"
#include "kit/ads/ZBMaxManager.h"
#include "kit/ads/ZBRewardAd.h"
#include "kit/ads/ZBSplashAd.h"
#include "kit/core/GameListeners.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

namespace kit {

namespace {

using nlohmann::json;

using docfields::ReadInt32;
using docfields::ReadList;
using docfields::ReadText;

// Puts the separator before each entry but the first: {"topon", "max"} gives "topon,max", one
// entry comes out unchanged, and no entries give an empty text. GetPriorPlatform depends on this,
// since the joined text can equal a platform name only if the list named that platform alone.
std::string Join(const std::vector<std::string>& list) {
    std::string joined;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) joined += ZBAdsManager::listSeparator;
        joined += list[i];
    }
    return joined;
}

}  // namespace

std::optional<ZBAdsManager::AdConfig> ZBAdsManager::AdConfig::FromJson(std::string_view text, std::string* error) {
    // Gives a caller that passes null a local place for the reason, so the code below can write to
    // *error without testing it each time.
    std::string ignored;
    if (!error) error = &ignored;
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a parse failure comes back as a discarded value. Testing that first
    // keeps the two reasons apart: "{" is not JSON, while "[1]" is JSON but fails the object test
    // below.
    if (doc.is_discarded()) {
        *error = text.empty() ? "the document is empty" : "the document is not JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        *error = "the document is not a JSON object";
        return std::nullopt;
    }
    AdConfig c;
    // The && chain stops at the first reader that refuses its field, so no later reader can
    // overwrite the reason in *error. The true passed for interstitial_prior and rewarded_prior is
    // what makes those two lists required. A new key has to join this chain, or its value would
    // never be checked.
    const bool ok = ReadList(doc, "admob_interstitial_units", c.admob_interstitial_units, false, error) &&
                    ReadList(doc, "admob_splash_units", c.admob_splash_units, false, error) &&
                    ReadList(doc, "admob_rewarded_units", c.admob_rewarded_units, false, error) &&
                    ReadList(doc, "admob_banner_units", c.admob_banner_units, false, error) &&
                    ReadList(doc, "admob_native_units", c.admob_native_units, false, error) &&
                    ReadText(doc, "topon_app_id", c.topon_app_id, error) &&
                    ReadText(doc, "topon_app_key", c.topon_app_key, error) &&
                    ReadList(doc, "topon_interstitial_units", c.topon_interstitial_units, false, error) &&
                    ReadList(doc, "topon_splash_units", c.topon_splash_units, false, error) &&
                    ReadList(doc, "topon_rewarded_units", c.topon_rewarded_units, false, error) &&
                    ReadList(doc, "topon_banner_units", c.topon_banner_units, false, error) &&
                    ReadList(doc, "topon_native_units", c.topon_native_units, false, error) &&
                    ReadText(doc, "levelplay_app_key", c.levelplay_app_key, error) &&
                    ReadList(doc, "interstitial_prior", c.interstitial_prior, true, error) &&
                    ReadList(doc, "splash_prior", c.splash_prior, false, error) &&
                    ReadList(doc, "rewarded_prior", c.rewarded_prior, true, error) &&
                    ReadList(doc, "banner_prior", c.banner_prior, false, error) &&
                    ReadList(doc, "native_prior", c.native_prior, false, error) &&
                    ReadInt32(doc, "admob_reshow_in_sec", c.admob_reshow_in_sec, error) &&
                    ReadInt32(doc, "ad_expire_in_sec", c.ad_expire_in_sec, error);
    // At this point c may be half filled, so it is dropped whole instead of being returned with
    // some fields read and others at their defaults.
    if (!ok) return std::nullopt;
    return c;
}

// Lenient where AdConfig::FromJson is strict: each field is tested by itself and a bad one costs
// only itself. For example, {"isReady": true, "isLoading": 1} gives isReady true and leaves
// isLoading false, because 1 is a number and not a boolean.
std::optional<ZBAdsManager::TopOnCallback> ZBAdsManager::TopOnCallback::FromJson(std::string_view text) {
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    TopOnCallback state;
    if (auto it = doc.find("isLoading"); it != doc.end() && it->is_boolean()) state.isLoading = it->get<bool>();
    if (auto it = doc.find("isReady"); it != doc.end() && it->is_boolean()) state.isReady = it->get<bool>();
    auto info = doc.find("adInfo");
    // The two flags are already read, so a state without ad details still answers the readiness
    // checks of the TopOn units, which look at isReady alone.
    if (info == doc.end() || !info->is_object()) return state;
    if (auto it = info->find("publisher_revenue"); it != info->end() && it->is_number()) {
        const double v = it->get<double>();
        state.adInfo.publisher_revenue = std::isfinite(v) && v >= 0 ? v : 0;
    }
    if (auto it = info->find("adunit_id"); it != info->end() && it->is_string()) state.adInfo.adunit_id = it->get<std::string>();
    if (auto it = info->find("network_firm_id"); it != info->end()) {
        // Assigned only when the value converts to a 32-bit integer; otherwise the id keeps its
        // default of 0.
        if (auto v = platform::JsonInteger<std::int32_t>(*it)) state.adInfo.network_firm_id = *v;
    }
    return state;
}

void ZBAdsManager::InitializeSdk(std::function<void()> initCallback) {
    // The flag is set on the last line, after every source has been started. A call made after
    // that returns here, and the callback it brought is never called.
    if (isInitialized) return;
    ZBH5Ad::Instance()->InitSdk();
    ZBAdmobManager::Instance()->InitSdk();
    ZBMaxManager::InitSdk();
    ZBAnythinkManager::Instance()->InitSdk();
    ZBAdsHooks::GetRemoteConfigStr(ZBInnerStaticSting::AdsStartReadKey, "");
    // Filled in before InitSplash, because the app-open policy works through these functions. They
    // capture nothing and look up the AdMob classes at each call, so no pointer is kept here that
    // could outlive its object.
    ZBSplashAd::appOpenUnit = {[] { ZBAdmobManager::LoadSplash(); }, [] { return ZBAdmobManager::IsReadySplash(); },
                               [](SplashType type) { ZBAdmobManager::ShowSplash(type); },
                               [] { return ZBAdmobSplash::Instance()->IsOnScreen(); }};
    ZBSplashAd::Instance()->InitSplash(std::move(initCallback));
    isInitialized = true;
}

void ZBAdsManager::SetLogEnable(bool enable) { platform::Services::Max().SetVerboseLogging(enable); }

void ZBAdsManager::ShowInterstitial(const std::string& adPos, ZBIVADType ivType,
                                    std::function<void(bool)> closeCallback) {
    ZBInterstitialAd::Instance()->ShowInterstitial(adPos, ivType, std::move(closeCallback));
}
bool ZBAdsManager::IsInterstitialReady(const std::string& adPos, ZBIVADType ivType) {
    return ZBInterstitialAd::Instance()->IsInterstitialReady(adPos, ivType);
}
void ZBAdsManager::ShowRewardedAd(const std::string& adPos, std::function<void(bool)> rewardCallback,
                                  std::function<void()> showFailCallback, bool useSdkToast,
                                  const std::string& toastContent) {
    ZBRewardAd::Instance()->ShowRewardedAd(adPos, std::move(rewardCallback), std::move(showFailCallback), useSdkToast,
                                           toastContent);
}
bool ZBAdsManager::IsRewardedAdReady() { return ZBRewardAd::Instance()->IsRewardedAdReady(); }

void ZBAdsManager::ShowBanner(ZBBannerType _bannerType, int _googlePos, int) {
    ZBBannerAd::Instance()->ShowBanner(_bannerType, _googlePos);
}
void ZBAdsManager::HideBanner() { ZBBannerAd::Instance()->HideBanner(); }
void ZBAdsManager::ShowNative(const platform::Rect& pRect, const platform::Camera* pCam, const std::string& pAdPos) {
    ZBNativeAd::Instance()->ShowNative(pRect, pCam, pAdPos);
}
void ZBAdsManager::RemoveNative() { ZBNativeAd::Instance()->RemoveNative(); }
bool ZBAdsManager::IsNativeReady() { return ZBNativeAd::Instance()->IsNativeReady(); }
void ZBAdsManager::LoadNative() { ZBNativeAd::Instance()->LoadNative(); }

// Can run many times, once for each completed fetch. An empty or malformed text is refused by
// ApplyAdsData, so a bad fetch leaves the last accepted settings in force.
void ZBAdsManager::SetAdsData() {
    const std::string json = ZBAdsHooks::GetRemoteConfigStr(adConfigKey, "");
    ZBDebugger::LogDebug("Ads mediation settings: " + json);
    ApplyAdsData(json);
}

bool ZBAdsManager::ApplyAdsData(std::string_view json) {
    std::string error;
    // Parsed into a separate object first, so a refusal further down has not yet touched a member.
    std::optional<AdConfig> config = AdConfig::FromJson(json, &error);
    if (!config) {
        platform::Log::Errorf("Ads mediation settings refused ({}); the earlier settings stay", error);
        return false;
    }
    // An accepted empty list joins to an empty text, which switches that ad type back from Prior
    // to Bidding. Likewise a document without admob_reshow_in_sec stores 0 here, replacing the -1
    // that means not set.
    interstitialPrior = Join(config->interstitial_prior);
    rewardedPrior = Join(config->rewarded_prior);
    admob_reshow_in_sec = config->admob_reshow_in_sec;
    ad_expire_in_sec = config->ad_expire_in_sec;
    return true;
}

// Looks only at whether the list is empty, not at what it names. With rewardedPrior at "topon,max"
// the answer is Prior, yet GetPriorPlatform gives Null for the same text, so a caller on the Prior
// route must be ready for Null.
ZBAdsManager::AdsModel ZBAdsManager::GetAdsModelModel(ADType adType) const {
    const bool prior = (adType == ADType::Reward && !rewardedPrior.empty()) ||
                       (adType == ADType::Interstitial && !interstitialPrior.empty());
    const AdsModel model = prior ? AdsModel::Prior : AdsModel::Bidding;
    platform::Log::Infof("Ads model of {}: {}", MemberName(adType), MemberName(model));
    return model;
}

ZBAdsManager::PlatformType ZBAdsManager::GetPriorPlatform(ADType adType) const {
    const std::string* list = adType == ADType::Reward         ? &rewardedPrior
                              : adType == ADType::Interstitial ? &interstitialPrior
                                                               : nullptr;
    if (!list) return PlatformType::Null;
    // The whole joined text is compared, with case: "topon" matches, while "TopOn", "topon " and
    // "topon,max" all fall through to Null.
    if (*list == toponPlatformName) return PlatformType::Topon;
    if (*list == maxPlatformName) return PlatformType::MAX;
    if (*list == admobPlatformName) return PlatformType::Admob;
    return PlatformType::Null;
}

// Online is the fallback handed to the remote read, and the comparison is exact, so a remote
// "review" in lower case does not switch the mode on.
bool ZBAdsManager::IsReviewModel() const {
    return ZBAdsHooks::GetRemoteConfigStr(ZBInnerStaticSting::ReviewModeKey, MemberName(ZBArraignmentModeType::Online)) ==
           MemberName(ZBArraignmentModeType::Review);
}

// The answer can change between two calls when the remote value does, so code that needs one
// steady answer through several steps should keep the result. Any text other than exactly SwitchOn
// counts as off.
bool ZBAdsManager::UseBidding() const {
    const std::string value =
        ZBAdsHooks::GetRemoteConfigStr(ZBInnerStaticSting::BiddingKey, ZBInnerStaticSting::BiddingDefault);
    ZBDebugger::LogDebug("Ads bidding switch: " + value);
    return value == ZBInnerStaticSting::SwitchOn;
}

// Tests for emptiness alone; an id that is set but wrong passes. Each call with an empty id writes
// the error line again.
bool ZBAdsManager::IsAdUnitEmpty(const std::string& unitId, ADType type) const {
    if (!unitId.empty()) return false;
    ZBDebugger::LogError("The " + std::string(MemberName(type)) + " ad unit id is empty: nothing loads or shows");
    return true;
}

ZBAdsManager::ZBRevenueAdsType ZBAdsManager::GetCustomContentInfo(double maxPrice, double admobPrice, double h5Price,
                                                                  double maxSparePrice,
                                                                  const std::string& toponAdUnitId) const {
    // Filled by position, and four of the five values are doubles, so swapping two would compile
    // and quietly credit one network with another's price. The order here is MAX, AdMob, H5, MAX
    // spare, TopOn unit, which is not the order of revenueLabels.
    const AdRoute::Prices prices{maxPrice, admobPrice, h5Price, maxSparePrice, toponAdUnitId};
    // An empty optional stands for a failed comparison; it goes to WinnerFromLabel as it is, and
    // the log line shows it as an empty label.
    const std::optional<std::string> label = AdRoute::HostComparator()(AdRoute::BuildPriceEntries(prices));
    const ZBRevenueAdsType winner = AdRoute::WinnerFromLabel(label);
    ZBDebugger::LogDebug("Price comparison: " + label.value_or("") + " -> " + std::string(MemberName(winner)));
    return winner;
}

void ZBAdsManager::PauseGame() {
    // One pause per show: an H5 show that a front has paused already is not heard twice.
    if (std::exchange(focusTaken_, true)) return;
    // Both marks are set before the listener runs, so whatever the game does from there already
    // finds the screen taken, and a nested PauseGame returns at once.
    ZBSplashAd::Instance()->otherAdsOnShow = true;
    if (auto& listener = GameListeners::Get().SetGameFocusListener) listener(false);
}

void ZBAdsManager::ResumeGame() {
    // Reads and clears the mark in one step, before the listener. If the game shows its next ad
    // from the listener, PauseGame finds false, takes the focus again, and nothing after the
    // listener call undoes that.
    if (!std::exchange(focusTaken_, false)) return;
    // Before the listener: the game may show its next ad from there.
    ZBSplashAd::Instance()->otherAdsOnShow = false;
    if (auto& listener = GameListeners::Get().SetGameFocusListener) listener(true);
}

bool ZBAdsManager::IsFullScreenAdOnScreen() const {
    // The app-open unit is asked directly, so its ad counts even if PauseGame was not called for
    // it.
    return focusTaken_ || ZBAdmobSplash::Instance()->IsOnScreen();
}

// The switch has no default, so a compiler can warn when a new enumerator lacks a name; the final
// return covers integers cast to the enum outside its members. The views point at string literals
// and stay valid for the whole run.
std::string_view ZBAdsManager::MemberName(ADType v) {
    switch (v) {
        case ADType::Banner: return "Banner";
        case ADType::Interstitial: return "Interstitial";
        case ADType::Reward: return "Reward";
        case ADType::Native: return "Native";
        case ADType::Splash: return "Splash";
    }
    return "Unknown";
}

std::string_view ZBAdsManager::MemberName(PlatformType v) {
    switch (v) {
        case PlatformType::Admob: return "Admob";
        case PlatformType::Topon: return "Topon";
        case PlatformType::MAX: return "MAX";
        case PlatformType::H5: return "H5";
        case PlatformType::Null: return "NULL";
    }
    return "NULL";
}

std::string_view ZBAdsManager::MemberName(AdsModel v) { return v == AdsModel::Prior ? "Prior" : "Bidding"; }

// More than log text: IsReviewModel compares these names with the remote value, so changing one
// changes which remote text turns review mode on.
std::string_view ZBAdsManager::MemberName(ZBArraignmentModeType v) {
    return v == ZBArraignmentModeType::Review ? "Review" : "Online";
}

std::string_view ZBAdsManager::MemberName(ZBRevenueAdsType v) {
    switch (v) {
        case ZBRevenueAdsType::Topon: return "Topon";
        case ZBRevenueAdsType::MaxSpare: return "MaxSpare";
        case ZBRevenueAdsType::Max: return "Max";
        case ZBRevenueAdsType::H5: return "H5";
        case ZBRevenueAdsType::Admob: return "Admob";
        case ZBRevenueAdsType::Null: return "NULL";
    }
    return "NULL";
}

}  // namespace kit
