#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/services/CallRecorder.h"
#include "platform/services/FailurePlan.h"
#include "platform/services/PriceComparator.h"
#include "platform/services/ServiceSettings.h"

namespace platform {

/// The comparator's behaviour, from the settings' "comparator" section:
///
///   "comparator": {
///     "winner": "",                 // a fixed answer; empty: the highest price
///     "fail": {"Compare": "class not found"}
///   }
struct PriceComparatorOptions {
    std::string winner;
    FailurePlan failures;

    static std::optional<PriceComparatorOptions> FromSettings(const ServiceSettings& settings, std::string* error);
};

/// The host's comparator on the desktop: every call recorded under
/// "comparator" with its entries; the highest price wins (the first of
/// equals). A unit id entry is priced by asking `unitRevenue` (currency units
/// per impression, -1 when the unit has no ad), × 1000. When no entry has a
/// price of 0 or more the comparison fails: there is nothing to show.
class PriceComparatorStandIn : public IPriceComparator {
public:
    static constexpr const char* kClient = "comparator";
    using UnitRevenue = std::function<double(const std::string& unitId)>;

    PriceComparatorStandIn(PriceComparatorOptions options, CallRecorder& recorder);

    ServiceResult<std::string> Compare(const std::vector<PriceEntry>& entries) override;
    /// Where unit prices come from (the TopOn-like client); unset: no unit has an ad.
    void SetUnitRevenue(UnitRevenue unitRevenue) { unitRevenue_ = std::move(unitRevenue); }

private:
    PriceComparatorOptions options_;
    CallRecorder& recorder_;
    UnitRevenue unitRevenue_;
};

}  // namespace platform
