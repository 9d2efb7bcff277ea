#pragma once
// The analytics side's fixed texts, each chosen once and named by its role.
// Event names and keys are what the dashboards see: change them only with them.

namespace kit::texts {

// Flags (new user, day flags, the rewarded-time sent flag, switches).
inline constexpr const char* kYes = "yes";
inline constexpr const char* kNo = "no";

// Event-name rule: every occurrence of kNameReplaced becomes kNameReplacement.
inline constexpr const char* kNameReplaced = " ";
inline constexpr const char* kNameReplacement = "_";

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
inline constexpr const char* kDebugLogKey = "kit_debug_log";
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
