/*
 * Gives compile-time names to the text keys of the kit's configuration, so that callers share one
 * spelling of each. Every constant holds exactly its own identifier as text, and the class has no
 * state and does no lookup itself.
 */
#pragma once

namespace kit {

/// The kit's named configuration keys, in their fixed order.
class ConfigKeys {
public:
    // Renaming an identifier leaves the key unchanged; only the quoted text decides which entry is
    // meant, so the two must be edited together to stay equal.
    static constexpr const char* Admob_Banner_ID1 = "Admob_Banner_ID1";
    static constexpr const char* Admob_Banner_ID2 = "Admob_Banner_ID2";
    static constexpr const char* Admob_APPOPEN_ID = "Admob_APPOPEN_ID";
    static constexpr const char* Admob_NATIVE_ID = "Admob_NATIVE_ID";
    static constexpr const char* Admob_RV_ID = "Admob_RV_ID";
    static constexpr const char* Admob_IV_ID = "Admob_IV_ID";
    static constexpr const char* jva_url_privacy = "jva_url_privacy";
    static constexpr const char* Initialization = "Initialization";
    static constexpr const char* app_name = "app_name";
    static constexpr const char* package_name = "package_name";
    static constexpr const char* ss_app_id = "ss_app_id";
    static constexpr const char* adjust_id = "adjust_id";
    static constexpr const char* ad_appid = "ad_appid";
    static constexpr const char* AD_Reward = "AD_Reward";
    static constexpr const char* AD_Inter = "AD_Inter";
    static constexpr const char* admob_id = "admob_id";
    static constexpr const char* ad_appkey = "ad_appkey";
    static constexpr const char* ad_interstital_id = "ad_interstital_id";
    static constexpr const char* ad_reward_id = "ad_reward_id";
    static constexpr const char* ad_reward_id_review = "ad_reward_id_review";
    static constexpr const char* ad_splash_id = "ad_splash_id";
    // The text is a key, not prose: its letters must match the stored entry as they stand, and
    // respelling it would name a different entry.
    static constexpr const char* ad_templete_natvie_id = "ad_templete_natvie_id";
    static constexpr const char* ad_render_native_id = "ad_render_native_id";
    static constexpr const char* ad_banner_id = "ad_banner_id";
    static constexpr const char* ad_native_banner_id = "ad_native_banner_id";
    static constexpr const char* ad_native_splash_id = "ad_native_splash_id";
    // The endings differ in case, Id here and ID on the next line, and a case-sensitive comparison
    // tells them apart.
    static constexpr const char* SpareRewardAdUnitId = "SpareRewardAdUnitId";
    static constexpr const char* SpareInterAdUnitID = "SpareInterAdUnitID";
    static constexpr const char* GameServicesProjectId = "GameServicesProjectId";
};

}  // namespace kit
