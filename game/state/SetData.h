#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

/// The settings inside the player record.
struct SetData {
    /// Music and sound effects.
    bool soundOn = true;
    bool vibrationOn = true;

    nlohmann::json ToJson() const;
    /// Missing fields keep their defaults; a field of the wrong kind gives
    /// nullopt with the reason in *error.
    static std::optional<SetData> FromJson(const nlohmann::json& j, std::string* error = nullptr);

    bool operator==(const SetData&) const = default;
};

}  // namespace game
