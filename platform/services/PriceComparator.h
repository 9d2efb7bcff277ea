#pragma once
#include <string>
#include <variant>
#include <vector>

#include "platform/services/ServiceResult.h"

namespace platform {

/// One source offered to the host app's price comparison: a price in
/// thousandths of the currency unit per impression, or the id of a TopOn-like
/// unit whose price the host finds itself.
struct PriceEntry {
    std::variant<std::string, double> value;
    std::string label;
};

/// The host app's price comparator: the label of the entry it chooses, or a
/// failure (a call into the host that threw). Main thread.
class IPriceComparator {
public:
    virtual ~IPriceComparator() = default;
    virtual ServiceResult<std::string> Compare(const std::vector<PriceEntry>& entries) = 0;
};

}  // namespace platform
