#pragma once

namespace kit {

/// The kit's fixed inner texts, each chosen once for its role: event and
/// parameter names, remote keys and switch values, stored-data keys. Kit
/// classes name them from here and never spell them again; a part of the kit
/// that needs a new role adds it here.
class ZBInnerStaticSting {
public:
    ZBInnerStaticSting() = delete;

    // Remote switches: a remote text is on when it equals SwitchOn.
    static constexpr const char* SwitchOn = "on";
    static constexpr const char* SwitchOff = "off";

    // Stored data (simple save store): the install's attribution.
    static constexpr const char* AdjustNetworkKey = "adjust_network";
    static constexpr const char* AdjustCampaignKey = "adjust_campaign";
    static constexpr const char* AdjustAdgroupKey = "adjust_adgroup";
    static constexpr const char* AdjustCreativeKey = "adjust_creative";
    static constexpr const char* AdjustClickLabelKey = "adjust_click_label";

    // The attribution start mode: its remote key, which is also its key in the
    // kit's configuration files.
    static constexpr const char* AdjustInitModeKey = "adjust_init_mode";

    // Stored preferences: the first rewarded show (seconds since 1970).
    static constexpr const char* FirstShowRvTimeKey = "first_show_rv_time";

    // The kit's version as the debug panel and the start-up line show it.
    static constexpr const char* KitVersion = "1.0.0";

    // Account-switch toast by system language; {0} is the nickname.
    static constexpr const char* SwitchAccountToastZhHans = "已切换至账号 {0}";
    static constexpr const char* SwitchAccountToastZhHant = "已切換至帳號 {0}";
    static constexpr const char* SwitchAccountToastJa = "アカウント {0} に切り替えました";
    static constexpr const char* SwitchAccountToastKo = "{0} 계정으로 전환했습니다";
    static constexpr const char* SwitchAccountToastRu = "Вы перешли в аккаунт {0}";
    static constexpr const char* SwitchAccountToastOther = "Switched to account {0}";

    // TopOn network ids 1, 2, 6, 59 and 66 by display name.
    static constexpr const char* NetworkFirm1 = "Facebook";
    static constexpr const char* NetworkFirm2 = "Admob";
    static constexpr const char* NetworkFirm6 = "AppLovin";
    static constexpr const char* NetworkFirm59 = "TopOn Adx";
    static constexpr const char* NetworkFirm66 = "TopOn Direct";

    // Banners, native, H5 and app-open ads: events, their parameters and values, remote keys.
    static constexpr const char* EventBannerRequest = "banner_request";
    static constexpr const char* EventBannerNotReady = "banner_not_ready";
    static constexpr const char* EventBannerShown1 = "banner_show";
    static constexpr const char* EventBannerShown2 = "banner_show_all";
    static constexpr const char* EventBannerDisplay = "banner_display";
    static constexpr const char* EventBannerLoadSuccess = "banner_load_success";
    static constexpr const char* EventBannerLoadFailure = "banner_load_fail";
    static constexpr const char* ParamBannerSlot = "slot";
    static constexpr const char* ParamBannerCollapsible = "collapsible";
    static constexpr const char* BannerSlotNormal = "normal";
    static constexpr const char* BannerSlotCollapsible = "collapsible";
    static constexpr const char* TextYes = "yes";
    static constexpr const char* TextNo = "no";
    static constexpr const char* BannerManualRefreshKey = "admob_banner_refresh_sec";
    static constexpr const char* MaxBannerFallbackKey = "max_banner_fallback";
    static constexpr const char* EventH5Failure = "h5_show_fail";
    static constexpr const char* H5PlatformText = "H5";
    static constexpr const char* H5FormatInterstitial = "INTER";
    static constexpr const char* H5FormatRewarded = "REWARDED";
    static constexpr const char* EventSplashCheck = "splash_check";
    static constexpr const char* EventSplashShowCall = "splash_show_call";
    static constexpr const char* EventSplashShown = "splash_shown";
    static constexpr const char* EventSplashSkipped = "splash_skipped";
    static constexpr const char* EventSplashNotReady = "splash_not_ready";
    // The iOS host's ad information events: parameter names and the native impression.
    static constexpr const char* ParamAdInfoTime = "time";
    static constexpr const char* ParamAdInfoPlatform = "ad_platform";
    static constexpr const char* ParamAdInfoEcpm = "ad_ecpm";
    static constexpr const char* ParamAdInfoId = "ad_id";
    static constexpr const char* EventNativeImpression = "native_impression";

    // Ads mediation: remote keys, events and their parameters, stored counters.
    static constexpr const char* ReviewModeKey = "review_mode";
    static constexpr const char* BiddingKey = "use_bidding";
    static constexpr const char* BiddingDefault = "on";
    static constexpr const char* RvToIvFallbackKey = "rv_to_iv_switch";
    static constexpr const char* RvToIvPositionPrefix = "rv2iv_";
    static constexpr const char* IvShowCountKey = "iv_show_count";
    static constexpr const char* IvShowCountProperty = "iv_show_count";
    static constexpr const char* EventIvLoadStart = "iv_load_start";
    static constexpr const char* EventIvLoadSuccess = "iv_load_success";
    static constexpr const char* EventIvLoadFailure = "iv_load_fail";
    static constexpr const char* EventIvShowFailure = "iv_show_fail";
    static constexpr const char* EventIvImpression = "iv_impression";
    static constexpr const char* RvShowCountKey = "rv_show_count";
    static constexpr const char* RvShowCountProperty = "rv_show_count";
    static constexpr const char* EventRvLoadStart = "rv_load_start";
    static constexpr const char* EventRvLoadSuccess = "rv_load_success";
    static constexpr const char* EventRvLoadFailure = "rv_load_fail";
    static constexpr const char* EventRvShowFailure = "rv_show_fail";
    static constexpr const char* EventRvImpression = "rv_impression";
    static constexpr const char* EventRewardEarned = "reward_earned";
    static constexpr const char* ParamFirstShowSeconds = "since_first_rv";
    static constexpr const char* ParamShowCount = "show_count";
    static constexpr const char* ParamError = "error";
    static constexpr const char* ErrorPartSeparator = " | ";
    static constexpr const char* ParamPosition = "position";
    static constexpr const char* ParamIvPosition = "iv_position";
    static constexpr const char* ParamLoadDuration = "load_duration";
    static constexpr const char* ParamNetwork = "network";
    static constexpr const char* ParamPlacement = "placement";
    static constexpr const char* ParamRevenue = "revenue";
    static constexpr const char* ParamMessage = "message";
    static constexpr const char* ParamErrorCode = "error_code";
    static constexpr const char* ParamMediatedErrorCode = "mediated_error_code";
    // The interstitial slot rules: remote key, default, the four rule keys, stored prefixes.
    static constexpr const char* IvRulesKey = "iv_slot_rules";
    static constexpr const char* IvRulesDefault =
        R"([{"first_skip":0,"group":0,"group_skip":0,"interval":30},{"first_skip":0,"group":1,"group_skip":0,"interval":30},)"
        R"({"first_skip":0,"group":2,"group_skip":0,"interval":30},{"first_skip":0,"group":3,"group_skip":0,"interval":30},)"
        R"({"first_skip":0,"group":4,"group_skip":0,"interval":30},{"first_skip":0,"group":5,"group_skip":0,"interval":30},)"
        R"({"first_skip":0,"group":6,"group_skip":0,"interval":30},{"first_skip":0,"group":7,"group_skip":0,"interval":30}])";
    static constexpr const char* IvRuleFirstSkips = "first_skip";
    static constexpr const char* IvRuleGroup = "group";
    static constexpr const char* IvRuleGroupSkips = "group_skip";
    static constexpr const char* IvRuleInterval = "interval";
    static constexpr const char* IvFirstSkipPrefix = "iv_first_skip_";
    static constexpr const char* IvFirstCheckPrefix = "iv_first_check_";
    static constexpr const char* EventIvRequest = "iv_request";
    static constexpr const char* EventIvReady = "iv_ready";
    static constexpr const char* EventIvDispatched = "iv_dispatched";
    static constexpr const char* EventIvBlocked = "iv_blocked";
    static constexpr const char* EventIvNotReady = "iv_not_ready";
    // The rewarded wait and its give-up toast.
    static constexpr const char* RvWaitSecondsKey = "rv_wait_seconds";
    static constexpr const char* EventRvShow = "rv_show";
    static constexpr const char* EventRvWait = "rv_wait";
    static constexpr const char* EventRvGiveUp = "rv_give_up";
    static constexpr const char* RvGiveUpToastChinese = "暂时没有广告，请稍后再试";
    static constexpr const char* RvGiveUpToastOther = "No ad is available right now. Please try again later.";
    // AdMob: app-open events, the platform text of its revenue reports, the
    // response path of a placement, TopOn's play-failure text.
    static constexpr const char* EventSplashLoadSuccess = "sp_load_success";
    static constexpr const char* EventSplashLoadFailure = "sp_load_fail";
    static constexpr const char* EventSplashShow = "sp_show";
    static constexpr const char* EventSplashShowFailure = "sp_show_fail";
    static constexpr const char* ParamSplashKind = "splash_kind";
    static constexpr const char* SplashKindHot = "hot";
    static constexpr const char* SplashKindCold = "cold";
    static constexpr const char* AdmobPlatformText = "Admob";
    static constexpr const char* ResponsePathFirst = "loadedAdapter";
    static constexpr const char* ResponsePathSecond = "credentials";
    static constexpr const char* ResponsePathThird = "placementId";
    static constexpr const char* TopOnPlayFailText = "topon play failed: ";
    // Read once when the ads start (its only effect is the read's bookkeeping).
    static constexpr const char* AdsStartReadKey = "ads_start";
};

}  // namespace kit
