/*
 * Reads a rate list from JSON and picks one of two names by comparing a draw with the primary's
 * rate. Parse rejects the whole list on one bad entry, and Choose treats that nullopt differently
 * from an empty list.
 */
#include "kit/analytics/RevenueSplit.h"

#include <climits>

#include <nlohmann/json.hpp>

namespace kit {

std::optional<std::vector<RevenueSeparation>> RevenueSplit::Parse(const std::string& text) {
    if (text.empty()) return std::nullopt;
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) return std::nullopt;
    std::vector<RevenueSeparation> list;
    for (const auto& e : doc) {
        if (!e.is_object()) return std::nullopt;
        RevenueSeparation s;
        // A null field is treated like an absent one and keeps its default.
        if (auto it = e.find("name"); it != e.end() && !it->is_null()) {
            if (!it->is_string()) return std::nullopt;
            s.name = it->get<std::string>();
        }
        if (auto it = e.find("rate"); it != e.end() && !it->is_null()) {
            if (!it->is_number_integer()) return std::nullopt;
            // An unsigned value is compared as unsigned, since one above the int64 range could
            // read as negative and pass the check.
            if (it->is_number_unsigned() ? it->get<std::uint64_t>() > INT_MAX
                                         : (it->get<std::int64_t>() > INT_MAX || it->get<std::int64_t>() < INT_MIN))
                return std::nullopt;
            s.rate = it->get<int>();
        }
        list.push_back(std::move(s));
    }
    return list;
}

int RevenueSplit::RateOf(const std::vector<RevenueSeparation>& list, const std::string& primary) {
    int rate = 0;
    for (const auto& e : list)
        if (e.name == primary) rate = e.rate;
    return rate;
}

std::string RevenueSplit::Choose(const std::optional<std::vector<RevenueSeparation>>& list,
                                 const std::string& primary, const std::string& alternative, int draw) {
    // No list gives the primary for every draw, but an empty list has rate 0, so even draw 0 gives
    // the alternative.
    if (!list) return primary;
    return draw < RateOf(*list, primary) ? primary : alternative;
}

}  // namespace kit
