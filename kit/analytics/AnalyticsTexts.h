#pragma once
#include "kit/core/ZBInnerStaticSting.h"

// The analytics side's fixed texts, each chosen once and named by its role.
// Event names and keys are what the dashboards see: change them only with them.

namespace kit::texts {

// Flags (new user, day flags, the rewarded-time sent flag, switches).
inline constexpr const char* kYes = "yes";
inline constexpr const char* kNo = "no";

// Event-name rule: every occurrence of kNameReplaced becomes kNameReplacement.
inline constexpr const char* kNameReplaced = " ";
inline constexpr const char* kNameReplacement = "_";
// Put before a name built from outside values that starts with no letter.
inline constexpr const char* kEventNameLead = "e_";

// Levels.
inline constexpr const char* kLevelStartEvent = "level_start";
inline constexpr const char* kLevelEndEvent = "level_end";
inline constexpr const char* kLevelKey = "level";
inline constexpr const char* kResultKey = "result";
inline constexpr const char* kDurationKey = "duration";
inline constexpr const char* kLevelEndWithoutStartZh = "关卡结束前没有关卡开始";
inline constexpr const char* kLevelEndWithoutStartEn = "Level end without a level start";

// Rewarded-ad button.
inline constexpr const char* kRewardBtnShowEvent = "reward_btn_show";
inline constexpr const char* kRewardBtnClickEvent = "reward_btn_click";
inline constexpr const char* kAdPositionKey = "ad_position";

// Common attributes, in their order.
inline constexpr const char* kNewUserKey = "is_new_user";
inline constexpr const char* kDayFlagKeyPrefix = "retained_d";  // followed by the day
inline constexpr const char* kAbGroupRemoteKey = "ab_group";    // remote key, and its attribute key
inline constexpr const char* kKitNameKey = "kit";
inline constexpr const char* kKitNameValue = "zbkit";

// Remote-configuration keys the kit itself reads (never reported as unseen).
inline constexpr const char* kInterstitialRulesKey = "ad_interstitial_rules";
inline constexpr const char* kUserGroupMapKey = "adjust_user_group_map";
inline constexpr const char* kFirebaseRevenueSplitKey = "firebase_revenue_split";
inline constexpr const char* kAdjustRevenueSplitKey = "adjust_revenue_split";
inline constexpr const char* kKeyEventRulesKey = "key_event_rules";
inline constexpr const char* kAdjustOnlineEventsKey = "adjust_online_events";

// Revenue reports.
inline constexpr const char* kAdjustSourcePrimary = "applovin_max_sdk";
inline constexpr const char* kAdjustSourceAlternative = "publisher_sdk";
inline constexpr const char* kFirebaseRevenuePrimary = "ad_impression";
inline constexpr const char* kFirebaseRevenueAlternative = "ad_impression_zb";

// Key events.
inline constexpr const char* kKeyEventPrefix = "key_event_";
inline constexpr const char* kPendingAdsKey = "key_event_pending_ads";

// Attribution.
inline constexpr const char* kOrganicNetwork = "Organic";
inline constexpr const char* kUntrustedNetwork = "Untrusted Devices";

}  // namespace kit::texts

namespace kit::texts {

// Debug and error lines.
inline constexpr const char* kTdNotConfigured = "ThinkingData is not configured (app id or server address empty): ";
inline constexpr const char* kFacebookNotConfigured = "Facebook has no app id or client token: not started";
inline constexpr const char* kFirebaseLogPrefix = "Firebase event ";
inline constexpr const char* kTdLogPrefix = "ThinkingData event ";
inline constexpr const char* kLogSeparator = " -> ";
// Followed by the event name, ": " and the caller's keys whose values the kit's replaced.
inline constexpr const char* kReplacedParamsLog = "The kit's parameters win over the caller's in ";

// Unseen remote keys and the debug panel's record forms ({} is the text).
inline constexpr const char* kOnlineForm = "online: ";
inline constexpr const char* kDefaultForm = "default: ";

// Messaging (stored under these keys as they stand, not in the kit's key form).
inline constexpr const char* kMessagingSwitchKey = "zb_fcm_switch";
inline constexpr const char* kPushTokenKey = "zb_fcm_token";

// User properties and counters (kit key form).
inline constexpr const char* kLastLoginKey = "last_login_time";
inline constexpr const char* kLoginDaysKey = "login_days";
inline constexpr const char* kWeekendLoginDaysKey = "weekend_login_days";
inline constexpr const char* kActiveSecondsKey = "active_seconds";
inline constexpr const char* kWeekendActiveSecondsKey = "weekend_active_seconds";
inline constexpr const char* kDeviceIdKey = "device_id";
inline constexpr const char* kGeneratedDeviceIdKey = "generated_device_id";
inline constexpr const char* kGeneratedDeviceIdPrefix = "zb";
inline constexpr const char* kGuidRemoved = "-";
inline constexpr const char* kRegisterDateTimeKey = "register_date_time";
inline constexpr const char* kRegisterTimeKey = "register_time";
inline constexpr const char* kIntervalDaysKey = "days_since_install";
inline constexpr const char* kWeekendLoginDaysProperty = "weekend_login_days";
inline constexpr const char* kLastLoginProperty = "last_login";
inline constexpr const char* kActiveMinutesProperty = "active_minutes";
inline constexpr const char* kWeekendActiveMinutesProperty = "weekend_active_minutes";
inline constexpr const char* kDeviceIdProperty = "device_id";
inline constexpr const char* kNewDeviceEvent = "new_device";
inline constexpr const char* kNewDeviceProperty = "new_device";
inline constexpr const char* kPlatformKey = "platform";  // the fixed pairs the events carry
inline constexpr const char* kPlatformValue = "android";
inline constexpr const char* kKitVersionKey = "kit_version";

// Revenue reports.
inline constexpr const char* kRevenuePlatformKey = "ad_platform";
inline constexpr const char* kRevenueNetworkKey = "ad_source";
inline constexpr const char* kRevenueUnitKey = "ad_unit_name";
inline constexpr const char* kRevenueFormatKey = "ad_format";
inline constexpr const char* kRevenueValueKey = "value";
inline constexpr const char* kRevenueCurrencyKey = "currency";
inline constexpr const char* kRevenueCurrency = "USD";
inline constexpr const char* kTdRevenueEvent = "ad_revenue";
inline constexpr const char* kMaxPlatform = "AppLovin";
inline constexpr const char* kTopOnPlatform = "TopOn";
inline constexpr const char* kTopOnNetworkPrefix = "topon_";
inline constexpr const char* kH5Text = "H5";
inline constexpr const char* kRvShowTimeSentKey = "rv_show_time_sent";

// Purchases.
inline constexpr const char* kIapBtnShowEvent = "iap_btn_show";
inline constexpr const char* kIapClientFinishEvent = "iap_client_finish";
inline constexpr const char* kIapSuccessEvent = "iap_success";
inline constexpr const char* kIapSuccessSandboxEvent = "iap_success_sandbox";
inline constexpr const char* kIapSandboxEnvironment = "Sandbox";
inline constexpr const char* kIapFailEvent = "iap_fail";
inline constexpr const char* kProductNameKey = "product_name";
inline constexpr const char* kProductIdKey = "product_id";
inline constexpr const char* kCurrencyKey = "currency";
inline constexpr const char* kPriceKey = "price";
inline constexpr const char* kOrderIdKey = "order_id";
inline constexpr const char* kFirstPurchaseKey = "is_first_purchase";
inline constexpr const char* kProductTypeKey = "product_type";
inline constexpr const char* kOrderKnownKey = "order_known";
inline constexpr const char* kFailReasonKey = "fail_reason";
inline constexpr const char* kFailCurrencyKey = "fail_currency";
inline constexpr const char* kFailPriceKey = "fail_price";
// The stored counters (kit key form) and the properties that carry them: one
// text each today, two roles, so either can move without the other.
inline constexpr const char* kPurchaseCountStoredKey = "purchase_count";
inline constexpr const char* kPurchaseCountProperty = "purchase_count";
inline constexpr const char* kPurchaseTotalStoredKey = "purchase_total";
inline constexpr const char* kPurchaseTotalProperty = "purchase_total";
inline constexpr const char* kPurchasedBeforeKey = "purchased_before";
inline constexpr const char* kFirstPurchaseDateKey = "first_purchase_time";
inline constexpr const char* kContentIdKey = "content_id";

}  // namespace kit::texts

namespace kit::texts {

// Attribution: remote keys.
inline constexpr const char* kAdjustInitSwitchKey = "adjust_init_switch";
// Also the start mode's key in the kit's configuration files: kept with the kit core.
inline constexpr const char* kAdjustInitModeKey = ZBInnerStaticSting::AdjustInitModeKey;
inline constexpr const char* kAdjustLevelStartNumKey = "adjust_level_start_num";
inline constexpr const char* kAdjustTimeKey = "adjust_init_time";
inline constexpr const char* kAdjustXSecondKey = "adjust_x_second";
inline constexpr const char* kAdjustConsentOption2Key = "adjust_consent_ad_personalization";
inline constexpr const char* kAdjustConsentOption3Key = "adjust_consent_ad_user_data";
inline constexpr const char* kUserGroupKey = "user_group";
// Attribution: consent record.
inline constexpr const char* kConsentPartner = "google_dma";
inline constexpr const char* kConsentOption1 = "eea";
inline constexpr const char* kConsentOption2 = "ad_personalization";
inline constexpr const char* kConsentOption3 = "ad_user_data";
// Attribution: analytics events and their parameter.
inline constexpr const char* kAdjustStartEvent = "adjust_start";
inline constexpr const char* kAdjustOrganicEvent = "adjust_organic";
inline constexpr const char* kAdjustOrganicWaitEvent = "adjust_organic_wait";
inline constexpr const char* kAdjustAttributionEvent = "adjust_attribution";
inline constexpr const char* kAdjustNetworkEventPrefix = "adjust_network_";
inline constexpr const char* kAdjustSavedEvent = "adjust_attribution_saved";
inline constexpr const char* kAdjustDoneEvent = "adjust_attribution_done";
inline constexpr const char* kAdjustPollEvent = "adjust_poll";
inline constexpr const char* kAdjustSecondsKey = "seconds";
// Attribution: stored preferences (kit key form) and the user properties.
inline constexpr const char* kAdjustStartedKey = "adjust_started";
inline constexpr const char* kAdjustStartedValue = "started";
inline constexpr const char* kLevelStartNumKey = "level_start_num";
inline constexpr const char* kLevelEndNumKey = "level_end_num";
inline constexpr const char* kIvShowedCountsKey = "iv_showed_counts";
inline constexpr const char* kRvShowedCountsKey = "rv_showed_counts";
inline constexpr const char* kAdjustHostName = "[ZBAdjustManager]";
inline constexpr const char* kTdDistinctIdParam = "td_distinct_id";
inline constexpr const char* kTdAppIdParam = "td_app_id";

}  // namespace kit::texts
