#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "kit/ads/ZBAdsManager.h"

namespace kit {

/// Which network a full-screen show goes to: the one routing of the
/// interstitial and rewarded fronts, without their side effects. Main thread.
///
///   bidding off                         -> AdMob, unasked (AdmobOnly)
///   priority list names a platform P:
///     P ready                           -> P (MAX: its main or spare unit by revenue)
///     P not ready                       -> the price route below
///   priority list names no platform     -> no network
///   price route:
///     AdMob first show or reshow due, AdMob ready, first price off -> AdMob (AdmobShortcut)
///     else the host's comparator over five entries -> its winner;
///          an unknown label or a failed comparison -> no network
class AdRoute {
public:
    using PlatformType = ZBAdsManager::PlatformType;
    using AdsModel = ZBAdsManager::AdsModel;

    enum class Target { None, Admob, Topon, MaxByRevenue, Max, MaxSpare, H5 };
    /// The rule that chose the target.
    enum class Way { AdmobOnly, Priority, AdmobShortcut, Price, NoNetwork };

    /// What the route asks of the settings and the networks before any price.
    struct Inputs {
        bool useBidding = false;
        AdsModel model = AdsModel::Bidding;
        PlatformType prior = PlatformType::Null;
        bool admobReady = false, toponReady = false, maxReady = false;
        bool admobFirstShow = false, admobReshowDue = false, googleFirstPrice = false;
    };
    /// Prices of the sources in currency units per impression, -1 for a source
    /// without a ready ad; TopOn's price is the host's to find from its unit.
    struct Prices {
        double max = -1, admob = -1, h5 = -1, maxSpare = -1;
        std::string toponUnitId;
    };
    /// One entry handed to the host's comparator.
    struct PriceEntry {
        std::variant<std::string, double> value;
        std::string_view label;
    };
    using Entries = std::array<PriceEntry, 5>;
    /// The host's comparator: the label of the entry it chose, or nullopt when
    /// the comparison failed.
    using Comparator = std::function<std::optional<std::string>(const Entries&)>;

    struct Decision {
        Target target = Target::None;
        Way way = Way::NoNetwork;
        /// The comparator's answer; Null unless the price route asked it.
        ZBAdsManager::ZBRevenueAdsType winner = ZBAdsManager::ZBRevenueAdsType::Null;
    };

    /// What the route asks of the settings and the networks, each asked only
    /// when the route reaches its rule, in the table's order (the fronts ask
    /// the live networks; an empty query answers false, Bidding or Null).
    struct Probe {
        std::function<bool()> useBidding;
        std::function<AdsModel()> model;
        std::function<PlatformType()> prior;
        std::function<bool()> admobReady, toponReady, maxReady;
        std::function<bool()> admobFirstShow, admobReshowDue, googleFirstPrice;
        std::function<Prices()> prices;

        /// A probe answering fixed inputs.
        static Probe Of(const Inputs& in, std::function<Prices()> prices);
    };

    /// The whole choice. The prices and `compare` are asked only on the price
    /// route (the comparison is a call into the host).
    static Decision Choose(const Probe& probe, const Comparator& compare);
    static Decision Choose(const Inputs& in, const std::function<Prices()>& prices, const Comparator& compare);
    /// The price route alone (its AdMob shortcut first).
    static Decision ChooseByPrice(const Probe& probe, const Comparator& compare);
    static Decision ChooseByPrice(const Inputs& in, const Prices& prices, const Comparator& compare);

    /// The host's price comparator (its failure logged): what the fronts and
    /// ZBAdsManager::GetCustomContentInfo ask.
    static Comparator HostComparator();

    /// The five entries in the comparator's order: (TopOn unit id, TopOn),
    /// (MAX × 1000, MAX), (MAX spare × 1000, MAX spare), (AdMob × 1000, AdMob),
    /// (H5 × 1000, H5). A price that is not a finite number goes as -1000, like
    /// a source without an ad.
    static Entries BuildPriceEntries(const Prices& prices);
    /// The source a winning label names; Null for a missing or unknown one.
    static ZBAdsManager::ZBRevenueAdsType WinnerFromLabel(const std::optional<std::string>& label);
    static Target TargetOf(ZBAdsManager::ZBRevenueAdsType winner);

    enum class MaxUnit { Main, Spare };
    /// MAX's main unit unless the spare one's revenue is higher (a tie or an
    /// unreadable spare revenue keeps the main one; -1 means not ready).
    static MaxUnit MaxUnitByRevenue(double main, double spare);

    static std::string_view MemberName(Target v);
    static std::string_view MemberName(Way v);
};

}  // namespace kit
