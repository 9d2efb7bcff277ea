/*
 * Turns a JSON object into a flat map of texts, refusing oversized or unparsable input before any
 * value is converted.
 */
#include "platform/services/RemoteConfigDocument.h"

#include <nlohmann/json.hpp>

#include "platform/core/BoundedJson.h"

namespace platform {

std::optional<std::map<std::string, std::string, std::less<>>> RemoteConfigDocument::Parse(std::string_view text,
                                                                                           std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (text.size() > kMaxBytes) return fail("the document is larger than 4 MiB");
    // Depth first: the values are written back recursively below.
    std::string why;
    auto parsed = ParseBoundedJson(text, &why);
    if (!parsed) return fail("the document is " + why);
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) return fail("the document is not a JSON object of key: value");
    std::map<std::string, std::string, std::less<>> values;
    // A null keeps its key with an empty text, so once active it hides the default in GetValue.
    // Other values become compact JSON, [1, 2] giving "[1,2]"; the replace handler substitutes
    // invalid UTF-8, on which dump would otherwise throw.
    for (const auto& [key, v] : doc.items()) {
        if (v.is_string()) values[key] = v.get<std::string>();
        else if (v.is_null()) values[key] = "";
        else values[key] = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return values;
}

}  // namespace platform
