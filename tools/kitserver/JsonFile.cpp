#include "tools/kitserver/JsonFile.h"

#include "platform/core/BoundedJson.h"
#include "platform/storage/AtomicFile.h"

namespace kitserver {

std::optional<nlohmann::ordered_json> ParseJsonText(std::string_view text, std::string* error) {
    if (!platform::JsonDepthWithin(text)) {
        if (error) *error = "nested deeper than " + std::to_string(platform::kMaxJsonDepth) + " arrays and objects";
        return std::nullopt;
    }
    auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        if (error) *error = "not JSON";
        return std::nullopt;
    }
    return doc;
}

std::optional<nlohmann::ordered_json> ReadJsonFile(const std::string& path, std::string* error) {
    std::string reason;
    auto text = platform::AtomicFile::ReadFile(path, &reason);
    if (!text) {
        if (error) *error = "cannot read " + path + ": " + reason;
        return std::nullopt;
    }
    auto doc = ParseJsonText(*text, &reason);
    if (!doc && error) *error = path + " is " + reason;
    return doc;
}

}  // namespace kitserver
