#include "platform/core/BoundedJson.h"

#include <string>

namespace platform {

bool JsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"': inString = true; break;
        case '[':
        case '{':
            if (++depth > maxDepth) return false;
            break;
        case ']':
        case '}':
            if (depth > 0) --depth;
            break;
        default: break;
        }
    }
    return true;
}

namespace {
template <typename Json> std::optional<Json> Parse(std::string_view text, std::string* error, int maxDepth) {
    if (!JsonDepthWithin(text, maxDepth)) {
        if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " arrays and objects";
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // The parser's message says where and what it expected.
        if (error) *error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
}
}  // namespace

std::optional<nlohmann::json> ParseBoundedJson(std::string_view text, std::string* error, int maxDepth) {
    return Parse<nlohmann::json>(text, error, maxDepth);
}

std::optional<nlohmann::ordered_json> ParseBoundedOrderedJson(std::string_view text, std::string* error, int maxDepth) {
    return Parse<nlohmann::ordered_json>(text, error, maxDepth);
}

}  // namespace platform
