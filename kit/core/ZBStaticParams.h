#pragma once
#include <string>

namespace kit {

/// Values the kit reads from its configuration files. Main thread only.
class ZBStaticParams {
public:
    /// Address of the privacy page; empty until a configuration sets it.
    static inline std::string PrivacyUrl;
    /// ThinkingData's app id and server address; ThinkingData is off while either is empty.
    static inline std::string ThinkingDataAppId;
    static inline std::string ThinkingDataServerUrl;
    /// The attribution client's app token (empty: it never starts) and its default start mode.
    static inline std::string AdjustAppToken;
    static inline std::string AdjustInitMode = "0";

    // MAX: the SDK key and unit ids; an empty spare or review id means the unit is not used.
    static inline std::string MaxSdkKey;
    static inline std::string MaxBannerId;
    static inline std::string MaxInterstitialId;
    static inline std::string MaxSpareInterstitialId;
    static inline std::string MaxRewardedId;
    static inline std::string MaxSpareRewardedId;
    static inline std::string MaxReviewRewardedId;
};

}  // namespace kit
