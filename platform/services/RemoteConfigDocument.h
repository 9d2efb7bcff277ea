#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// A remote-configuration document as a server or a file serves it: one JSON
/// object of key to value. Texts are taken as they are; numbers and booleans
/// as their JSON text ("5", "1.5", "true"); lists and objects as their
/// compact JSON text (a rules list may be written as JSON or as a text); null
/// as the empty text.
class RemoteConfigDocument {
public:
    /// Largest document read (bytes); a larger one is refused whole.
    static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;

    /// The values, or nullopt with the reason in *error when the text is not
    /// a JSON object, is too large or nests deeper than kMaxJsonDepth.
    static std::optional<std::map<std::string, std::string, std::less<>>> Parse(std::string_view text,
                                                                                std::string* error);
};

}  // namespace platform
