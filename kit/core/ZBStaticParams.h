#pragma once
#include <string>
#include <utility>
#include <vector>

namespace kit {

/// Values the kit reads from its two configuration files (app configuration
/// first, then kit configuration, whose value wins for a key in both). Empty
/// until the facade's creation reads the files (ZBLoadConfig::LoadSDKConfig);
/// ThinkingDataServerUrl keeps its built-in address and AdjustInitMode starts
/// at "0" (attribution at once). Main thread only.
class ZBStaticParams {
public:
    ZBStaticParams() = delete;

    static constexpr const char* DefaultThinkingDataServerUrl = "https://ta-receiver.zembo.example";
    static constexpr const char* DefaultAdjustInitMode = "0";

    static inline std::string AdmobCollapsibleBannerId;
    static inline std::string AdmobBannerId;
    static inline std::string AdmobAppOpenId;
    static inline std::string AdmobRewardedId;
    static inline std::string AdmobInterstitialId;
    /// Address of the privacy page (the facade's OpenPrivacy).
    static inline std::string PrivacyUrl;
    static inline std::string TopOnAppId;
    static inline std::string TopOnAppKey;
    static inline std::string TopOnRewardedId;
    static inline std::string TopOnInterstitialId;
    /// Attribution start mode used when remote configuration has none.
    static inline std::string AdjustInitMode = DefaultAdjustInitMode;
    /// MAX: the SDK key; an empty spare or review unit id below means that unit is not used.
    static inline std::string MaxSdkKey;
    /// The kit backend's application id.
    static inline std::string ServerAppId;
    static inline std::string AdjustAppToken;
    /// ThinkingData is off while this or the server address is empty.
    static inline std::string ThinkingDataAppId;
    /// Never set by the files.
    static inline std::string ThinkingDataServerUrl = DefaultThinkingDataServerUrl;
    static inline std::string MaxBannerId;
    static inline std::string MaxInterstitialId;
    static inline std::string MaxSpareInterstitialId;
    static inline std::string MaxReviewRewardedId;
    static inline std::string MaxRewardedId;
    static inline std::string MaxSpareRewardedId;
    static inline std::string NativeUnitId;

    /// Every field with its name, in declaration order.
    static const std::vector<std::pair<const char*, std::string*>>& Fields() {
        static const std::vector<std::pair<const char*, std::string*>> fields = {
            {"AdmobCollapsibleBannerId", &AdmobCollapsibleBannerId},
            {"AdmobBannerId", &AdmobBannerId},
            {"AdmobAppOpenId", &AdmobAppOpenId},
            {"AdmobRewardedId", &AdmobRewardedId},
            {"AdmobInterstitialId", &AdmobInterstitialId},
            {"PrivacyUrl", &PrivacyUrl},
            {"TopOnAppId", &TopOnAppId},
            {"TopOnAppKey", &TopOnAppKey},
            {"TopOnRewardedId", &TopOnRewardedId},
            {"TopOnInterstitialId", &TopOnInterstitialId},
            {"AdjustInitMode", &AdjustInitMode},
            {"MaxSdkKey", &MaxSdkKey},
            {"ServerAppId", &ServerAppId},
            {"AdjustAppToken", &AdjustAppToken},
            {"ThinkingDataAppId", &ThinkingDataAppId},
            {"ThinkingDataServerUrl", &ThinkingDataServerUrl},
            {"MaxBannerId", &MaxBannerId},
            {"MaxInterstitialId", &MaxInterstitialId},
            {"MaxSpareInterstitialId", &MaxSpareInterstitialId},
            {"MaxReviewRewardedId", &MaxReviewRewardedId},
            {"MaxRewardedId", &MaxRewardedId},
            {"MaxSpareRewardedId", &MaxSpareRewardedId},
            {"NativeUnitId", &NativeUnitId},
        };
        return fields;
    }

    /// Every field back to its default (tests; a second read in one process).
    static void ResetToDefaults() {
        for (const auto& [name, field] : Fields()) field->clear();
        ThinkingDataServerUrl = DefaultThinkingDataServerUrl;
        AdjustInitMode = DefaultAdjustInitMode;
    }
};

}  // namespace kit
