/*
 * Answers a price comparison on the desktop without calling a host app. Compare records the
 * entries, then lets a planned failure, the configured winner and the highest price decide, in
 * that order. Unit ids are priced through the callback from SetUnitRevenue, which must be set
 * before a comparison that relies on unit prices.
 */
#include "platform/services/PriceComparatorStandIn.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace platform {

std::optional<PriceComparatorOptions> PriceComparatorOptions::FromSettings(const ServiceSettings& settings,
                                                                           std::string* error) {
    PriceComparatorOptions o;
    OptionReader r(PriceComparatorStandIn::kClient, settings.Section(PriceComparatorStandIn::kClient));
    r.Text("winner", o.winner);
    r.Failures(o.failures);
    if (!r.Finish(error)) return std::nullopt;
    return o;
}

PriceComparatorStandIn::PriceComparatorStandIn(PriceComparatorOptions options, CallRecorder& recorder)
    : options_(std::move(options)), recorder_(recorder) {}

ServiceResult<std::string> PriceComparatorStandIn::Compare(const std::vector<PriceEntry>& entries) {
    nlohmann::json args = nlohmann::json::array();
    for (const PriceEntry& e : entries) {
        nlohmann::json value;
        if (const auto* unit = std::get_if<std::string>(&e.value)) value = *unit;
        else value = std::get<double>(e.value);
        args.push_back({value, e.label});
    }
    recorder_.Record(kClient, "Compare", {args});
    if (auto failure = options_.failures.Take("Compare")) return ServiceResult<std::string>::Fail(*failure);
    // The configured winner is not looked up among the entries, so even an empty list returns it.
    if (!options_.winner.empty()) return ServiceResult<std::string>::Ok(options_.winner);

    const PriceEntry* best = nullptr;
    double bestPrice = 0;
    for (const PriceEntry& e : entries) {
        double price = -1000;
        if (const auto* unit = std::get_if<std::string>(&e.value)) {
            // Revenue is per impression and prices are in thousandths: 0.002 becomes 2 and beats a
            // plain entry of 1.5.
            const double revenue = unitRevenue_ && !unit->empty() ? unitRevenue_(*unit) : -1;
            price = revenue < 0 ? -1000 : revenue * 1000;
        } else {
            price = std::get<double>(e.value);
        }
        // !best lets a price of 0 win although bestPrice starts at 0; NaN and infinity are
        // skipped.
        if (std::isfinite(price) && price >= 0 && (!best || price > bestPrice)) {
            best = &e;
            bestPrice = price;
        }
    }
    if (!best) return ServiceResult<std::string>::Fail("no source has an ad");
    return ServiceResult<std::string>::Ok(best->label);
}

}  // namespace platform
