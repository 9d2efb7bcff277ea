/*
 * Reads the response text without exceptions and walks three nested keys, stopping at the first
 * level that is absent, while Placement turns a missing value into an empty text.
 */
#include "kit/ads/AdmobResponse.h"

#include <nlohmann/json.hpp>

namespace kit {

namespace {
constexpr const char* kPath[3] = {"loadedAdapter", "credentials", "placementId"};
}

std::optional<std::string> AdmobResponse::ParsePlacement(const std::string& responseText) {
    const nlohmann::json doc = nlohmann::json::parse(responseText, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) return std::string();
    auto first = doc.find(kPath[0]);
    if (first == doc.end() || !first->is_object()) return std::string();
    auto second = first->find(kPath[1]);
    if (second == first->end() || !second->is_object()) return std::nullopt;
    auto third = second->find(kPath[2]);
    if (third == second->end()) return std::nullopt;
    // A placement that is not a text comes back in its JSON form: the number 12 gives "12" and a
    // null gives "null".
    return third->is_string() ? third->get<std::string>() : third->dump();
}

std::string AdmobResponse::Placement(const platform::AdmobResponseInfo& response) {
    return ParsePlacement(response.ToString()).value_or(std::string());
}

}  // namespace kit
