/*
 * Tests how the ad network for a show is chosen, with plain inputs and a fake price comparator.
 * Choose first tries the routes that need no prices, and only when none of them settles the matter
 * does it read prices and ask the comparator for a label. The other tests take the price step
 * apart: the entries given to the comparator, the way from label to source to target, and the
 * choice between the two MAX units. Entries and labels are tied together by their index in
 * revenueLabels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/ads/AdRoute.h"

namespace kit {
namespace {

using Target = AdRoute::Target;
using Way = AdRoute::Way;
using Platform = ZBAdsManager::PlatformType;
using Model = ZBAdsManager::AdsModel;
using Revenue = ZBAdsManager::ZBRevenueAdsType;

/// A comparator that answers one label (nullopt: it fails) and counts its calls.
struct FakeComparator {
    std::optional<std::string> answer;
    int calls = 0;
    AdRoute::Comparator Fn() {
        // The function captures this, so the fake has to outlive it; in the table test both last
        // for one pass of the loop.
        return [this](const AdRoute::Entries&) {
            ++calls;
            return answer;
        };
    }
};

TEST(AdRoute, ChoosesByPriorityThenByPrice) {
    struct Case {
        const char* what;
        AdRoute::Inputs in;
        std::optional<std::string> comparatorAnswer;
        Target target;
        Way way;
        // Stands for the whole price step: when true, one price read and one comparator call are
        // expected, otherwise neither.
        bool asksComparator;
    };
    AdRoute::Inputs prior{.useBidding = true, .model = Model::Prior};
    // Takes the inputs by value, so each case changes its own copy and prior stays as it is.
    auto with = [](AdRoute::Inputs in, auto change) {
        change(in);
        return in;
    };
    // A priority network wins only if it is ready. With MAX preferred but only TopOn ready, the
    // choice goes by price and the answer "topon" decides. Null and H5 as priority end with no
    // network and no comparison. The AdMob shortcut needs a ready ad and is off under first price.
    // Labels match exactly, so "Max" is unknown. In rows without a comparison the comparator's
    // answer names another target than the expected one, so asking it by mistake would show.
    const Case cases[] = {
        {"bidding off: AdMob without asking", {.useBidding = false}, "max", Target::Admob, Way::AdmobOnly, false},
        {"priority AdMob hit", with(prior, [](auto& i) { i.prior = Platform::Admob; i.admobReady = true; }),
         "max", Target::Admob, Way::Priority, false},
        {"priority TopOn hit", with(prior, [](auto& i) { i.prior = Platform::Topon; i.toponReady = true; }),
         "max", Target::Topon, Way::Priority, false},
        {"priority MAX hit", with(prior, [](auto& i) { i.prior = Platform::MAX; i.maxReady = true; }),
         "admob", Target::MaxByRevenue, Way::Priority, false},
        {"priority MAX miss goes by price", with(prior, [](auto& i) { i.prior = Platform::MAX; i.toponReady = true; }),
         "topon", Target::Topon, Way::Price, true},
        {"priority AdMob miss goes by price", with(prior, [](auto& i) { i.prior = Platform::Admob; }),
         "h5", Target::H5, Way::Price, true},
        {"a list naming no platform", with(prior, [](auto& i) { i.prior = Platform::Null; i.admobReady = true; }),
         "max", Target::None, Way::NoNetwork, false},
        {"H5 is no priority platform", with(prior, [](auto& i) { i.prior = Platform::H5; }),
         "h5", Target::None, Way::NoNetwork, false},
        {"AdMob first show shortcut", {.useBidding = true, .admobReady = true, .admobFirstShow = true},
         "max", Target::Admob, Way::AdmobShortcut, false},
        {"AdMob reshow shortcut", {.useBidding = true, .admobReady = true, .admobReshowDue = true},
         "max", Target::Admob, Way::AdmobShortcut, false},
        {"no shortcut under first price",
         {.useBidding = true, .admobReady = true, .admobFirstShow = true, .googleFirstPrice = true},
         "max", Target::Max, Way::Price, true},
        {"no shortcut without an AdMob ad", {.useBidding = true, .admobFirstShow = true},
         "max_spare", Target::MaxSpare, Way::Price, true},
        {"price winner AdMob", {.useBidding = true}, "admob", Target::Admob, Way::Price, true},
        {"an unknown label", {.useBidding = true}, "Max", Target::None, Way::NoNetwork, true},
        {"a failed comparison shows nothing", {.useBidding = true}, std::nullopt, Target::None, Way::NoNetwork, true},
    };
    for (const Case& c : cases) {
        FakeComparator comparator{c.comparatorAnswer};
        // Counted because prices are handed over as a function: they must be read once if needed
        // and not at all otherwise.
        int priceReads = 0;
        const AdRoute::Decision d = AdRoute::Choose(
            c.in,
            [&] {
                ++priceReads;
                return AdRoute::Prices{};
            },
            comparator.Fn());
        EXPECT_EQ(AdRoute::MemberName(d.target), AdRoute::MemberName(c.target)) << c.what;
        EXPECT_EQ(AdRoute::MemberName(d.way), AdRoute::MemberName(c.way)) << c.what;
        EXPECT_EQ(comparator.calls, c.asksComparator ? 1 : 0) << c.what;
        EXPECT_EQ(priceReads, c.asksComparator ? 1 : 0) << c.what;
    }
}

TEST(AdRoute, ComparatorGetsFiveEntriesInItsOrder) {
    AdRoute::Entries seen;
    // Prices reach the comparator times 1000, so 0.002 becomes 2. Not ready is -1 and becomes
    // -1000; a value that is not a number is treated the same way. TopOn's entry carries its unit
    // id as text instead of a price.
    const AdRoute::Prices prices{.max = 0.002, .admob = 0.004, .h5 = -1, .maxSpare = std::nan(""),
                                 .toponUnitId = "b62_topon_rv"};
    const AdRoute::Decision d = AdRoute::ChooseByPrice({.useBidding = true}, prices, [&](const AdRoute::Entries& e) {
        seen = e;
        return std::optional<std::string>("max");
    });
    // The comparator's label decides alone: MAX wins here although AdMob's 0.004 is higher, as the
    // answer is not checked against the prices.
    EXPECT_EQ(d.winner, Revenue::Max);
    ASSERT_EQ(std::get<std::string>(seen[0].value), "b62_topon_rv");
    const double milli[] = {2, -1000, 4, -1000};  // MAX, MAX spare (not a number), AdMob, H5 (not ready)
    // The loop starts at 1 because entry 0 is TopOn's text, hence milli[i - 1]: entry 3 is AdMob
    // and is compared with milli[2] = 4.
    for (int i = 1; i < 5; ++i) EXPECT_DOUBLE_EQ(std::get<double>(seen[i].value), milli[i - 1]) << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(seen[i].label, ZBAdsManager::revenueLabels[i]) << i;
}

TEST(AdRoute, EveryLabelNamesItsOwnSource) {
    // Listed in the order of revenueLabels, since the index pairs each label with its source;
    // reordering one side alone breaks the pairing.
    const Revenue sources[] = {Revenue::Topon, Revenue::Max, Revenue::MaxSpare, Revenue::Admob, Revenue::H5};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(AdRoute::WinnerFromLabel(std::string(ZBAdsManager::revenueLabels[i])), sources[i]) << i;
    // A failed comparison gives Null, and Null has the target None, so no ad is shown.
    EXPECT_EQ(AdRoute::WinnerFromLabel(std::nullopt), Revenue::Null);
    EXPECT_EQ(AdRoute::WinnerFromLabel(std::string()), Revenue::Null);
    EXPECT_EQ(AdRoute::TargetOf(Revenue::Null), Target::None);
}

TEST(AdRoute, MaxShowsItsSpareUnitOnlyWhenItPaysMore) {
    struct Case {
        double main, spare;
        AdRoute::MaxUnit unit;
    };
    using U = AdRoute::MaxUnit;
    // The spare unit must pay strictly more: at 0.003 against 0.003 the main unit stays, as it
    // does when neither is ready. A value that is not a number loses to a real price on either
    // side. A bare 0.001 > NaN is false and would keep the main unit, so that case needs its own
    // handling.
    const Case cases[] = {{0.002, 0.003, U::Spare}, {0.003, 0.003, U::Main}, {0.004, 0.003, U::Main},
                          {-1, 0.001, U::Spare},    {0.001, -1, U::Main},    {-1, -1, U::Main},
                          {std::nan(""), 0.001, U::Spare}, {0.001, std::nan(""), U::Main}};
    for (const Case& c : cases)
        EXPECT_EQ(AdRoute::MaxUnitByRevenue(c.main, c.spare), c.unit) << c.main << " vs " << c.spare;
}

}  // namespace
}  // namespace kit
