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
};

}  // namespace kit
