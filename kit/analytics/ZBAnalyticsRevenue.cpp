// ZBAnalyticsManager: ad revenue reports and purchase events.
#include "kit/analytics/AnalyticsTexts.h"
#include "kit/analytics/PurchaseCounters.h"
#include "kit/analytics/RemoteText.h"
#include "kit/analytics/ZBAdjustManager.h"
#include "kit/analytics/ZBAnalyticsManager.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBTools.h"
#include "platform/services/Services.h"

namespace kit {

// Chooses between a primary and an alternative text for one revenue report, using a remotely
// configured split and a random draw. Each type has its own remote key and its own pair of texts.
std::string ZBAnalyticsManager::GetRevenueTrackSource(ZBRevenueTrackType type) {
    const int draw = Sources().randomInt();  // a fresh draw on every call
    const bool adjust = type == ZBRevenueTrackType::AdjustSource;
    const std::string primary = adjust ? texts::kAdjustSourcePrimary : texts::kFirebaseRevenuePrimary;
    const std::string alternative = adjust ? texts::kAdjustSourceAlternative : texts::kFirebaseRevenueAlternative;
    auto list = RevenueSplit::Parse(
        GetRemoteConfigStr(adjust ? texts::kAdjustRevenueSplitKey : texts::kFirebaseRevenueSplitKey, ""));
    std::string choice = RevenueSplit::Choose(list, primary, alternative, draw);
    // The split may be absent. Choose takes it either way and still returns a text, but RateOf
    // needs the list itself, so the log line is written only when there is one.
    if (list)
        ZBDebugger::LogDebug(std::string(adjust ? "AdjustSource" : "FirebaseSource") + " draw " + std::to_string(draw) +
                             " rate " + std::to_string(RevenueSplit::RateOf(*list, primary)) + " -> " + choice);
    return choice;
}

// Sends one ad impression to three services: the attribution client, Firebase and ThinkingData.
// The amount is passed on unchanged and labelled with kRevenueCurrency, so callers must supply it
// in that currency; nothing is converted here. Placement goes only to attribution, while the
// platform text and the format go only to the other two.
void ZBAnalyticsManager::ReportRevenue(const std::string& platformText, const std::string& network,
                                       const std::string& unit, const std::string& format, double revenue,
                                       const std::string& placement) {
    // The fields are filled by position. Network, unit and placement are all strings, so swapping
    // two of them would still compile and only show up as wrong reports.
    platform::AdjustAdRevenue record{GetRevenueTrackSource(ZBRevenueTrackType::AdjustSource), revenue,
                                     texts::kRevenueCurrency, network, unit, placement};
    platform::Services::Attribution().TrackAdRevenue(record);

    // This is a second call with its own draw, so the choice made for Firebase doesn't depend on
    // the one made for attribution a moment before.
    platform::Services::Firebase().LogEvent(GetRevenueTrackSource(ZBRevenueTrackType::FirebaseSource),
                                            {{texts::kRevenuePlatformKey, platformText},
                                             {texts::kRevenueNetworkKey, network},
                                             {texts::kRevenueUnitKey, unit},
                                             {texts::kRevenueFormatKey, format},
                                             {texts::kRevenueValueKey, revenue},
                                             {texts::kRevenueCurrencyKey, std::string(texts::kRevenueCurrency)}});
    // Built once and used for both the log and the ThinkingData event, so the log shows exactly
    // the properties that are sent.
    ParamMap props = {{texts::kRevenuePlatformKey, platformText}, {texts::kRevenueNetworkKey, network},
                      {texts::kRevenueUnitKey, unit},             {texts::kRevenueFormatKey, format},
                      {texts::kRevenueValueKey, revenue},         {texts::kRevenueCurrencyKey, texts::kRevenueCurrency}};
    ZBDebugger::LogDebug("Revenue " + props.dump());
    platform::Services::ThinkingData().Track(texts::kTdRevenueEvent, props);
}

void ZBAnalyticsManager::TrackRevenueEvent(const MaxImpression& i) {
    ReportRevenue(texts::kMaxPlatform, i.networkName, i.adUnitId, i.adFormat, i.revenue, i.placement);
}

void ZBAnalyticsManager::TrackTopOnRevenueEvent(const TopOnAdEvent& e) {
    // TopOn gives the network as a number, so its name is made from the prefix and that number:
    // firm id 7 becomes the prefix followed by "7".
    ReportRevenue(texts::kTopOnPlatform, texts::kTopOnNetworkPrefix + std::to_string(e.networkFirmId), e.adUnitId,
                  e.adFormat, e.publisherRevenue, e.networkPlacementId);
}

void ZBAnalyticsManager::TrackH5RevenueEvent(double revenue, const std::string& adFormat) {
    // There is no separate network, unit or placement for this source, so one text fills those
    // three and the platform as well. Only the format and the amount differ between reports.
    ReportRevenue(texts::kH5Text, texts::kH5Text, texts::kH5Text, adFormat, revenue, texts::kH5Text);
}

// Sends the rewarded-show event when the number of shows equals a configurable threshold, unless
// the stored mark says it was sent already. The mark is tested first, so after a successful send
// nothing else is looked up.
void ZBAnalyticsManager::ADJRVShowTimeEvent(int times) {
    if (ZBTools::GetPrefsString(texts::kRvShowTimeSentKey, "") == texts::kYes) return;
    auto* adjust = ZBAdjustManager::Instance();
    int threshold = 2;
    // Sets 2 again on failure, so a value ParseInt may have left behind isn't used. With the text
    // "3" the threshold is 3: a call with 2 returns below, and a call with 3 goes on to send.
    if (!RemoteText::ParseInt(adjust->HandleZBADJTrackEvent(ZBAdjustEvent::X_RV), threshold)) threshold = 2;
    ZBDebugger::LogDebug("Rewarded show " + std::to_string(times) + " of " + std::to_string(threshold));
    if (threshold != times) return;
    ZBDebugger::LogDebug("Rewarded-time attribution event");
    // Set once per install only when the event really went out: a later
    // show can still send it once the client runs and a token is known.
    if (adjust->ADJTrackEvent("", ZBAdjustEvent::RV_Show_Time)) ZBTools::SavePrefsString(texts::kRvShowTimeSentKey, texts::kYes);
}

// ---------------------------------------------------------------- purchases

void ZBAnalyticsManager::IAPBtnShow(const std::string& productName, const std::string& productId,
                                    const std::string& currency, const std::string& price) {
    // The price is sent as the result of ParsePrice rather than as the shop's text, as in the
    // other purchase events, so the property keeps one type across them.
    TrackEvent(texts::kIapBtnShowEvent,
               ParamMap{{texts::kProductNameKey, productName},
                        {texts::kProductIdKey, productId},
                        {texts::kCurrencyKey, currency},
                        {texts::kPriceKey, PurchaseCounters::ParsePrice(price)}},
               TrackEventPlatform::All);
}

void ZBAnalyticsManager::IAPBtnClick(const std::string& eventName, const std::string& productName,
                                     const std::string& productId, const std::string& currency,
                                     const std::string& price, const std::string&) {
    // The caller supplies the event name, so different buttons can report through this method with
    // the same set of properties.
    TrackEvent(eventName,
               ParamMap{{texts::kProductNameKey, productName},
                        {texts::kProductIdKey, productId},
                        {texts::kCurrencyKey, currency},
                        {texts::kPriceKey, PurchaseCounters::ParsePrice(price)},
                        {texts::kPlatformKey, texts::kPlatformValue}},
               TrackEventPlatform::All);
}

// Builds the event shared by IAPClientFinish and IAPSuccess. The first-purchase property is true
// while kPurchasedBeforeKey is stored as 0 or missing, so this must run before IAPSuccess sets
// that key; otherwise a buyer's first purchase would be reported as a repeat.
void ZBAnalyticsManager::PurchaseEvent(const std::string& name, const std::string& productName,
                                       const std::string& productId, const std::string& orderId,
                                       const std::string& currency, const std::string& price,
                                       const std::string& productType, const std::optional<bool>& orderKnown) {
    ParamMap p{{texts::kProductNameKey, productName},
               {texts::kProductIdKey, productId},
               {texts::kCurrencyKey, currency},
               {texts::kPriceKey, PurchaseCounters::ParsePrice(price)},
               {texts::kOrderIdKey, orderId},
               {texts::kFirstPurchaseKey, ZBTools::GetPrefsInt(texts::kPurchasedBeforeKey, 0) == 0},
               {texts::kPlatformKey, texts::kPlatformValue},
               {texts::kProductTypeKey, productType}};
    // Tests whether a value was given, not whether it is true. An order known to be new is sent as
    // false, while nullopt leaves the property out altogether.
    if (orderKnown) p[texts::kOrderKnownKey] = *orderKnown;
    TrackEvent(name, p, TrackEventPlatform::All);
}

void ZBAnalyticsManager::IAPClientFinish(const std::string& productName, const std::string& productId,
                                         const std::string& orderId, const std::string& currency,
                                         const std::string& price, const std::string&, const std::string& productType) {
    // Nothing is known yet about whether the order was seen before, hence nullopt. The counters
    // and the purchased-before key aren't touched, so a first purchase is marked as first both
    // here and in the success event that follows.
    PurchaseEvent(texts::kIapClientFinishEvent, productName, productId, orderId, currency, price, productType,
                  std::nullopt);
}

// Works in a fixed order: load the stored counters, send the events, let Succeed update the
// counters in memory, then write them back. The events come first because PurchaseEvent reads the
// purchased-before key that is written further down.
void ZBAnalyticsManager::IAPSuccess(const std::string& productName, const std::string& productId,
                                    const std::string& orderId, const std::string& currency, const std::string& price,
                                    const std::string&, const std::string& productType, const std::string& environment,
                                    bool orderAlreadyKnown) {
    PurchaseCounters c;
    c.count = ZBTools::GetPrefsInt(texts::kPurchaseCountStoredKey, 0);
    c.total = ZBTools::GetPrefsFloat(texts::kPurchaseTotalStoredKey, 0);
    c.purchasedBefore = ZBTools::GetPrefsInt(texts::kPurchasedBeforeKey, 0) != 0;
    const float value = PurchaseCounters::ParsePrice(price);
    PurchaseEvent(environment == texts::kIapSandboxEnvironment ? texts::kIapSuccessSandboxEvent : texts::kIapSuccessEvent,
                  productName, productId, orderId, currency, price, productType, orderAlreadyKnown);
    FB_TrackEvent(productId, currency, price);
    // Succeed decides from the price and the known-order flag whether this purchase counts. Only
    // then are the total, the user and super properties and the purchased-before key updated.
    if (c.Succeed(value, orderAlreadyKnown)) {
        ZBTools::SavePrefsFloat(texts::kPurchaseTotalStoredKey, c.total);
        // The false asks for plain overwriting: total and count must follow each counted purchase,
        // unlike the date in FirstPurchase, which is set once.
        SetUserProperties({{texts::kPurchaseTotalProperty, c.total}, {texts::kPurchaseCountProperty, c.count}}, false);
        SetSuperProperties({{texts::kPurchaseCountProperty, c.count}});
        ZBTools::SavePrefsInt(texts::kPurchasedBeforeKey, 1);
        // Called for each counted purchase, not just the first. The set-once property keeps the
        // earliest date, so the repeated calls don't move it.
        FirstPurchase();
    }
    // Written whatever Succeed returned, so the next call starts from the count it left; the total
    // is saved only in the branch above.
    ZBTools::SavePrefsInt(texts::kPurchaseCountStoredKey, c.count);
}

// Reports a failed purchase without touching the counters. Currency and price go under their own
// keys here, not the ones the other purchase events use, so reports must look them up separately.
void ZBAnalyticsManager::IAPFail(const std::string& productName, const std::string& productId,
                                 const std::string& orderId, const std::string& currency, const std::string& price,
                                 const std::string&, const std::string& failReason) {
    TrackEvent(texts::kIapFailEvent,
               ParamMap{{texts::kProductNameKey, productName},
                        {texts::kProductIdKey, productId},
                        {texts::kFailCurrencyKey, currency},
                        {texts::kFailPriceKey, PurchaseCounters::ParsePrice(price)},
                        {texts::kOrderIdKey, orderId},
                        {texts::kPlatformKey, texts::kPlatformValue},
                        {texts::kFailReasonKey, failReason}},
               TrackEventPlatform::All);
}

void ZBAnalyticsManager::FirstPurchase() {
    auto& s = Sources();
    // One clock reading serves both the date and the offset, so the offset is the one in force at
    // that very moment, for instance around a change to summer time.
    const std::int64_t now = s.unixNow();
    UserSetOnce({{texts::kFirstPurchaseDateKey, LocalDateTime::FromUnix(now, s.utcOffset(now)).Format()}});
}

void ZBAnalyticsManager::FB_TrackEvent(const std::string& productId, const std::string& currency,
                                       const std::string& price) {
    ZBDebugger::LogDebug("Facebook purchase " + productId + " " + currency + " " + price);
    auto& fb = platform::Services::Facebook();
    // Without an initialized client the purchase is only logged; it isn't kept here for a later
    // attempt.
    if (!fb.IsInitialized()) return;
    fb.LogPurchase(PurchaseCounters::ParsePrice(price), currency, {{texts::kContentIdKey, productId}});
    ZBDebugger::LogDebug("Facebook purchase reported");
}

}  // namespace kit
