#include "platform/services/RemoteConfigDocument.h"

#include <nlohmann/json.hpp>

namespace platform {

std::optional<std::map<std::string, std::string, std::less<>>> RemoteConfigDocument::Parse(std::string_view text,
                                                                                           std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (text.size() > kMaxBytes) return fail("the document is larger than 4 MiB");
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail("the document is not JSON");
    if (!doc.is_object()) return fail("the document is not a JSON object of key: value");
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& [key, v] : doc.items()) {
        if (v.is_string()) values[key] = v.get<std::string>();
        else if (v.is_null()) values[key] = "";
        else values[key] = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return values;
}

}  // namespace platform
