#include "tools/kitserver/JsonFile.h"

#include "platform/core/BoundedJson.h"
#include "platform/storage/AtomicFile.h"

namespace kitserver {

std::optional<nlohmann::ordered_json> ParseJsonText(std::string_view text, std::string* error) {
    std::string why;
    auto doc = platform::ParseBoundedOrderedJson(text, &why);
    // The parser's position and expectation stay out of kitserver's answers.
    if (!doc && error) *error = platform::JsonDepthWithin(text) ? "not JSON" : why;
    return doc;
}

std::optional<nlohmann::ordered_json> ReadJsonFile(const std::string& path, std::string* error) {
    std::string reason;
    auto text = platform::AtomicFile::ReadFile(path, &reason, nullptr, kMaxFileBytes);
    if (!text) {
        if (error) *error = reason;  // names the file
        return std::nullopt;
    }
    auto doc = ParseJsonText(*text, &reason);
    if (!doc && error) *error = path + " is " + reason;
    return doc;
}

}  // namespace kitserver
