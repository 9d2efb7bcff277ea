#include "kit/ads/AdRoute.h"

#include <cmath>

namespace kit {

namespace {

using Revenue = ZBAdsManager::ZBRevenueAdsType;
constexpr const auto& kLabels = ZBAdsManager::revenueLabels;  // TopOn, MAX, MAX spare, AdMob, H5

double Milli(double price) { return std::isfinite(price) ? price * 1000 : -1000; }

bool AdmobShortcut(const AdRoute::Inputs& in) {
    return (in.admobFirstShow || in.admobReshowDue) && in.admobReady && !in.googleFirstPrice;
}

}  // namespace

AdRoute::Decision AdRoute::Choose(const Inputs& in, const std::function<Prices()>& prices, const Comparator& compare) {
    if (!in.useBidding) return {Target::Admob, Way::AdmobOnly};
    if (in.model == AdsModel::Prior) {
        switch (in.prior) {
            case PlatformType::Admob:
                if (in.admobReady) return {Target::Admob, Way::Priority};
                break;
            case PlatformType::Topon:
                if (in.toponReady) return {Target::Topon, Way::Priority};
                break;
            case PlatformType::MAX:
                if (in.maxReady) return {Target::MaxByRevenue, Way::Priority};
                break;
            default:
                return {};
        }
    }
    // The shortcut first: the prices are asked of the networks only when compared.
    if (AdmobShortcut(in)) return {Target::Admob, Way::AdmobShortcut};
    return ChooseByPrice(in, prices ? prices() : Prices{}, compare);
}

AdRoute::Decision AdRoute::ChooseByPrice(const Inputs& in, const Prices& prices, const Comparator& compare) {
    if (AdmobShortcut(in)) return {Target::Admob, Way::AdmobShortcut};
    const Revenue winner = WinnerFromLabel(compare ? compare(BuildPriceEntries(prices)) : std::nullopt);
    const Target target = TargetOf(winner);
    return {target, target == Target::None ? Way::NoNetwork : Way::Price, winner};
}

AdRoute::Entries AdRoute::BuildPriceEntries(const Prices& p) {
    return {PriceEntry{p.toponUnitId, kLabels[0]}, PriceEntry{Milli(p.max), kLabels[1]},
            PriceEntry{Milli(p.maxSpare), kLabels[2]}, PriceEntry{Milli(p.admob), kLabels[3]},
            PriceEntry{Milli(p.h5), kLabels[4]}};
}

ZBAdsManager::ZBRevenueAdsType AdRoute::WinnerFromLabel(const std::optional<std::string>& label) {
    if (!label) return Revenue::Null;
    if (*label == kLabels[0]) return Revenue::Topon;
    if (*label == kLabels[1]) return Revenue::Max;
    if (*label == kLabels[2]) return Revenue::MaxSpare;
    if (*label == kLabels[4]) return Revenue::H5;
    if (*label == kLabels[3]) return Revenue::Admob;
    return Revenue::Null;
}

AdRoute::Target AdRoute::TargetOf(ZBAdsManager::ZBRevenueAdsType winner) {
    switch (winner) {
        case Revenue::Topon: return Target::Topon;
        case Revenue::Max: return Target::Max;
        case Revenue::MaxSpare: return Target::MaxSpare;
        case Revenue::H5: return Target::H5;
        case Revenue::Admob: return Target::Admob;
        case Revenue::Null: break;
    }
    return Target::None;
}

AdRoute::MaxUnit AdRoute::MaxUnitByRevenue(double main, double spare) {
    if (!std::isfinite(main)) main = -1;
    if (!std::isfinite(spare)) spare = -1;
    return main >= spare ? MaxUnit::Main : MaxUnit::Spare;
}

std::string_view AdRoute::MemberName(Target v) {
    switch (v) {
        case Target::None: return "None";
        case Target::Admob: return "Admob";
        case Target::Topon: return "Topon";
        case Target::MaxByRevenue: return "MaxByRevenue";
        case Target::Max: return "Max";
        case Target::MaxSpare: return "MaxSpare";
        case Target::H5: return "H5";
    }
    return "None";
}

std::string_view AdRoute::MemberName(Way v) {
    switch (v) {
        case Way::AdmobOnly: return "AdmobOnly";
        case Way::Priority: return "Priority";
        case Way::AdmobShortcut: return "AdmobShortcut";
        case Way::Price: return "Price";
        case Way::NoNetwork: return "NoNetwork";
    }
    return "NoNetwork";
}

}  // namespace kit
