/*
 * Parses the bytes and turns the top-level dictionary into pairs, passing a parse failure's reason
 * through the caller's error pointer.
 */
#include "kit/core/ZBPlist.h"

#include "platform/plist/PropertyList.h"

namespace kit {

std::optional<std::vector<PlayerPrefPair>> ZBPlist::ReadPairs(std::string_view bytes, std::string* error) {
    auto root = platform::PropertyList::Parse(bytes, error);
    if (!root) return std::nullopt;
    if (!root->is_object()) {
        if (error) *error = std::string("its top level is a ") + root->type_name() + ", not a dictionary";
        return std::nullopt;
    }
    std::vector<PlayerPrefPair> pairs;
    for (const auto& [key, value] : root->items()) {
        nlohmann::json v(value);
        // Narrowing to float and back keeps only 32-bit precision: 0.1 becomes about 0.100000001.
        // Integers are left alone.
        if (v.is_number_float()) v = static_cast<double>(static_cast<float>(v.get<double>()));
        pairs.push_back({key, std::move(v)});
    }
    return pairs;
}

}  // namespace kit
