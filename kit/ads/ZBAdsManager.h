#pragma once
#include <array>
#include <functional>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/ads/ZBIVADType.h"
#include "kit/core/ZBBannerType.h"
#include "kit/core/ZBRevenueAdsType.h"
#include "kit/core/ZBSingleton.h"
#include "platform/ui/Rect.h"

namespace platform {
class Camera;
}

namespace kit {

/// The one entry point of the ads mediation: the fronts of every ad type are
/// reached through it, and it keeps what they share (the mediation settings,
/// the priority and price routes, game focus). Main thread only.
class ZBAdsManager : public ZBSingleton<ZBAdsManager> {
public:
    enum class ADType : std::int32_t { Banner = 0, Interstitial = 1, Reward = 2, Native = 3, Splash = 4 };
    // NULL is a macro of the C library: the member is spelt Null, its name text stays "NULL".
    enum class PlatformType : std::int32_t { Admob = 0, Topon = 1, MAX = 2, H5 = 3, Null = 4 };
    enum class SplashType : std::int32_t { Cold = 0, Hot = 1 };
    enum class AdsModel : std::int32_t { Bidding = 0, Prior = 1 };
    /// Store-review mode; compared by member name with a remote text.
    enum class ZBArraignmentModeType : std::int32_t { Online = 0, Review = 1 };
    /// The source chosen by price comparison (kept in kit/core: the kit tools use it too).
    using ZBRevenueAdsType = kit::ZBRevenueAdsType;
    using ZBBannerType = kit::ZBBannerType;

    /// The mediation settings document (a JSON object in remote configuration);
    /// the field names are its keys. Only the two priority lists and the two
    /// numbers are used; the others are read so that a document of the wrong
    /// shape is refused as a whole.
    struct AdConfig {
        std::vector<std::string> admob_interstitial_units, admob_splash_units, admob_rewarded_units,
            admob_banner_units, admob_native_units;
        std::string topon_app_id, topon_app_key;
        std::vector<std::string> topon_interstitial_units, topon_splash_units, topon_rewarded_units,
            topon_banner_units, topon_native_units;
        std::string levelplay_app_key;
        /// Present in every accepted document (a missing list refuses it).
        std::vector<std::string> interstitial_prior, rewarded_prior;
        std::vector<std::string> splash_prior, banner_prior, native_prior;
        /// 0 when absent.
        std::int32_t admob_reshow_in_sec = 0;
        std::int32_t ad_expire_in_sec = 0;

        /// Reads a whole document, or nothing: nullopt, with the reason in *error,
        /// when `text` is not a JSON object, a known key holds the wrong kind of
        /// value, a number is not an integer in 32 bits, or a priority list is missing.
        static std::optional<AdConfig> FromJson(std::string_view text, std::string* error);
    };

    /// Information of the ad a TopOn unit holds.
    struct TopOnCallbackInfo {
        double publisher_revenue = 0;
        std::string adunit_id;
        std::int32_t network_firm_id = 0;
    };
    /// The TopOn client's state document of an automatically loaded unit.
    struct TopOnCallback {
        bool isLoading = false;
        bool isReady = false;
        TopOnCallbackInfo adInfo;

        /// Reads a state document. Anything that is not a JSON object gives
        /// nullopt (the unit reads as not ready); within an object a missing or
        /// mistyped field keeps its default, and a revenue that is not a finite
        /// number of at least 0 reads 0.
        static std::optional<TopOnCallback> FromJson(std::string_view text);
    };

    /// Names a priority list may hold (one entry names a platform).
    static constexpr std::string_view admobPlatformName = "admob";
    static constexpr std::string_view toponPlatformName = "topon";
    static constexpr std::string_view maxPlatformName = "max";
    /// Remote-configuration key of the AdConfig document.
    static constexpr std::string_view adConfigKey = "ads_mediation_config";
    /// Joins the entries of a priority list.
    static constexpr std::string_view listSeparator = ",";
    /// Labels of the price sources handed to the host's comparator, in the
    /// order TopOn, MAX, MAX spare, AdMob, H5; the winner comes back as one.
    static constexpr std::array<std::string_view, 5> revenueLabels = {"topon", "max", "max_spare", "admob", "h5"};

    /// The priority lists joined; empty until the first accepted document.
    std::string interstitialPrior;
    std::string rewardedPrior;
    /// Seconds after which AdMob may show again without price comparison; -1: not set.
    std::int32_t admob_reshow_in_sec = -1;
    /// Kept from the settings; nothing reads it.
    std::int32_t ad_expire_in_sec = -1;
    bool isInitialized = false;

    /// Starts the four ad sources once, in the order H5, AdMob, MAX, TopOn,
    /// then the app-open policy over AdMob's app-open unit, which calls
    /// `initCallback` once its cold-start decision is over. A later call does nothing.
    void InitializeSdk(std::function<void()> initCallback);
    /// Verbose logging of the MAX client.
    void SetLogEnable(bool enable);

    // The full-screen fronts, as the facade reaches them.
    void ShowInterstitial(const std::string& adPos, ZBIVADType ivType, std::function<void(bool)> closeCallback);
    bool IsInterstitialReady(const std::string& adPos, ZBIVADType ivType);
    void ShowRewardedAd(const std::string& adPos, std::function<void(bool)> rewardCallback,
                        std::function<void()> showFailCallback, bool useSdkToast, const std::string& toastContent);
    bool IsRewardedAdReady();

    // The banner and native fronts, as the facade reaches them.
    /// `_googlePos`: AdMob's position number (1 the bottom); `_maxPos` is taken and not used.
    void ShowBanner(ZBBannerType _bannerType, int _googlePos, int _maxPos);
    void HideBanner();
    /// `pRect` in screen pixels (see ZBNativeAd::ShowNative).
    void ShowNative(const platform::Rect& pRect, const platform::Camera* pCam, const std::string& pAdPos);
    void RemoveNative();
    bool IsNativeReady();

    /// Reads the mediation settings (remote value under adConfigKey) and applies
    /// them (ApplyAdsData). Runs at each completed remote fetch: the manager's
    /// creation hands it to the analytics manager.
    void SetAdsData();
    /// The assigning half of SetAdsData: a document that FromJson accepts
    /// replaces the four settings at once; any other changes nothing and writes
    /// one error line to the engine log. Returns whether it was accepted.
    bool ApplyAdsData(std::string_view json);

    /// Prior when the type's priority list is set (interstitial and rewarded
    /// only), else Bidding. Logs the choice.
    AdsModel GetAdsModelModel(ADType adType) const;
    /// The platform a priority list of exactly one known name gives; Null for
    /// anything else and for types without a list.
    PlatformType GetPriorPlatform(ADType adType) const;

    /// Store-review mode: the remote review-mode text is exactly "Review". Read afresh.
    bool IsReviewModel() const;
    /// Mediation across networks (else AdMob alone serves full-screen ads). Read afresh.
    bool UseBidding() const;
    /// True, with an error line naming `type`, when `unitId` is empty.
    bool IsAdUnitEmpty(const std::string& unitId, ADType type) const;

    /// Asks the host's price comparator which source to show, from the four
    /// prices (-1: no ready ad) and the TopOn unit whose price the host finds
    /// itself. A failed comparison, or a label it does not know, gives Null:
    /// no network is asked to show an ad it may not have.
    ZBRevenueAdsType GetCustomContentInfo(double maxPrice, double admobPrice, double h5Price, double maxSparePrice,
                                          const std::string& toponAdUnitId) const;

    /// A full-screen ad takes the screen: the game's focus listener hears false,
    /// once per show (a second call while it holds the screen says nothing).
    void PauseGame();
    /// It gave the screen back: the listener hears true, once (nothing when no
    /// ad held it).
    void ResumeGame();
    /// A full-screen ad holds the screen: a show has taken the game's focus and
    /// not given it back, or an app-open ad is up. While it does, new
    /// interstitial and rewarded requests are refused at once.
    bool IsFullScreenAdOnScreen() const;

    static std::string_view MemberName(ADType v);
    static std::string_view MemberName(PlatformType v);
    static std::string_view MemberName(AdsModel v);
    static std::string_view MemberName(ZBArraignmentModeType v);
    static std::string_view MemberName(ZBRevenueAdsType v);

private:
    /// Nothing calls it: native ads are loaded by the host.
    void LoadNative();
    /// PauseGame was heard and ResumeGame not yet.
    bool focusTaken_ = false;
};

}  // namespace kit
