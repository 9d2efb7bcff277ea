#pragma once
#include <functional>

namespace kit {

/// The fronts' way to the MAX client: the gates (review mode, empty unit ids,
/// the bidding switch) and the choice between the main and the spare unit by
/// the revenue of their loaded ads. Static; main thread only.
class ZBMaxManager {
public:
    ZBMaxManager() = delete;

    /// Starts the client: the unit classes subscribe, the SDK key is set, the
    /// client starts, and the units load at once (without waiting for it).
    static void InitSdk();

    /// Outside review mode, with an interstitial id and bidding on: ZBMaxInter::LoadInter.
    static void LoadInter();
    /// Bidding on and the main or the spare interstitial ready.
    static bool IsInterReady();
    static void ShowInter();
    static void ShowSpareInter();
    /// -1 when the unit is not ready or has no load information.
    static double GetInterRevenue();
    static double GetSpareInterRevenue();
    /// The main interstitial unless the spare one pays more (a tie keeps the main one).
    static void ShowInterByRevenue();

    /// Review mode: the review unit (whatever the bidding switch says); else with bidding on the main and spare units.
    static void LoadReward();
    /// Bidding on and the main or the spare rewarded unit ready.
    static bool IsRewardReady();
    static bool IsReviewRewardReady();
    static void ShowReward();
    static void ShowSpareReward();
    static void ShowReviewReward();
    static double GetRewardRevenue();
    static double GetSpareRewardRevenue();
    /// The main rewarded unit unless the spare one pays more.
    static void ShowRewardByRevenue();

    /// The banner unit's gate: without MaxBannerId or in review mode the
    /// banner is destroyed instead of loaded or shown.
    static void LoadBanner();
    /// `_maxPos`: MAX's banner position (1 top centre, 7 bottom centre).
    static void ShowBanner(int _maxPos);
    /// With a banner id only.
    static void HideBanner();
    static void DestroyBanner();
    /// The banner unit has loaded at least once.
    static bool IsBannerReady();
};

}  // namespace kit
