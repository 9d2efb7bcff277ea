#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace kit {

/// One configuration pair: a text from the properties reader; a text, number,
/// bool or nested value from the property-list reader.
struct PlayerPrefPair {
    std::string Key;
    nlohmann::json Value;

    /// The value as the kit shows and applies it: a text as it stands, anything
    /// else in its JSON form (bytes that are not UTF-8 inside it written as U+FFFD).
    std::string ValueText() const {
        return Value.is_string() ? Value.get<std::string>()
                                 : Value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    bool operator==(const PlayerPrefPair&) const = default;
};

}  // namespace kit
