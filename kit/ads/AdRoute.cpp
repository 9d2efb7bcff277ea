/*
 * Decides which ad network shows next and by which rule. Choose goes to AdMob when bidding is off,
 * tries the preferred platform under the Prior model, and otherwise leaves it to ChooseByPrice,
 * which takes the AdMob shortcut or has a comparator pick a winning label. State is read through
 * the functions of a Probe, so a question is asked only when the decision reaches it. The
 * overloads that take Inputs wrap fixed values in a Probe and follow the same path.
 */
#include "kit/ads/AdRoute.h"

#include <cmath>
#include <utility>
#include <vector>

#include "kit/core/ZBDebugger.h"
#include "platform/services/Services.h"

namespace kit {

namespace {

using Revenue = ZBAdsManager::ZBRevenueAdsType;
constexpr const auto& kLabels = ZBAdsManager::revenueLabels;  // TopOn, MAX, MAX spare, AdMob, H5

// 0.02 becomes 20. NaN and infinity become -1000, the value of a price of -1, so they rank below
// every price of zero or more.
double Milli(double price) { return std::isfinite(price) ? price * 1000 : -1000; }

// A question that was not set counts as "no".
bool Ask(const std::function<bool()>& q) { return q && q(); }

// Evaluated left to right, so readiness is asked only when a first show or a reshow is due. An
// unset googleFirstPrice does not block the shortcut.
bool AdmobShortcut(const AdRoute::Probe& p) {
    return (Ask(p.admobFirstShow) || Ask(p.admobReshowDue)) && Ask(p.admobReady) && !Ask(p.googleFirstPrice);
}

}  // namespace

AdRoute::Probe AdRoute::Probe::Of(const Inputs& in, std::function<Prices()> prices) {
    // Each value is captured by copy, so the Probe does not depend on `in` staying alive. Prices
    // remain a function, to be called only if a comparison takes place.
    auto fixed = [](bool v) { return [v] { return v; }; };
    Probe p;
    p.useBidding = fixed(in.useBidding);
    p.model = [m = in.model] { return m; };
    p.prior = [v = in.prior] { return v; };
    p.admobReady = fixed(in.admobReady);
    p.toponReady = fixed(in.toponReady);
    p.maxReady = fixed(in.maxReady);
    p.admobFirstShow = fixed(in.admobFirstShow);
    p.admobReshowDue = fixed(in.admobReshowDue);
    p.googleFirstPrice = fixed(in.googleFirstPrice);
    p.prices = std::move(prices);
    return p;
}

AdRoute::Decision AdRoute::Choose(const Probe& p, const Comparator& compare) {
    // An unset useBidding ends here too. AdMob's readiness is not asked on this path.
    if (!Ask(p.useBidding)) return {Target::Admob, Way::AdmobOnly};
    if (p.model && p.model() == AdsModel::Prior) {
        switch (p.prior ? p.prior() : PlatformType::Null) {
            case PlatformType::Admob:
                if (Ask(p.admobReady)) return {Target::Admob, Way::Priority};
                // A preferred platform that is not ready leaves the switch and goes on to the
                // price comparison. A preference outside the three cases returns a default
                // Decision instead, with no comparison.
                break;
            case PlatformType::Topon:
                if (Ask(p.toponReady)) return {Target::Topon, Way::Priority};
                break;
            case PlatformType::MAX:
                if (Ask(p.maxReady)) return {Target::MaxByRevenue, Way::Priority};
                break;
            default:
                return {};
        }
    }
    return ChooseByPrice(p, compare);
}

AdRoute::Decision AdRoute::Choose(const Inputs& in, const std::function<Prices()>& prices, const Comparator& compare) {
    return Choose(Probe::Of(in, prices), compare);
}

AdRoute::Decision AdRoute::ChooseByPrice(const Probe& p, const Comparator& compare) {
    // The shortcut first: the prices are asked of the networks only when compared.
    if (AdmobShortcut(p)) return {Target::Admob, Way::AdmobShortcut};
    const Prices prices = p.prices ? p.prices() : Prices{};
    // Without a comparator there is no label, which gives Null, then Target::None, and so
    // Way::NoNetwork.
    const Revenue winner = WinnerFromLabel(compare ? compare(BuildPriceEntries(prices)) : std::nullopt);
    const Target target = TargetOf(winner);
    return {target, target == Target::None ? Way::NoNetwork : Way::Price, winner};
}

AdRoute::Decision AdRoute::ChooseByPrice(const Inputs& in, const Prices& prices, const Comparator& compare) {
    return ChooseByPrice(Probe::Of(in, [prices] { return prices; }), compare);
}

AdRoute::Comparator AdRoute::HostComparator() {
    return [](const Entries& entries) -> std::optional<std::string> {
        std::vector<platform::PriceEntry> list;
        for (const PriceEntry& e : entries) list.push_back({e.value, std::string(e.label)});
        const platform::ServiceResult<std::string> answer = platform::Services::PriceComparator().Compare(list);
        // A failed comparison gives no label, so ChooseByPrice ends with NoNetwork; no other
        // network is tried in its place.
        if (!answer.ok()) {
            ZBDebugger::LogError("Price comparison failed (" + answer.error + "): no network shows");
            return std::nullopt;
        }
        return answer.value;
    };
}

// The label at each index must belong to the same network here and in WinnerFromLabel, which maps
// the winning label back by that index.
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
    // Labels must match exactly; an unknown one is treated like no winner.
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
    // Comparisons with NaN are false, so a NaN main would lose even to a spare without a price.
    // With -1 in its place, two missing prices tie and Main wins, while NaN against 0.5 gives
    // Spare.
    if (!std::isfinite(main)) main = -1;
    if (!std::isfinite(spare)) spare = -1;
    return main >= spare ? MaxUnit::Main : MaxUnit::Spare;
}

// The views point to string literals, so they stay valid for the whole run. The last return covers
// a value outside the enumeration.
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
